// Puts KERNEL's process-wide state back as a process starts with it, for
// the tests that run one after another in one process (the program never
// calls it): the local heap and global memory empty, the resources the
// program's own, the program's name the default.
#pragma once

namespace win16::kernel {

void resetState();

}  // namespace win16::kernel
