// A Wayland connection passed through the test: the program connects to
// the proxy's socket, the proxy to the compositor's, and every message and
// file descriptor goes across unchanged. On request the proxy plays the
// compositor asking the window for a size, as an interactive resize would
// (a headless compositor has no pointer to drag a corner with): it sends the
// toplevel a configure event of that size and keeps the program's
// acknowledgement of it from the real compositor, which never sent it.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace e2e {

class WaylandProxy {
 public:
  // Listens at runtimeDir/name and connects each client to runtimeDir/upstream.
  WaylandProxy(const std::string& runtimeDir, const std::string& name, const std::string& upstream);
  ~WaylandProxy();
  WaylandProxy(const WaylandProxy&) = delete;
  WaylandProxy& operator=(const WaylandProxy&) = delete;

  bool listening() const { return listenFd_ >= 0; }
  // Whether the client has made its toplevel (the configure can be sent).
  bool haveToplevel() const { return toplevel_.load() != 0; }
  // Asks the toplevel for this size (the window geometry: the frame without
  // its shadows); the configure carries kSerial.
  void requestSize(int width, int height);
  static constexpr std::uint32_t kSerial = 0x7e570001;

 private:
  void run();
  // Looks at one whole client request: notes the objects the resize needs;
  // false drops it (the acknowledgement of the proxy's own configure).
  bool fromClient(const std::uint32_t* words, std::size_t count);

  int listenFd_ = -1;
  std::string upstreamPath_;
  std::atomic<bool> stop_{false};
  std::atomic<std::uint32_t> toplevel_{0};
  // Touched by the proxy's thread only.
  std::set<std::uint32_t> registries_, wmBases_, xdgSurfaces_;
  std::uint32_t toplevelSurface_ = 0;  // the xdg_surface of the toplevel
  std::mutex mutex_;
  int wantW_ = -1, wantH_ = -1;  // a size to send, under mutex_
  std::thread thread_;
};

}  // namespace e2e
