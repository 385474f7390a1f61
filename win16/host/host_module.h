// The GTK host lives in a shared module of its own, which the runtime loads
// only when it opens a display: a headless run never loads GTK. The module
// resolves the layer's functions from the executable that loads it.
#pragma once

#include <memory>

#include "user/driver.h"

namespace win16::host {

// The module's one entry point, by this name: opens the display (taking
// GTK's own options off the command line) and puts the host in *out, or
// leaves *out empty when no display can be opened.
inline constexpr const char* kDisplayModuleEntry = "win16_gtk_open_display";
using OpenDisplay = void (*)(int* argc, char*** argv, std::unique_ptr<user::Driver>* out);

// The interface the module was built against: the version, the build's
// flavour and a digest of the headers that it shares with the executable
// (USER's driver and what a host sees of USER). The executable calls the
// entry point only when the module's answer is its own: a module of another
// build may lay out the driver otherwise.
inline constexpr const char* kDisplayModuleInterfaceEntry = "win16_gtk_module_interface";
using ModuleInterface = const char* (*)();
#ifdef WIN16_HOST_INTERFACE
inline constexpr const char* kHostInterface = WIN16_HOST_INTERFACE;
#endif

}  // namespace win16::host
