// The real program on a Wayland compositor: Weston's headless backend, in a
// runtime folder of the test's own. The window's first frame reaches the
// compositor, and the toolkit reports nothing on stderr on the way (such a
// compositor has no input seat at all). The window's minimum, as the
// compositor is told it, is the dialog's start size with the toolkit's own
// title bar around it, and a smaller size asked by the compositor is refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/wayland/wayland_proxy.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "support/toolkit_log.h"
#include "support/x_session.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

long numberIn(const std::string& line, const std::string& key) {
  const std::string tag = "\"" + key + "\":";
  const auto at = line.find(tag);
  return at == std::string::npos ? -1 : std::strtol(line.c_str() + at + tag.size(), nullptr, 10);
}

// The first HostFirstFrame record of a trace, or empty.
std::string firstFrame(const std::string& tracePath) {
  std::istringstream in(support::readFile(tracePath));
  for (std::string line; std::getline(in, line);)
    if (line.rfind("{\"call\":\"HostFirstFrame\"", 0) == 0) return line;
  return {};
}

struct Size {
  long w = -1, h = -1;
};

// The sizes of the last request named `request` (set_min_size or
// set_window_geometry) in a WAYLAND_DEBUG=1 client log; the geometry's last
// two numbers are the window's size without its shadows.
std::vector<Size> requests(const std::string& log, const std::string& request) {
  const std::regex re("-> xdg_(toplevel|surface)@[0-9]+\\." + request + "\\(([-0-9, ]+)\\)");
  std::vector<Size> out;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, re)) continue;
    std::vector<long> n;
    std::istringstream args(m[2].str());
    for (std::string a; std::getline(args, a, ',');) n.push_back(std::strtol(a.c_str(), nullptr, 10));
    if (n.size() >= 2) out.push_back({n[n.size() - 2], n[n.size() - 1]});
  }
  return out;
}

class WaylandRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!programExists("weston")) GTEST_SKIP() << "weston is not installed (scripts/install-deps.sh installs it)";
    exe = std::getenv("ZEPH_EXE") ? std::getenv("ZEPH_EXE") : ZEPH_BINARY_DIR "/app/zeph";
    ASSERT_EQ(access(exe.c_str(), X_OK), 0) << exe;
    dir = std::make_unique<support::TempDir>("runtime");
    runtimeDir = dir->path().string();  // made 0700, as a runtime folder must be
    socket = "zeph-test-" + std::to_string(getpid());
    const int log = open((runtimeDir + "/weston.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    weston = Child({"weston", "--backend=headless-backend.so", "--socket=" + socket, "--idle-time=0", "--width=1024",
                    "--height=768"},
                   {"XDG_RUNTIME_DIR=" + runtimeDir, "WAYLAND_DISPLAY", "DISPLAY"}, log, {}, log);
    if (log >= 0) close(log);
    ASSERT_TRUE(weston.started());
    ASSERT_TRUE(
        waitFor([&] { return access((runtimeDir + "/" + socket).c_str(), F_OK) == 0 || !weston.running(); }, 20s));
    ASSERT_TRUE(weston.running()) << support::readFile(runtimeDir + "/weston.log");
  }

  void TearDown() override {
    zeph.kill();
    weston.kill();
    // What GLib and the toolkit said on the program's stderr is a fault to mend.
    if (!stderrPath.empty()) {
      const std::vector<std::string> complaints = support::toolkitComplaints(support::readFile(stderrPath));
      EXPECT_TRUE(complaints.empty()) << "on the program's stderr:\n" << support::complaintsText(complaints);
    }
    dir.reset();
  }

  // Starts the program on the compositor; its stderr goes to a file.
  void start(const std::vector<std::string>& extraEnv) {
    tracePath = runtimeDir + "/trace.jsonl";
    stderrPath = runtimeDir + "/zeph.stderr";
    const int err = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> env{"XDG_RUNTIME_DIR=" + runtimeDir,
                                 "WAYLAND_DISPLAY=" + socket,
                                 "GDK_BACKEND=wayland",
                                 "DISPLAY",
                                 "WIN16_TRACE=" + tracePath,
                                 "LC_ALL=C.UTF-8",
                                 "LANGUAGE=C",
                                 "NO_AT_BRIDGE=1",
                                 "G_DEBUG=fatal-criticals"};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    zeph = Child({exe, "16031973"}, env, -1, {}, err);
    if (err >= 0) close(err);
    ASSERT_TRUE(zeph.started());
  }

  Child weston, zeph;
  std::unique_ptr<support::TempDir> dir;
  std::string exe, runtimeDir, socket, tracePath, stderrPath;
};

TEST_F(WaylandRun, FirstFrameWithNothingOnStderr) {
  ASSERT_NO_FATAL_FAILURE(start({}));
  std::string frame;
  ASSERT_TRUE(waitFor(
      [&] {
        frame = firstFrame(tracePath);
        return !frame.empty() || !zeph.running();
      },
      20s))
      << support::readFile(stderrPath);
  ASSERT_FALSE(frame.empty()) << "the program ended before its first frame:\n" << support::readFile(stderrPath);
  // The dialog's client area, as on any other screen.
  EXPECT_EQ(numberIn(frame, "w"), 539);
  EXPECT_EQ(numberIn(frame, "h"), 312);
  EXPECT_TRUE(zeph.running());
  const std::string err = support::readFile(stderrPath);
  EXPECT_EQ(err.find("CRITICAL"), std::string::npos) << err;
  EXPECT_EQ(err.find("WARNING"), std::string::npos) << err;
}

