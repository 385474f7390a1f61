// Which host a run gets: a display that the environment names must open, or
// the run fails with the reason; --headless, or no display named, runs
// headless (and never loads GTK, see tests/build_rules).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
    const auto r = runProgram(env.empty() ? "16031973" : "--headless 16031973", "cd '" + dir + "'", env);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("running headless"), std::string::npos) << r.err;
    EXPECT_TRUE(exists(dir + "/zeph.png"));
  }
}

}  // namespace
