// The real program on a Wayland compositor: Weston's headless backend, in a
// runtime folder of the test's own. The window's first frame reaches the
// compositor, and the toolkit reports nothing on stderr on the way (such a
// compositor has no input seat at all).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/x_session.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

std::string readAll(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

long numberIn(const std::string& line, const std::string& key) {
  const std::string tag = "\"" + key + "\":";
  const auto at = line.find(tag);
  return at == std::string::npos ? -1 : std::strtol(line.c_str() + at + tag.size(), nullptr, 10);
}

// The first HostFirstFrame record of a trace, or empty.
std::string firstFrame(const std::string& tracePath) {
  std::istringstream in(readAll(tracePath));
  for (std::string line; std::getline(in, line);)
    if (line.rfind("{\"call\":\"HostFirstFrame\"", 0) == 0) return line;
  return {};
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
    ASSERT_TRUE(weston.running()) << readAll(runtimeDir + "/weston.log");
  }

  void TearDown() override {
    zeph.kill();
    weston.kill();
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
                                 "NO_AT_BRIDGE=1"};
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
      << readAll(stderrPath);
  ASSERT_FALSE(frame.empty()) << "the program ended before its first frame:\n" << readAll(stderrPath);
  // The dialog's client area, as on any other screen.
  EXPECT_EQ(numberIn(frame, "w"), 539);
  EXPECT_EQ(numberIn(frame, "h"), 312);
  EXPECT_TRUE(zeph.running());
  const std::string err = readAll(stderrPath);
  EXPECT_EQ(err.find("CRITICAL"), std::string::npos) << err;
  EXPECT_EQ(err.find("WARNING"), std::string::npos) << err;
}

// The compositor goes away under the running program: it says so and ends
// with the code for a lost display (3), as it does when an X server goes.
TEST_F(WaylandRun, ALostCompositorIsSaidAndEndsWithItsCode) {
  ASSERT_NO_FATAL_FAILURE(start({}));
  ASSERT_TRUE(waitFor([&] { return !firstFrame(tracePath).empty() || !zeph.running(); }, 20s));
  ASSERT_TRUE(zeph.running()) << readAll(stderrPath);
  weston.kill();
  EXPECT_EQ(zeph.wait(20s), 3);
  const std::string err = readAll(stderrPath);
  EXPECT_NE(err.find("zeph: lost the connection to the display\n"), std::string::npos) << err;
}

}  // namespace
}  // namespace e2e
