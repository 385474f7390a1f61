// Starting in a window on a real X server: nothing is said on stderr; and
// when the GTK host module is missing, a clear error instead of a crash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/files.h"
#include "support/temp_dir.h"
#include "support/x_session.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class DisplayStart : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", kWindowManager, "xdotool", "xprop"})
      if (!programExists(tool)) GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
    exe = std::getenv("ZEPH_EXE") ? std::getenv("ZEPH_EXE") : ZEPH_BINARY_DIR "/app/zeph";
    temp_.emplace();
    dir = temp_->path();
    ASSERT_TRUE(x.ok()) << "Xvfb did not start";
  }
  void TearDown() override { temp_.reset(); }

  // Starts EXE 16031973 on the X server with its stderr kept in a file. The
  // sanitizer build's statistics at exit are no words of the program's.
  Child start(const std::string& program) {
    const char* lsan = std::getenv("LSAN_OPTIONS");
    std::string leakOptions = std::string(lsan ? lsan : "") + (lsan && *lsan ? ":" : "") + "print_suppressions=0";
    return Child({"sh", "-c", "exec \"$0\" 16031973 2>\"$ZEPH_ERR\"", program},
                 {"DISPLAY=" + x.display(), "WIN16_TRACE=" + (dir / "trace.jsonl").string(),
                  "ZEPH_ERR=" + (dir / "err.txt").string(), "NO_AT_BRIDGE=1", "LSAN_OPTIONS=" + leakOptions});
  }
  std::string err() const { return support::readFile(dir / "err.txt"); }

  XServer x;
  std::string exe;
  std::optional<support::TempDir> temp_;  // dir is its path
  fs::path dir;
};

TEST_F(DisplayStart, AWindowStartSaysNothing) {
  Child zeph = start(exe);
  ASSERT_TRUE(waitFor(
      [&] { return support::readFile(dir / "trace.jsonl").find("\"HostFirstFrame\"") != std::string::npos; }, 20s))
      << err();
  std::string wid;
  ASSERT_TRUE(waitFor(
      [&] {
        wid = runTool(x.display(), {"xdotool", "search", "--name", "Биоритмы для Windows"});
        return !wid.empty();
      },
      10s));
  wid.resize(wid.find('\n'));
  runTool(x.display(), {"xdotool", "windowfocus", wid, "key", "Escape"});
  EXPECT_EQ(zeph.wait(10s), 0);
  EXPECT_EQ(err(), "");
}

TEST_F(DisplayStart, AMissingDisplayHostIsAClearError) {
  // The program alone, without the module that it looks for beside itself.
  const fs::path lonely = dir / "bin" / "zeph";
  fs::create_directories(lonely.parent_path());
  fs::copy_file(exe, lonely);
  Child zeph = start(lonely.string());
  EXPECT_EQ(zeph.wait(20s), 1) << err();
  EXPECT_EQ(err().rfind("zeph: cannot load the display host: ", 0), 0u) << err();
  EXPECT_NE(err().find("win16-gtk.so"), std::string::npos) << err();
  EXPECT_NE(err().find("--headless"), std::string::npos) << err();
}

}  // namespace
}  // namespace e2e