TEST_F(WaylandRun, MinimumIsTheStartSizeWithTheTitleBar) {
  ASSERT_NO_FATAL_FAILURE(start({"WAYLAND_DEBUG=client"}));
  ASSERT_TRUE(waitFor([&] { return !firstFrame(tracePath).empty() || !zeph.running(); }, 20s))
      << support::readFile(stderrPath);
  ASSERT_TRUE(zeph.running()) << support::readFile(stderrPath);
  std::vector<Size> mins, geometry;
  ASSERT_TRUE(waitFor(
      [&] {
        const std::string log = support::readFile(stderrPath);
        mins = requests(log, "set_min_size");
        geometry = requests(log, "set_window_geometry");
        return !mins.empty() && !geometry.empty();
      },
      10s))
      << support::readFile(stderrPath);
  // The first frame's window: the dialog's client area, 539 x 312, under a
  // title bar that the toolkit draws.
  const Size start = geometry.front();
  EXPECT_EQ(start.w, 539);
  EXPECT_GT(start.h, 312);
  // Every minimum the compositor was told is that size: a resize to anything
  // smaller is refused by the compositor's rules, and a corner cannot cut
  // the icon, the link or the chart off.
  for (const Size& m : mins) {
    EXPECT_EQ(m.w, start.w);
    EXPECT_EQ(m.h, start.h);
  }
}

// The compositor asks for a window smaller than the dialog, as a user's drag
// of a corner makes it do (through the proxy: a headless compositor has no
// pointer): the program takes the request and keeps the window at its
// start size, so nothing of the dialog is cut off.
TEST_F(WaylandRun, ASmallerSizeAskedByTheCompositorIsRefused) {
  const std::string proxied = socket + "-proxy";
  WaylandProxy proxy(runtimeDir, proxied, socket);
  ASSERT_TRUE(proxy.listening());
  ASSERT_NO_FATAL_FAILURE(start({"WAYLAND_DEBUG=client", "WAYLAND_DISPLAY=" + proxied}));
  ASSERT_TRUE(waitFor([&] { return !firstFrame(tracePath).empty() || !zeph.running(); }, 20s))
      << support::readFile(stderrPath);
  ASSERT_TRUE(zeph.running()) << support::readFile(stderrPath);
  ASSERT_TRUE(waitFor([&] { return proxy.haveToplevel(); }, 5s));
  std::vector<Size> geometry;
  ASSERT_TRUE(waitFor(
      [&] {
        geometry = requests(support::readFile(stderrPath), "set_window_geometry");
        return !geometry.empty();
      },
      10s));
  const Size start = geometry.front();
  const std::size_t before = support::readFile(stderrPath).size();

  proxy.requestSize(300, 200);
  // The program answers the request: it acknowledges it, then commits a frame.
  const std::string ack = "ack_configure(" + std::to_string(WaylandProxy::kSerial) + ")";
  std::vector<Size> after;
  ASSERT_TRUE(waitFor(
      [&] {
        const std::string log = support::readFile(stderrPath).substr(before);
        const auto at = log.find(ack);
        if (at == std::string::npos) return false;
        after = requests(log.substr(at), "set_window_geometry");
        return !after.empty();
      },
      10s))
      << "no answer to the configure:\n"
      << support::readFile(stderrPath).substr(before);
  EXPECT_TRUE(zeph.running());
  for (const Size& g : after) {
    EXPECT_EQ(g.w, start.w);
    EXPECT_EQ(g.h, start.h);
  }
  // The dialog itself never got smaller than it was made.
  std::istringstream trace(support::readFile(tracePath));
  long madeW = -1, madeH = -1;
  for (std::string line; std::getline(trace, line);) {
    if (line.find("\"class\":\"#32770\"") == std::string::npos) continue;
    if (line.rfind("{\"call\":\"CreateWindow\"", 0) == 0) {
      madeW = numberIn(line, "w");
      madeH = numberIn(line, "h");
    } else if (line.rfind("{\"call\":\"MoveWindow\"", 0) == 0 && madeW > 0) {
      EXPECT_GE(numberIn(line, "w"), madeW) << line;
      EXPECT_GE(numberIn(line, "h"), madeH) << line;
    }
  }
  EXPECT_GT(madeW, 0);
}

// The compositor goes away under the running program: it says so and ends
// with the code for a lost display (3), as it does when an X server goes.
TEST_F(WaylandRun, ALostCompositorIsSaidAndEndsWithItsCode) {
  ASSERT_NO_FATAL_FAILURE(start({}));
  ASSERT_TRUE(waitFor([&] { return !firstFrame(tracePath).empty() || !zeph.running(); }, 20s));
  ASSERT_TRUE(zeph.running()) << support::readFile(stderrPath);
  weston.kill();
  EXPECT_EQ(zeph.wait(20s), 3);
  const std::string err = support::readFile(stderrPath);
  EXPECT_NE(err.find("zeph: lost the connection to the display\n"), std::string::npos) << err;
}

}  // namespace
}  // namespace e2e
