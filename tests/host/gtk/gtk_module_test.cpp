// The module's entry point and the table of the layer's services that it is
// handed (host/host_module.h). The other tests of this program call the
// module's objects as the program does: through the executable's own table,
// handed over here before any test runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "host/gtk/gtk_services.h"
#include "host/host_module.h"
#include "runtime/module_services.h"

extern "C" void win16_gtk_open_display(const win16::host::ModuleServices* services, int* argc, char*** argv,
                                       std::unique_ptr<win16::user::Driver>* out);

namespace {

const win16::host::ModuleServices& table() { return win16::runtime::moduleServices(); }

const bool kServicesHanded = win16::gtk::useServices(&table());

TEST(GtkModule, TakesOnlyATableOfItsOwnVersionAndSize) {
  ASSERT_TRUE(kServicesHanded);
  struct Case {
    const char* what;
    std::uint32_t version, size;
  };
  const Case cases[] = {
      {"a later version", win16::host::kModuleServicesVersion + 1, sizeof(win16::host::ModuleServices)},
      {"an earlier version", win16::host::kModuleServicesVersion - 1, sizeof(win16::host::ModuleServices)},
      {"a shorter table", win16::host::kModuleServicesVersion, sizeof(win16::host::ModuleServices) - 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    win16::host::ModuleServices other = table();
    other.version = c.version;
    other.size = c.size;
    EXPECT_FALSE(win16::gtk::useServices(&other));
    // The entry point opens no display with it: GTK, which would take its
    // own options off the command line, is never started.
    char name[] = "zeph";
    char option[] = "--name=other";
    char* args[] = {name, option, nullptr};
    char** argv = args;
    int argc = 2;
    std::unique_ptr<win16::user::Driver> host;
    win16_gtk_open_display(&other, &argc, &argv, &host);
    EXPECT_EQ(host, nullptr);
    EXPECT_EQ(argc, 2);
  }
  EXPECT_FALSE(win16::gtk::useServices(nullptr));
  EXPECT_TRUE(win16::gtk::useServices(&table()));
  EXPECT_EQ(&win16::gtk::services(), &table());
}

}  // namespace
