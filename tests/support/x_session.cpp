#include "support/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace e2e {

Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, int stdoutFd,
             const std::string& cwd, int stderrFd) {
  pid_ = fork();
  if (pid_ == 0) {
    // "NAME=VALUE" sets a variable, a bare "NAME" takes it away.
    for (const auto& e : env) {
      if (e.find('=') == std::string::npos)
        unsetenv(e.c_str());
      else
        putenv(strdup(e.c_str()));
    }
    if (stdoutFd >= 0) dup2(stdoutFd, 1);
    if (stderrFd >= 0) dup2(stderrFd, 2);
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // execvp comes back only on failure. _exit leaves without running the test process's exit
    // handlers or flushing its copied buffers a second time, and wait() then gives 127.
    _exit(127);
  }
}

Child::~Child() { kill(); }

// The source loses its pid, so its destructor cannot signal or reap the process that moved here.
Child::Child(Child&& o) noexcept : pid_(o.pid_), status_(o.status_), reaped_(o.reaped_) { o.pid_ = -1; }

Child& Child::operator=(Child&& o) noexcept {
  if (this != &o) {
    kill();
    pid_ = o.pid_;
    status_ = o.status_;
    reaped_ = o.reaped_;
    o.pid_ = -1;
  }
  return *this;
}

bool Child::running() {
  // A reaped pid may be given to another process, so it must not be waited for or signalled again.
  if (pid_ <= 0 || reaped_) return false;
  if (waitpid(pid_, &status_, WNOHANG) == pid_) reaped_ = true;
  return !reaped_;
}

int Child::wait(std::chrono::milliseconds timeout) {
  if (pid_ <= 0) return -1;
  waitFor([this] { return !running(); }, timeout);
  if (!reaped_) return -1;
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

void Child::kill() {
  if (pid_ > 0 && running()) {
    ::kill(pid_, SIGTERM);
    // A death by SIGTERM gives -1 just as a timeout does, so running() tells whether SIGKILL is
    // needed.
    if (wait(std::chrono::milliseconds(2000)) < 0 && running()) {
      ::kill(pid_, SIGKILL);
      waitpid(pid_, &status_, 0);
      reaped_ = true;
    }
  }
}

XServer::XServer(Manager manager) {
  // Xvfb picks a free display itself and writes its number to the pipe. Two
  // servers starting at the same moment can both pick one number, and the
  // loser exits; it is then simply started again.
  for (int attempt = 0; attempt < 5 && display_.empty(); ++attempt) {
    int fds[2];
    if (pipe(fds) != 0) return;
    Child server({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {});
    close(fds[1]);
    std::string number;
    struct pollfd p {
      fds[0], POLLIN, 0
    };
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end && poll(&p, 1, 200) >= 0) {
      if (!(p.revents & (POLLIN | POLLHUP))) continue;
      char c;
      if (read(fds[0], &c, 1) != 1) break;
      if (c == '\n') break;
      number.push_back(c);
    }
    close(fds[0]);
    if (number.empty()) {
      server.kill();
      continue;
    }
    // The number is this server's once it answers there: one that lost a
    // race for it to another server ends instead.
    bool answers = false;
    waitFor(
        [&] {
          if (!server.running()) return true;
          runTool(":" + number, {"xprop", "-root", "_NET_SUPPORTED"}, &answers);
          return answers;
        },
        std::chrono::seconds(20));
    if (!answers || !server.running()) {
      server.kill();
      continue;
    }
    server_ = std::move(server);
    display_ = ":" + number;
  }
  if (!display_.empty() && manager == Manager::kManaged && programExists(kWindowManager)) {
    wantsManager_ = true;
    startWindowManager();
  }
}

XServer::~XServer() {
  manager_.kill();
  server_.kill();
  std::error_code ignored;
  if (!managerHome_.empty()) std::filesystem::remove_all(managerHome_, ignored);
}

void XServer::startWindowManager() {
  // A home of its own, so that the user's settings for it are not read: it
  // runs with the defaults its package installs.
  char home[] = "/tmp/zeph-wm-XXXXXX";
  if (!mkdtemp(home)) return;
  managerHome_ = home;
  // On a loaded machine it can find the display busy as it starts and end
  // at once; it is then started again.
  for (int attempt = 0; attempt < 3 && !managed_; ++attempt) {
    const int quiet = ::open("/dev/null", O_WRONLY);
    manager_ = Child({kWindowManager, "--sm-disable"},
                     {"DISPLAY=" + display_, "HOME=" + managerHome_, "XDG_CONFIG_HOME=" + managerHome_ + "/config",
                      "XDG_CACHE_HOME=" + managerHome_ + "/cache", "XDG_DATA_HOME=" + managerHome_ + "/data",
                      "DBUS_SESSION_BUS_ADDRESS"},
                     quiet, {}, quiet);
    if (quiet >= 0) ::close(quiet);
    // It has taken the screen once it lists the windows it manages (none
    // yet) on the root, the last step of its start. Its check window comes
    // earlier, while a window mapped then can still be lost.
    managed_ = waitFor(
        [&] {
          return !manager_.running() ||
                 runTool(display_, {"xprop", "-root", "_NET_CLIENT_LIST"}).find("window id #") != std::string::npos;
        },
        std::chrono::seconds(30));
    managed_ = managed_ && manager_.running();
  }
}

MessageBus::MessageBus(const std::vector<std::string>& env) {
  int fds[2];
  if (pipe(fds) != 0) return;
  daemon_ = Child({"dbus-daemon", "--session", "--nofork", "--print-address=" + std::to_string(fds[1])}, env);
  close(fds[1]);
  std::string line;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') line += c;
  close(fds[0]);
  address_ = line;
}

RuntimeDir::RuntimeDir() {
  char name[] = "/tmp/zeph-run-XXXXXX";
  if (mkdtemp(name)) path_ = name;
}

RuntimeDir::~RuntimeDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::string runTool(const std::string& display, const std::vector<std::string>& argv, bool* ok) {
  int out[2];
  if (ok) *ok = false;
  if (pipe(out) != 0) return {};
  Child tool(argv, {"DISPLAY=" + display}, out[1]);
  close(out[1]);
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  std::string text;
  int code = -1;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < end) {
    char buf[4096];
    ssize_t n = read(out[0], buf, sizeof buf);
    if (n > 0) {
      text.append(buf, static_cast<std::size_t>(n));
      continue;
    }
    if (!tool.running()) {
      // Output written between the last read and the exit is still in the pipe, so it is drained
      // once more.
      code = tool.wait(std::chrono::milliseconds(0));
      while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
      break;
    }
    struct timespec ts {
      0, 20'000'000
    };
    nanosleep(&ts, nullptr);
  }
  close(out[0]);
  if (ok) *ok = code == 0;
  return text;
}

bool programExists(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const auto end = dirs.find(':', start);
    const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty()) {
      std::string file = dir;
      file += '/';
      file += name;
      if (access(file.c_str(), X_OK) == 0) return true;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

}  // namespace e2e
