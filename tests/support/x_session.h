// A private X server (Xvfb) for a test, the program started in it, and the
// tools a user's hands stand in for (xdotool) and eyes (import).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace e2e {

// A child process with its own environment additions ("NAME=VALUE", or a
// bare "NAME" to take a variable away); killed if still running when this
// goes.
class Child {
 public:
  Child() = default;
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, int stdoutFd = -1,
        const std::string& cwd = {}, int stderrFd = -1);
  ~Child();
  Child(Child&& o) noexcept;
  Child& operator=(Child&& o) noexcept;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  // Waits up to `timeout` for the exit; gives the exit code, or -1 for a
  // timeout or a death by signal.
  int wait(std::chrono::milliseconds timeout);
  bool running();
  void kill();

 private:
  pid_t pid_ = -1;
  int status_ = -1;
  bool reaped_ = false;
};

// A private D-Bus daemon with the session bus's configuration, for a
// session's bus or, given as DBUS_SYSTEM_BUS_ADDRESS, as the system bus a
// desktop has; its address is empty when it did not start.
class MessageBus {
 public:
  // `env` as for Child: what the daemon and the services it starts see (the
  // accessibility bus makes its socket in XDG_RUNTIME_DIR).
  explicit MessageBus(const std::vector<std::string>& env = {});
  const std::string& address() const { return address_; }

 private:
  Child daemon_;
  std::string address_;
};

// A folder of a short name, removed with what it holds when this goes: the
// runtime folder of a session, where sockets go, whose paths have little room.
class RuntimeDir {
 public:
  RuntimeDir();
  ~RuntimeDir();
  RuntimeDir(const RuntimeDir&) = delete;
  RuntimeDir& operator=(const RuntimeDir&) = delete;
  const std::string& path() const { return path_; }  // empty when it could not be made

 private:
  std::string path_;
};
class XServer {
 public:
  enum class Manager { kManaged, kBare };
  // Starts Xvfb on a free display at 1024 x 768 x 24 and, unless the
  // server is to stay bare, the window manager (kWindowManager, below) on
  // it, as users have one: it frames, places and focuses the windows. A test
  // that runs on a bare server says why; one that needs the window manager
  // skips without it (programExists(kWindowManager)).
  explicit XServer(Manager manager = Manager::kManaged);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  bool ok() const { return !display_.empty() && (!wantsManager_ || managed_); }
  const std::string& display() const { return display_; }
  // A window manager runs on the server.
  bool managed() const { return managed_; }
  // Ends the server while its clients still run, as a session's end would.
  void stop() {
    manager_.kill();
    server_.kill();
  }

 private:
  void startWindowManager();

  Child server_;
  Child manager_;
  std::string display_;
  std::string managerHome_;  // the window manager's own settings: its defaults
  bool wantsManager_ = false;
  bool managed_ = false;
};

// The window manager the desktop tests run under.
inline constexpr const char* kWindowManager = "openbox";

// Runs a tool to its end (up to 20 s) with DISPLAY set; its standard output.
std::string runTool(const std::string& display, const std::vector<std::string>& argv, bool* ok = nullptr);

bool programExists(const std::string& name);

// Polls `pred` every 50 ms until it holds or `timeout` passes.
template <class Pred>
bool waitFor(Pred pred, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    if (pred()) return true;
    struct timespec ts {
      0, 50'000'000
    };
    nanosleep(&ts, nullptr);
  }
  return pred();
}

}  // namespace e2e
