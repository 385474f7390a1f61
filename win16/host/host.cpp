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

PrintToFailure& printToFailure() {
  static PrintToFailure handler;
  return handler;
}

}  // namespace

Host* installed() { return slot().get(); }

void install(std::unique_ptr<Host> host) {
  slot() = std::move(host);
  gdi::setScreen(slot().get());
}

void setPrintToFile(std::string path) { printTo() = std::move(path); }
const std::string& printToFile() { return printTo(); }

void setPrintToFailureHandler(PrintToFailure handler) { printToFailure() = std::move(handler); }
void printToFailed(const std::string& path, const std::string& reason) {
  if (printToFailure()) printToFailure()(path, reason);
}

}  // namespace win16::host
