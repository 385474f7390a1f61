// The desktop's service-discovery daemon, stood in for on a private system
// bus: it owns the daemon's name and answers the print dialog's search for
// printers on the network as the daemon does on a network with none, so
// that the dialog has nothing to complain of. (The daemon itself needs the
// machine's own system bus and a network.)
#pragma once

#include <string>

namespace e2e {

class DiscoveryStandIn {
 public:
  explicit DiscoveryStandIn(const std::string& busAddress);
  ~DiscoveryStandIn();
  DiscoveryStandIn(const DiscoveryStandIn&) = delete;
  DiscoveryStandIn& operator=(const DiscoveryStandIn&) = delete;
  // Whether it owns the name now.
  bool ok() const { return ok_; }

 private:
  void* connection_ = nullptr;  // a GDBusConnection*
  unsigned filter_ = 0;
  bool ok_ = false;
};

}  // namespace e2e
