// The runtime start-up: its options, and the program run headless from its
// command line.
#include "runtime/command_line.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/image.h"
#include "support/temp_dir.h"

namespace {

using win16::runtime::parseCommandLine;

// Pins how arguments split into options and the program's own line. A script or a snapshot turns
// headless on, but --print-to does not. A value given as a separate word may not start with "--",
// though one after "=" may. In {"--print-to", "p.pdf", "--", "--snapshot", "x"}, p.pdf is taken as
// the value, the bare "--" is dropped and ends the options, and the rest is joined to "--snapshot
// x".
TEST(CommandLine, OptionsComeOffAndTheRestIsJoined) {
  struct Case {
    std::vector<std::string> args;
    std::string line;
    bool headless;
    std::string snapshot, input, printTo, error;
  } cases[] = {
      {{"16", "3", "1973"}, "16 3 1973", false, "", "", "", ""},
      {{"--snapshot", "a.png", "16031973"}, "16031973", true, "a.png", "", "", ""},
      {{"16", "--input=s.txt", "3"}, "16 3", true, "", "s.txt", "", ""},
      {{"--print-to", "p.pdf", "--", "--snapshot", "x"}, "--snapshot x", false, "", "", "p.pdf", ""},
      {{"--headless"}, "", true, "", "", "", ""},
      {{"--snapshot"}, "", false, "", "", "", "--snapshot wants a file name"},
      {{"--snapshot", "--input", "s.txt"}, "", false, "", "", "", "--snapshot wants a file name"},
      {{"--snapshot=--odd.png"}, "", true, "--odd.png", "", "", ""},
      {{"--input="}, "", false, "", "", "", "--input wants a file name"},
      {{"--colour"}, "", false, "", "", "", "unknown option --colour"},
      {{"-5", "3", "1973"}, "-5 3 1973", false, "", "", "", ""},
      {{"-h"}, "", false, "", "", "", ""},
      {{"-V", "16031973"}, "16031973", false, "", "", "", ""},
      {{"--version=2"}, "", false, "", "", "", "unknown option --version=2"},
      {{"-v"}, "-v", false, "", "", "", ""},  // only -h and -V are options
      {{"--", "-h", "-V"}, "-h -V", false, "", "", "", ""},
  };
  for (const Case& c : cases) {
    auto got = parseCommandLine(c.args);
    SCOPED_TRACE(c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(got.error, c.error);
    // When an error is expected, the message alone counts; the other columns of those rows are not
    // compared.
    if (!c.error.empty()) continue;
    EXPECT_EQ(got.programLine, c.line);
    EXPECT_EQ(got.options.headless, c.headless);
    EXPECT_EQ(got.options.snapshot, c.snapshot);
    EXPECT_EQ(got.options.inputScript, c.input);
    EXPECT_EQ(got.options.printTo, c.printTo);
  }
  // The table above checks only that -h and -V leave the program line; this one checks the flags
  // they set, also after other arguments and behind "--".
  struct Flags {
    std::vector<std::string> args;
    bool help, version;
  } flags[] = {
      {{"--help"}, true, false}, {{"-h"}, true, false},       {{"--version"}, false, true},
      {{"-V"}, false, true},     {{"16", "-h"}, true, false}, {{"--", "-V"}, false, false},
  };
  for (const Flags& f : flags) {
    auto got = parseCommandLine(f.args);
    SCOPED_TRACE(f.args.back());
    EXPECT_EQ(got.help, f.help);
    EXPECT_EQ(got.version, f.version);
  }
}

// The code stays -1 when the program was not started or its shell did not exit normally, so it
// cannot be mistaken for a real exit code.
struct ProgramRun {
  int code = -1;
  std::string out, err;
};

// Runs the program with these arguments (no display), keeping its stderr.
ProgramRun runZeph(const std::string& args, const std::string& inDir = "") {
  const char* exe = std::getenv("ZEPH_EXE");
  ProgramRun r;
  if (!exe) return r;
  // One file per test and process: the tests of this program run side by side.
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string outFile =
      ::testing::TempDir() + "zeph-stdout-" + (test ? test->name() : "run") + "-" + std::to_string(getpid()) + ".txt";
  std::string errFile =
      ::testing::TempDir() + "zeph-stderr-" + (test ? test->name() : "run") + "-" + std::to_string(getpid()) + ".txt";
  // Under the leak checker, full stacks let the suppressions of library caches match every report.
  const char* lsan = std::getenv("LSAN_OPTIONS");
  // Options already set are kept and the extra one is appended. Without LSAN_OPTIONS nothing is
  // added. The assignment is an argument of env, so it has to stand before the program's path.
  std::string leakOptions = lsan && *lsan ? "LSAN_OPTIONS='" + std::string(lsan) + ":fast_unwind_on_malloc=0' " : "";
  // The shell opens the output files after the cd, so with inDir set their paths and the program's
  // path must be absolute. The args go in unquoted so that one string can hold several, such as
  // "-V 16031973".
  std::string cmd = (inDir.empty() ? "" : "cd " + inDir + " && ") + "env -u DISPLAY -u WAYLAND_DISPLAY " + leakOptions +
                    std::string(exe) + " " + args + " >" + outFile + " 2>" + errFile;
  int status = std::system(cmd.c_str());
  // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512
  // and has to be unpacked.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream o(outFile), e(errFile);
  r.out.assign(std::istreambuf_iterator<char>(o), {});
  r.err.assign(std::istreambuf_iterator<char>(e), {});
  std::remove(outFile.c_str());
  std::remove(errFile.c_str());
  return r;
}

class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running; otherwise every run would return -1 and
    // fail.
    if (!std::getenv("ZEPH_EXE")) GTEST_SKIP() << "ZEPH_EXE names the program under ctest";
  }
};

