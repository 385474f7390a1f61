// Messages on stderr never pass a control byte of user text to the
// terminal: arguments, the program's own name, file names and script lines.
#include "kernel/shown_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using win16::kernel::shownText;

// Only newlines and printable text (UTF-8 included) in what was said.
void ExpectNoControlBytes(const std::string& err) {
  for (unsigned char ch : err) EXPECT_TRUE(ch == '\n' || ch >= 0x20) << "byte " << int(ch) << " in: " << err;
  EXPECT_EQ(err.find("\xC2\x9B"), std::string::npos) << err;
  EXPECT_EQ(err.find('\x9B'), std::string::npos) << err;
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
      // Bytes 0x80 to 0x9F outside a UTF-8 character are 8-bit C1 controls
      // (0x9B is CSI); inside one they are part of the character.
      {"a\x9B"
       "2Jb\x80",
       "a?2Jb?"},
      {"\xE2\x80\x9B\xF0\x9F\x98\x80", "\xE2\x80\x9B\xF0\x9F\x98\x80"},  // U+201B and an emoji stay
      {"\xE2\x80", "\xE2?"},                                             // a character cut short
      {"\xC0\x9B\xED\xA0\x80", "\xC0?\xED\xA0?"},                        // an overlong form, a surrogate
      {"\xE9t\xE9", "\xE9t\xE9"},                                        // Latin-1 letters stay as they were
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

TEST_F(ShownMessages, TheDisplayNameAndTheExecutablesFolderAreShownEscaped) {
  // The display's name, in the message that it cannot be opened.
  auto r = zeph_test::runProgram("16031973", "", "DISPLAY=\"$(printf '\\033]0;owned\\007\\033[2J\\233:5')\"");
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find("cannot open display ?]0;owned??[2J?:5"), std::string::npos) << r.err;
  ExpectNoControlBytes(r.err);

  // The folder of the executable, in the message that the display module is not there.
  const fs::path odd = dir_ / "bin\033]0;owned\007";
  fs::create_directories(odd);
  fs::copy_file(std::getenv("ZEPH_EXE"), odd / "zeph");
  fs::permissions(odd / "zeph", fs::perms::owner_all);
  const std::string cmd = "env -u WAYLAND_DISPLAY DISPLAY=:4093 '" + (odd / "zeph").string() + "' 2>'" +
                          (dir_ / "err").string() + "' </dev/null";
  const int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  std::ifstream f(dir_ / "err");
  const std::string err{std::istreambuf_iterator<char>(f), {}};
  EXPECT_NE(err.find("bin?]0;owned?"), std::string::npos) << err;
  ExpectNoControlBytes(err);
}

}  // namespace
