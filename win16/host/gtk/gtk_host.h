// The GTK 3 host: a real top-level window for each top-level window of the
// layer, input from the desktop, cursors, beeps, the clipboard, the print
// dialog and the desktop's default handlers for links.
#pragma once

#include <memory>

#include "user/driver.h"

namespace win16::gtk {

// The exit code when the connection to the display is lost while the
// program runs (the X server went away).
inline constexpr int kExitDisplayLost = 3;

// Opens the display (taking GTK's own options off the command line); null
// when no display can be opened.
std::unique_ptr<user::Driver> tryMakeHost(int& argc, char**& argv);

}  // namespace win16::gtk
