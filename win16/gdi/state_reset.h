// Puts GDI's process-wide state back as a process starts with it, for the
// tests that run one after another in one process (the program never calls
// it): no object but the stock ones, handles from the first again, no
// realised font kept, no watcher and no report of a failed print set.
#pragma once

namespace win16::gdi {

void resetState();

}  // namespace win16::gdi
