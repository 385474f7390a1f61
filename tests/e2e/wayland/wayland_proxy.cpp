#include "e2e/wayland/wayland_proxy.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace e2e {
namespace {

// The wire: each message is 32-bit words, the object's id, then the size in
// bytes (header included) in the high half and the opcode in the low half.
constexpr std::size_t kHeaderBytes = 8;
constexpr int kMaxFds = 28;  // as many as libwayland sends with one message batch

int connectTo(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// One direction of the connection: bytes and descriptors read, whole
// messages handed on.
struct Stream {
  std::vector<unsigned char> bytes;
  std::vector<int> fds;

  // Reads what is there; false at the end of the connection.
  bool read(int from) {
    unsigned char buf[65536];
    char control[CMSG_SPACE(sizeof(int) * kMaxFds)];
    iovec iov{buf, sizeof buf};
    msghdr msg{};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    const ssize_t n = recvmsg(from, &msg, MSG_CMSG_CLOEXEC);
    if (n <= 0) return false;
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
      if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
      const std::size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
      for (std::size_t i = 0; i < count; ++i) {
        int fd;
        std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
        fds.push_back(fd);
      }
    }
    bytes.insert(bytes.end(), buf, buf + n);
    return true;
  }

  // The size of the whole message at the front, or 0 while it is not all there.
  std::size_t front() const {
    if (bytes.size() < kHeaderBytes) return 0;
    std::uint32_t word;
    std::memcpy(&word, bytes.data() + 4, 4);
    const std::size_t size = word >> 16;
    return size >= kHeaderBytes && bytes.size() >= size ? size : 0;
  }
};

// Writes bytes, with every descriptor waiting (they travel ahead of, or with,
// the message they belong to, which is all the receiver needs).
bool send(int to, const unsigned char* data, std::size_t size, std::vector<int>& fds) {
  while (size > 0) {
    iovec iov{const_cast<unsigned char*>(data), size};
    msghdr msg{};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    char control[CMSG_SPACE(sizeof(int) * kMaxFds)];
    const std::size_t nfds = std::min<std::size_t>(fds.size(), kMaxFds);
    if (nfds > 0) {
      msg.msg_control = control;
      msg.msg_controllen = CMSG_SPACE(sizeof(int) * nfds);
      cmsghdr* c = CMSG_FIRSTHDR(&msg);
      c->cmsg_level = SOL_SOCKET;
      c->cmsg_type = SCM_RIGHTS;
      c->cmsg_len = CMSG_LEN(sizeof(int) * nfds);
      std::memcpy(CMSG_DATA(c), fds.data(), sizeof(int) * nfds);
    }
    const ssize_t n = sendmsg(to, &msg, MSG_NOSIGNAL);
    if (n <= 0) return false;
    for (std::size_t i = 0; i < nfds; ++i) close(fds[i]);
    fds.erase(fds.begin(), fds.begin() + static_cast<std::ptrdiff_t>(nfds));
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

void put(std::vector<unsigned char>& out, std::uint32_t word) {
  unsigned char b[4];
  std::memcpy(b, &word, 4);
  out.insert(out.end(), b, b + 4);
}

}  // namespace

WaylandProxy::WaylandProxy(const std::string& runtimeDir, const std::string& name, const std::string& upstream)
    : upstreamPath_(runtimeDir + "/" + upstream) {
  const std::string path = runtimeDir + "/" + name;
  listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(listenFd_, 1) != 0) {
    if (listenFd_ >= 0) close(listenFd_);
    listenFd_ = -1;
    return;
  }
  thread_ = std::thread([this] { run(); });
}

WaylandProxy::~WaylandProxy() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listenFd_ >= 0) close(listenFd_);
}

void WaylandProxy::requestSize(int width, int height) {
  std::lock_guard<std::mutex> lock(mutex_);
  wantW_ = width;
  wantH_ = height;
}

