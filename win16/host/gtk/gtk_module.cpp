// The entry point of the GTK host module (see host/host_module.h).
#include <type_traits>

#include "host/gtk/gtk_host.h"
#include "host/host_module.h"

// Exports two unmangled symbols with default visibility, so they can be looked up by name: one
// fills the caller's pointer with a host built from the arguments, the other returns the interface
// string.
extern "C" __attribute__((visibility("default"))) void win16_gtk_open_display(
    int* argc, char*** argv, std::unique_ptr<win16::user::Driver>* out) {
  *out = win16::gtk::tryMakeHost(*argc, *argv);
}

extern "C" __attribute__((visibility("default"))) const char* win16_gtk_module_interface() {
  return win16::host::kHostInterface;
}

static_assert(std::is_same_v<decltype(&win16_gtk_open_display), win16::host::OpenDisplay>);
static_assert(std::is_same_v<decltype(&win16_gtk_module_interface), win16::host::ModuleInterface>);
