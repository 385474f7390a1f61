// The host in use: installed by the runtime start-up (or a test). The
// headless host makes itself the host on first use when nobody installed
// one (current(), host/headless/headless_host.cpp).
#include "host/host.h"

namespace win16::host {
namespace {

std::unique_ptr<Host>& slot() {
  static std::unique_ptr<Host> h;
  return h;
}

std::string& printTo() {
  static std::string path;
  return path;
}

}  // namespace

Host* installed() { return slot().get(); }

void install(std::unique_ptr<Host> host) {
  slot() = std::move(host);
  gdi::setScreen(slot().get());
}

void setPrintToFile(std::string path) { printTo() = std::move(path); }
const std::string& printToFile() { return printTo(); }

}  // namespace win16::host