TEST_F(Program, HelpVersionAndBadOptions) {
  ProgramRun help = runZeph("--help");
  EXPECT_EQ(help.code, 0);
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test.
  EXPECT_EQ(help.out.rfind("Usage: zeph [OPTIONS]", 0), 0u) << help.out;
  // It sends the reader to what the package installs, not to a source tree.
  EXPECT_NE(help.out.find("man zeph"), std::string::npos) << help.out;
  EXPECT_EQ(help.out.find("README"), std::string::npos) << help.out;
  ProgramRun shortHelp = runZeph("-h");
  EXPECT_EQ(shortHelp.code, 0);
  EXPECT_EQ(shortHelp.out, help.out);
  // The last form shows that a date on the command line does not stop the version from being
  // printed.
  for (const char* v : {"--version", "-V", "-V 16031973"}) {
    ProgramRun version = runZeph(v);
    EXPECT_EQ(version.code, 0) << v;
    EXPECT_EQ(version.out.rfind("zeph 2.31\n", 0), 0u) << v;
    EXPECT_NE(version.out.find("MIT licence"), std::string::npos) << v;
    EXPECT_EQ(version.err, "") << v;
  }
  ProgramRun bad = runZeph("--bogus");
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("unknown option --bogus"), std::string::npos) << bad.err;
  support::TempDir dir;
  std::string script = dir.file("bad.script");
  std::ofstream(script) << "wait\nfly away\n";
  ProgramRun badScript = runZeph("--input " + script);
  EXPECT_EQ(badScript.code, 2);
  EXPECT_NE(badScript.err.find(":2: unknown action 'fly'"), std::string::npos) << badScript.err;
}

TEST_F(Program, SnapshotAndScriptRunsEndWithTheProgram) {
  // Two directories keep the runs apart: `plain` serves as the working directory of the --headless
  // run, so a zeph.png found there must come from that run.
  support::TempDir files, plain("plain-run");
  const std::string shot = files.file("first.png"), later = files.file("later.png");
  ProgramRun r = runZeph("--snapshot " + shot + " 16031973");
  EXPECT_EQ(r.code, 0) << r.err;
  {
    const support::Image first(shot);
    EXPECT_TRUE(first.ok());
    EXPECT_GT(first.width(), 100);
  }

  std::string script = files.file("good.script");
  std::ofstream(script) << "resize 700 450\nsnapshot " << later << "\n";
  r = runZeph("--input " + script);
  EXPECT_EQ(r.code, 0) << r.err;
  {
    const support::Image resized(later);
    ASSERT_TRUE(resized.ok());
    // The picture has to be wider than the 700 the script asks for, not equal to it.
    EXPECT_GT(resized.width(), 700);
  }

  // --headless alone: the dialog goes to zeph.png where we are, and the path is said.
  r = runZeph("--headless", plain.path().string());
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("zeph.png"), std::string::npos) << r.err;
  int said = 0;  // lines of the program's own (a sanitizer may add its statistics)
  // Steps one past each hit so that the search moves on. The colon matters: the "zeph.png" in the
  // same message does not match "zeph:".
  for (std::size_t at = 0; (at = r.err.find("zeph:", at)) != std::string::npos; ++at) ++said;
  EXPECT_EQ(said, 1) << r.err;
  EXPECT_TRUE(support::Image(plain.file("zeph.png")).ok());

  // A step that cannot be done is said, and the run ends with code 2.
  std::ofstream(script) << "click 31999\n";
  r = runZeph("--input " + script);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("no visible control 31999"), std::string::npos) << r.err;
}

}  // namespace
