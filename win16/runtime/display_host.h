// Choosing the display: which one the environment names, and the GTK host
// module that opens it.
#pragma once

#include <memory>
#include <string>

#include "user/driver.h"

namespace win16::runtime {

// The display the environment names: DISPLAY, else WAYLAND_DISPLAY; empty
// when neither is set (or both are empty).
std::string displayName();

// Where the GTK host module is looked for, always an absolute path: the
// path the build configured, relative to the real folder of the running
// executable (the same in the build tree and in an installed tree); when
// that folder cannot be told, the module's folder as installed. Never
// anything relative to the current folder.
std::string displayModulePath();

// Loads the GTK host module and opens the display. The module must be a
// whole shared object (a regular file, checked before it is loaded) of this
// very build (host/host_module.h); the file is opened once, and what is
// loaded is the file that was checked, through its descriptor. Null with *error set to the line to say
// when the module cannot be loaded or the display cannot be opened.
std::unique_ptr<user::Driver> openDisplay(int& argc, char**& argv, std::string* error);

}  // namespace win16::runtime
