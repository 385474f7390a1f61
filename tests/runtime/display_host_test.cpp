// Which host a run gets: a display that the environment names must open, or
// the run fails with the reason; --headless, or no display named with an
// option that says what to draw, runs headless (and never loads GTK, see
// tests/build_rules); no display and no such option is an error.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

using zeph_test::runProgram;

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

int linesOfOurs(const std::string& err) {
  int n = 0;
  for (std::size_t at = 0; (at = err.find("zeph:", at)) != std::string::npos; ++at) ++n;
  return n;
}

TEST(DisplayChoice, ANamedDisplayThatCannotBeOpenedIsAnError) {
  struct Case {
    const char* env;
    const char* said;
  } cases[] = {
      {"DISPLAY=:4093", "zeph: cannot open display :4093\n"},
      {"WAYLAND_DISPLAY=zeph-no-such-compositor", "zeph: cannot open display zeph-no-such-compositor\n"},
      // DISPLAY is the one named when both are set.
      {"DISPLAY=:4094 WAYLAND_DISPLAY=zeph-no-such-compositor", "zeph: cannot open display :4094\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env);
    // A scratch folder to run in, so that a fallback snapshot lands there.
    const support::TempDir scratch("unopenable");
    const std::string dir = scratch.path().string();
    const auto r = runProgram("16031973", "cd '" + dir + "'", c.env);
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_EQ(linesOfOurs(r.err), 1) << r.err;
    EXPECT_FALSE(exists(dir + "/zeph.png")) << "no headless run behind the user's back";
  }
}

TEST(DisplayChoice, HeadlessRunsWithAnUnopenableDisplayOrWithNone) {
  for (const std::string env : {"DISPLAY=:4093 WAYLAND_DISPLAY=zeph-no-such-compositor", ""}) {
    SCOPED_TRACE(env.empty() ? "no display named" : env);
    const support::TempDir scratch("headless");
    const std::string dir = scratch.path().string();
    const auto r = runProgram("--headless 16031973", "cd '" + dir + "'", env);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("running headless"), std::string::npos) << r.err;
    EXPECT_TRUE(exists(dir + "/zeph.png"));
  }
}

// Without a display and without an option that says what to do instead,
// nothing is written unasked: the run says how to draw the dialog and fails.
TEST(DisplayChoice, NoDisplayAndNoHeadlessOptionIsAnError) {
  const support::TempDir scratch("nodisplay");
  const std::string dir = scratch.path().string();
  for (const std::string args : {"", "16031973", "-- 16 3 1973"}) {
    SCOPED_TRACE(args);
    const auto r = runProgram(args, "cd '" + dir + "'", "DISPLAY= WAYLAND_DISPLAY=");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("zeph: no display is set (DISPLAY or WAYLAND_DISPLAY); --snapshot FILE draws the dialog"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(linesOfOurs(r.err), 1) << r.err;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir)) << "nothing written unasked";
}

// Runs started together in one folder with --headless alone each get a
// picture of their own: a name taken meanwhile passes to the next one.
TEST(DisplayChoice, HeadlessRunsStartedTogetherEachWriteTheirOwnPicture) {
  const support::TempDir scratch("together");
  const std::string dir = scratch.path().string();
  const char* exe = std::getenv("ZEPH_EXE");
  if (!exe) GTEST_SKIP() << "ZEPH_EXE names the program under ctest";
  const std::string cmd = "cd '" + dir + "' && for i in $(seq 12); do (env -u DISPLAY -u WAYLAND_DISPLAY '" +
                          std::string(exe) + "' --headless </dev/null >/dev/null 2>/dev/null; echo $? >>../codes-" +
                          std::to_string(getpid()) + ") & done; wait";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string codesFile = scratch.path().parent_path().string() + "/codes-" + std::to_string(getpid());
  std::ifstream codes(codesFile);
  const std::string all{std::istreambuf_iterator<char>(codes), {}};
  std::remove(codesFile.c_str());
  std::string everyRunDone;  // one exit code 0 a line
  for (int i = 0; i < 12; ++i) everyRunDone += "0\n";
  EXPECT_EQ(all, everyRunDone);
  int pictures = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".png") ++pictures;
  EXPECT_EQ(pictures, 12);
}

}  // namespace
