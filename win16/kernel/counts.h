// Counts of the kernel's live blocks, for tests.
#pragma once

#include <cstddef>

namespace win16::kernel {

int liveLocalBlocks();
std::size_t localHeapCapacity();
// Sets the local heap's capacity in bytes (tests that exhaust it); only while
// no block is live. Gives false otherwise.
bool setLocalHeapCapacity(std::size_t bytes);
int liveGlobalBlocks();

}  // namespace win16::kernel