bool WaylandProxy::fromClient(const std::uint32_t* w, std::size_t count) {
  const std::uint32_t object = w[0], opcode = w[1] & 0xffff;
  if (object == 1 && opcode == 1 && count >= 3) {  // wl_display.get_registry(new_id)
    registries_.insert(w[2]);
  } else if (registries_.contains(object) && opcode == 0 &&
             count >= 4) {  // wl_registry.bind(name, interface, version, id)
    const std::uint32_t length = w[3];
    const std::size_t words = (length + 3) / 4;
    if (count >= 4 + words + 2 && length > 0) {
      const std::string_view iface(reinterpret_cast<const char*>(w + 4), length - 1);
      if (iface == "xdg_wm_base") wmBases_.insert(w[4 + words + 1]);
    }
  } else if (wmBases_.contains(object) && opcode == 2 && count >= 3) {  // xdg_wm_base.get_xdg_surface(id, surface)
    xdgSurfaces_.insert(w[2]);
  } else if (xdgSurfaces_.contains(object) && opcode == 1 && count >= 3 &&
             !toplevel_) {  // xdg_surface.get_toplevel(id)
    toplevel_ = w[2];
    toplevelSurface_ = object;
  } else if (object == toplevelSurface_ && toplevelSurface_ && opcode == 4 && count >= 3 && w[2] == kSerial) {
    return false;  // xdg_surface.ack_configure of the proxy's own configure
  }
  return true;
}

void WaylandProxy::run() {
  int client = -1, server = -1;
  Stream up, down;  // client to server, server to client
  while (!stop_) {
    if (client < 0) {
      pollfd p{listenFd_, POLLIN, 0};
      if (poll(&p, 1, 20) > 0) {
        client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        server = client >= 0 ? connectTo(upstreamPath_) : -1;
        if (server < 0 && client >= 0) {
          close(client);
          client = -1;
        }
      }
      continue;
    }
    // A size asked for: the toplevel's configure, then its surface's.
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (wantW_ >= 0 && toplevel_ && toplevelSurface_) {
        std::vector<unsigned char> msg;
        put(msg, toplevel_);
        put(msg, (20u << 16) | 0);  // xdg_toplevel.configure(width, height, states)
        put(msg, static_cast<std::uint32_t>(wantW_));
        put(msg, static_cast<std::uint32_t>(wantH_));
        put(msg, 0);  // no states: an ordinary, floating window
        put(msg, toplevelSurface_);
        put(msg, (12u << 16) | 0);  // xdg_surface.configure(serial)
        put(msg, kSerial);
        std::vector<int> none;
        send(client, msg.data(), msg.size(), none);
        wantW_ = wantH_ = -1;
      }
    }
    pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    if (poll(p, 2, 20) <= 0) continue;
    bool open = true;
    if (p[0].revents & (POLLIN | POLLHUP)) {
      open = up.read(client);
      for (std::size_t size; open && (size = up.front()) > 0;) {
        std::vector<std::uint32_t> words(size / 4);
        std::memcpy(words.data(), up.bytes.data(), size);
        if (fromClient(words.data(), words.size())) open = send(server, up.bytes.data(), size, up.fds);
        up.bytes.erase(up.bytes.begin(), up.bytes.begin() + static_cast<std::ptrdiff_t>(size));
      }
    }
    if (open && (p[1].revents & (POLLIN | POLLHUP))) {
      open = down.read(server);
      // Whole messages only, so that a configure of the proxy's never lands inside one.
      for (std::size_t size; open && (size = down.front()) > 0;) {
        open = send(client, down.bytes.data(), size, down.fds);
        down.bytes.erase(down.bytes.begin(), down.bytes.begin() + static_cast<std::ptrdiff_t>(size));
      }
    }
    if (!open) break;
  }
  for (int fd : up.fds) close(fd);
  for (int fd : down.fds) close(fd);
  if (client >= 0) close(client);
  if (server >= 0) close(server);
}

}  // namespace e2e
