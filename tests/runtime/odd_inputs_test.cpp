// Inputs that are not what they should be: an input script that is a FIFO,
// a device, a folder or too large, and a trace file that cannot take what
// is written to it. None of them hangs or ends the program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class OddInputs : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("ZEPH_EXE")) GTEST_SKIP() << "ZEPH_EXE names the program under ctest";
    temp_.emplace();
    dir_ = temp_->path();
    std::ofstream(at("wait.txt")) << "wait\nclick 204\n";
  }
  void TearDown() override { temp_.reset(); }
  std::string at(const std::string& name) const { return (dir_ / name).string(); }
  std::optional<support::TempDir> temp_;  // dir_ is its path
  fs::path dir_;
};

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
  return n;
}

TEST_F(OddInputs, AScriptThatIsNotASmallRegularFileIsTheScriptError) {
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);
  fs::create_directory(at("folder"));
  {
    std::ofstream big(at("big.txt"), std::ios::binary);
    big << std::string(std::size_t{16} * 1024 * 1024, '#') << "\n";
  }
  struct Case {
    std::string path, reason;
  } cases[] = {
      {at("fifo"), "not a regular file"},  // a FIFO with no writer must not hang
      {"/dev/zero", "not a regular file"},   {at("folder"), "a folder, not a file"},
      {at("big.txt"), "larger than 16 MiB"}, {at("missing.txt"), "no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto r = zeph_test::runProgram("--input " + c.path, "", "", 20);
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find("cannot read " + c.path + ": " + c.reason), std::string::npos) << r.err;
  }
}

TEST_F(OddInputs, ATraceThatCannotBeWrittenIsSaidOnceAndChangesNothing) {
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);
  // A FIFO that nobody reads: the program must not wait for a reader.
  auto r = zeph_test::runProgram("--input " + at("wait.txt"), "", "WIN16_TRACE=" + at("fifo"), 20);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(count(r.err, "cannot open the trace file " + at("fifo") + ": a pipe with no reader"), 1u) << r.err;

  r = zeph_test::runProgram("--input " + at("wait.txt"), "", "WIN16_TRACE=/dev/full", 20);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(count(r.err, "cannot write the trace file /dev/full: No space left on device; tracing stops"), 1u) << r.err;
  EXPECT_EQ(count(r.err, "trace file"), 1u) << r.err;
}

TEST_F(OddInputs, APipeClosedByItsReaderDoesNotEndTheProgram) {
  const char* exe = std::getenv("ZEPH_EXE");
  // The trace goes to stdout, a pipe whose reader leaves after 100 bytes.
  const std::string cmd =
      "bash -c 'set -o pipefail; env -u DISPLAY -u WAYLAND_DISPLAY WIN16_TRACE=/dev/stdout timeout -s "
      "KILL 20 " +
      std::string(exe) + " --input " + at("wait.txt") + " 2>" + at("err.txt") + " | head -c 100 >/dev/null'";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream f(at("err.txt"));
  std::string err{std::istreambuf_iterator<char>(f), {}};
  EXPECT_EQ(count(err, "Broken pipe; tracing stops"), 1u) << err;
}

}  // namespace
