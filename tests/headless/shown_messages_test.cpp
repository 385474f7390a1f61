// Messages on stderr never pass a control byte of user text to the
// terminal: arguments, the program's own name, file names and script lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "kernel/shown_text.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using win16::kernel::shownText;

// Only newlines and printable text (UTF-8 included) in what was said.
void ExpectNoControlBytes(const std::string& err) {
  for (unsigned char ch : err) EXPECT_TRUE(ch == '\n' || ch >= 0x20) << "byte " << int(ch) << " in: " << err;
  EXPECT_EQ(err.find("\xC2\x9B"), std::string::npos) << err;
}

TEST(ShownText, ReplacesControlsKeepsTextAndCuts) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},
      {"\x1b]0;pwn\a", "?]0;pwn?"},
      {"tab\there\x7f", "tab?here?"},
      {"\xC2\x9B"
       "31m",
       "?31m"},                                                  // the C1 CSI
      {"\xD0\x94\xD0\xB0\xC2\xA0", "\xD0\x94\xD0\xB0\xC2\xA0"},  // "Да" and a no-break space stay
      {std::string(10, 'x'), std::string(4, 'x') + "..."},
  };
  for (const Case& c : cases) EXPECT_EQ(shownText(c.in, c.in.size() == 10 ? 4 : 300), c.out) << c.in;
}

class ShownMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("ZEPH_EXE")) GTEST_SKIP() << "ZEPH_EXE names the program under ctest";
    temp_.emplace();
    dir_ = temp_->path();
  }
  void TearDown() override { temp_.reset(); }
  std::optional<support::TempDir> temp_;  // dir_ is its path
  fs::path dir_;
};

TEST_F(ShownMessages, ArgumentsProgramNameAndScriptErrorsAreShownEscaped) {
  // An unknown option that holds a terminal's title sequence.
  auto r = zeph_test::runProgram("\"$(printf -- '--x\\033]0;pwn\\007')\"");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("unknown option --x?]0;pwn?"), std::string::npos) << r.err;
  ExpectNoControlBytes(r.err);

  // The program started under a name with an escape in it.
  const std::string exe = std::getenv("ZEPH_EXE");
  const fs::path odd = dir_ / "z\033[2Jeph";
  fs::create_symlink(exe, odd);
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY '" + odd.string() + "' --bogus 2>" + (dir_ / "err").string();
  std::system(cmd.c_str());
  std::ifstream f(dir_ / "err");
  std::string err{std::istreambuf_iterator<char>(f), {}};
  EXPECT_NE(err.find("z?[2Jeph: unknown option --bogus"), std::string::npos) << err;
  ExpectNoControlBytes(err);

  // A step that fails at run time quotes its line and file name.
  std::ofstream(dir_ / "s.txt") << "wait\nsnapshot /no/such/a\x1b]0;pwn\a.png\n";
  r = zeph_test::runProgram("--input " + (dir_ / "s.txt").string());
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find(":2: snapshot /no/such/a?]0;pwn?.png: cannot write"), std::string::npos) << r.err;
  ExpectNoControlBytes(r.err);
}

}  // namespace
