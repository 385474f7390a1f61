// Puts USER's process-wide state back as a process starts with it, for the
// tests that run one after another in one process (the program never calls
// it): every window destroyed, the queue, focus, keys, classes, cursors and
// icons and the handle table cleared, the accessible model off.
#pragma once

namespace win16::user {

void resetState();

}  // namespace win16::user
