// Choosing the display: which one the environment names, and the GTK host
// module that opens it.
#pragma once

#include <memory>
#include <string>

#include "host/host.h"

namespace win16::runtime {

// The display the environment names: DISPLAY, else WAYLAND_DISPLAY; empty
// when neither is set (or both are empty).
std::string displayName();

// Where the GTK host module is looked for: the path the build configured,
// relative to the folder of the running executable (the same in the build
// tree and in an installed tree).
std::string displayModulePath();

// Loads the GTK host module and opens the display. Null with *error set to
// the line to say when the module cannot be loaded or the display cannot be
// opened.
std::unique_ptr<host::Host> openDisplay(int& argc, char**& argv, std::string* error);

}  // namespace win16::runtime
