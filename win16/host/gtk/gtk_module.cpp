// The entry points of the GTK host module (see host/host_module.h), and the
// table of the layer's services that the module calls.
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "host/gtk/gtk_host.h"
#include "host/gtk/gtk_services.h"
#include "host/host_module.h"

namespace win16::gtk {
namespace {

const host::ModuleServices* table = nullptr;

}  // namespace

const host::ModuleServices& services() {
  if (!table) {
    std::fputs("the GTK host was called before it was handed the layer's services\n", stderr);
    std::abort();
  }
  return *table;
}

bool useServices(const host::ModuleServices* offered) {
  const bool ours =
      offered && offered->version == host::kModuleServicesVersion && offered->size == sizeof(host::ModuleServices);
  table = ours ? offered : nullptr;
  return ours;
}

}  // namespace win16::gtk

extern "C" __attribute__((visibility("default"))) void win16_gtk_open_display(
    const win16::host::ModuleServices* services, int* argc, char*** argv, std::unique_ptr<win16::user::Driver>* out) {
  *out = win16::gtk::useServices(services) ? win16::gtk::tryMakeHost(*argc, *argv) : nullptr;
}

extern "C" __attribute__((visibility("default"))) const char* win16_gtk_module_interface() {
  return win16::host::kHostInterface;
}

static_assert(std::is_same_v<decltype(&win16_gtk_open_display), win16::host::OpenDisplay>);
static_assert(std::is_same_v<decltype(&win16_gtk_module_interface), win16::host::ModuleInterface>);
