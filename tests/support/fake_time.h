// faketime's preload library, for children whose clock a test fixes.
#pragma once

#include <string>

namespace support {

// The library in the architecture's library folder, or "" when faketime is
// not installed. Tests preload it rather than run the faketime wrapper, whose
// per-process semaphores outlive a killed wrapper and stop a later one.
std::string fakeTimeLibrary();

}  // namespace support
