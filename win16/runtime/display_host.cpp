#include "runtime/display_host.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "host/host_module.h"

#ifndef WIN16_DISPLAY_MODULE
#error "the build names the display module's path relative to the executable"
#endif

namespace win16::runtime {
namespace {

std::string executableDir() {
  std::vector<char> buf(4096);
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return ".";
  std::string path(buf.data(), static_cast<std::size_t>(n));
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string envValue(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

}  // namespace

std::string displayName() {
  std::string name = envValue("DISPLAY");
  return name.empty() ? envValue("WAYLAND_DISPLAY") : name;
}

std::string displayModulePath() { return executableDir() + "/" WIN16_DISPLAY_MODULE; }

std::unique_ptr<host::Host> openDisplay(int& argc, char**& argv, std::string* error) {
  const std::string path = displayModulePath();
  // The module stays loaded for the life of the process: GTK cannot be
  // unloaded once it has started.
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* why = ::dlerror();
    // dlerror names the file and the reason.
    *error = std::string("cannot load the display host: ") + (why ? why : path.c_str()) +
             " (--headless runs without a display)";
    return nullptr;
  }
  auto open = reinterpret_cast<host::OpenDisplay>(::dlsym(module, host::kDisplayModuleEntry));
  if (!open) {
    *error = "the display host " + path + " has no entry point " + host::kDisplayModuleEntry;
    return nullptr;
  }
  std::unique_ptr<host::Host> host;
  open(&argc, &argv, &host);
  if (!host) *error = "cannot open display " + displayName();
  return host;
}

}  // namespace win16::runtime
