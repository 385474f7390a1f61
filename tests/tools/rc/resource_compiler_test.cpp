// The resource compiler run as the build runs it: scripts with the syntax
// it takes turn into the expected templates and files; faulty scripts stop
// it with FILE:LINE and a non-zero exit.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "user/dialogs/dialog_manager.h"
#include "win16.h"

namespace {

namespace fs = std::filesystem;

struct RcRun {
  int exitCode;
  std::string output;  // stderr and stdout
  std::string cpp;     // the generated file, when there is one
};

// Each test puts its input files in a scratch folder, runs the built win16rc on a script there
// through a shell, and judges it by its exit code, its messages and the file it generates.
class Compiler : public ::testing::Test {
 protected:
  // A folder of the test's own: another run of these tests may be going on beside this one.
  void SetUp() override { dir = scratch.path(); }
  // The stream is a temporary, so the file is flushed and closed when the statement ends, before
  // the compiler is started on it.
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  RcRun compile(const std::string& script) {
    write("test.rc", script);
    const fs::path out = dir / "out.cpp";
    // A test may compile many scripts in turn. Without this, a failed run would read back the
    // output of an earlier one.
    fs::remove(out);
    // A compiler that hangs is killed after 20 seconds and gives a non-zero status. popen reads
    // only standard output, so 2>&1 brings the error messages in too.
    const std::string cmd = "timeout -s KILL 20 " + std::string(ZEPH_BINARY_DIR) + "/win16/win16rc " +
                            (dir / "test.rc").string() + " " + out.string() + " 2>&1";
    RcRun r{};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf;
    while (std::fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    const int status = pclose(p);
    // -1 stands for an end by signal; no real exit code is negative.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // When the compiler wrote no file, the stream does not open and yields nothing, which leaves
    // cpp empty.
    std::ifstream in(out, std::ios::binary);
    r.cpp.assign(std::istreambuf_iterator<char>(in), {});
    return r;
  }
  // The bytes of the n-th array in the generated code.
  static std::vector<std::uint8_t> arrayBytes(const std::string& cpp, int n) {
    std::size_t at = 0;
    // Counts from 0. Each round leaves the position just past the 6 characters of an opening, so
    // the next search finds the following array: n = 1 takes two rounds. With too few arrays the
    // result is empty.
    for (int i = 0; i <= n; ++i) {
      at = cpp.find("[] = {", at);
      if (at == std::string::npos) return {};
      at += 6;
    }
    const std::size_t end = cpp.find("};", at);
    std::vector<std::uint8_t> out;
    const std::string body = cpp.substr(at, end - at);
    // Matches bytes written as two lower-case digits: "0x1f" gives 31. The generated code has to
    // keep that spelling, as a capital digit would make the byte drop out of the result.
    std::regex hex("0x([0-9a-f]{2})");
    for (std::sregex_iterator it(body.begin(), body.end(), hex), e; it != e; ++it) {
      out.push_back(static_cast<std::uint8_t>(std::stoi((*it)[1], nullptr, 16)));
    }
    return out;
  }
  // Owns the folder and removes it when the fixture is destroyed, after the test body; dir is only
  // a copy of its path.
  support::TempDir scratch{"rc"};
  fs::path dir;
};

// A minimal .ico: header, one directory entry, and the image bytes it names.
std::string tinyIconFile(int type) {
  // The type is the low byte of a 16-bit little-endian field, 1 for an icon and 2 for a cursor;
  // the last two bytes give one directory entry.
  std::string f = {0, 0, static_cast<char>(type), 0, 1, 0};
  std::string entry(16, '\0');
  entry[0] = 1;
  entry[1] = 1;
  entry[8] = 4;    // size
  // The 6 header bytes and the 16 of the entry put "ABCD" at offset 22, and its 4 bytes agree with
  // the size above.
  entry[12] = 22;  // offset
  return f + entry + "ABCD";
}

TEST_F(Compiler, TakesTheSyntaxOfAResourceScript) {
  // The compiler runs in the tests' working directory, not in this folder, so the bare names in
  // the script must be found beside test.rc.
  write("a.ico", tinyIconFile(1));
  write("c.cur", tinyIconFile(2));
  const RcRun r = compile(
      "/* a block\n comment */\n"
      "#include \"ignored.h\"\n"
      "TEST DIALOG 1, 2, 0x30, 40  // trailing comment\n"
      "STYLE WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE\n"
      "CAPTION \"Say \"\"hi\"\"\\t\\x41\\101\"\n"
      "FONT 8, \"MS Sans Serif\"\n"
      "{\n"
      "  DEFPUSHBUTTON \"OK\", IDOK, 10, 20, 30, 14\n"
      "  PUSHBUTTON \"Cancel\", IDCANCEL, 50, 20, 30, 14, WS_GROUP\n"
      "  EDITTEXT 100, 1, 2, 3, 4, ES_LEFT | NOT WS_TABSTOP\n"
      "  LTEXT \"\\xC4\\xE0\", -1, 5, 6, 7, 8\n"
      "  GROUPBOX \"G\", 101, 0, 0, 9, 9\n"
      "  ICON \"logo\", 102, 3, 4\n"
      "  CONTROL \"x\", 103, \"MyClass\", 0x0F, 1, 1, 2, 2\n"
      "  CONTROL \"y\", 104, STATIC, SS_BLACKFRAME | 0x100, 1, 1, 2, 2\n"
      "}\n"
      "icon1 ICON DISCARDABLE \"a.ico\"\n"
      "2000 CURSOR \"c.cur\"\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.cpp.find("win16::res::add(RT_DIALOG, \"TEST\""), std::string::npos);
  EXPECT_NE(r.cpp.find("win16::res::add(RT_GROUP_ICON, \"icon1\""), std::string::npos);
  EXPECT_NE(r.cpp.find("win16::res::add(RT_GROUP_CURSOR, MAKEINTRESOURCE(2000)"), std::string::npos);
  const std::string icon = tinyIconFile(1);
  // Arrays follow the order of the script: 0 is the dialog template, 1 the icon.
  EXPECT_EQ(arrayBytes(r.cpp, 1), std::vector<std::uint8_t>(icon.begin(), icon.end())) << "the whole file";

  auto t = win16::dialog::parseTemplate(arrayBytes(r.cpp, 0));
  ASSERT_TRUE(t);
  // The script's STYLE has no DS_SETFONT; the FONT statement brings it in.
  EXPECT_EQ(t->style, WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE | DS_SETFONT);
  EXPECT_EQ(t->cx, 0x30);
  // A doubled quote stands for one, \t is a tab, and \x41 and octal \101 are both 65, the letter
  // A.
  EXPECT_EQ(t->caption, "Say \"hi\"\tAA");
  EXPECT_EQ(t->face, "MS Sans Serif");
  ASSERT_EQ(t->items.size(), 8u);
  // No control in the script asks for these two styles, yet each one must get them.
  const DWORD child = WS_CHILD | WS_VISIBLE;
  // Styles in a statement add to its defaults: PUSHBUTTON keeps its tab stop beside WS_GROUP. NOT
  // takes a default away, so EDITTEXT is left with its border alone. CONTROL gets no default
  // beyond the child styles, and its class may be quoted or a bare word such as STATIC.
  struct Want {
    const char* cls;
    INT16 id;
    DWORD style;
    const char* text;
  } want[] = {
      {"BUTTON", IDOK, child | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK"},
      {"BUTTON", IDCANCEL, child | WS_TABSTOP | WS_GROUP, "Cancel"},
      {"EDIT", 100, child | WS_BORDER, ""},
      {"STATIC", -1, child | WS_GROUP | SS_LEFT, "\xC4\xE0"},
      {"BUTTON", 101, child | BS_GROUPBOX, "G"},
      {"STATIC", 102, child | SS_ICON, "logo"},
      {"MyClass", 103, child | 0x0F, "x"},
      {"STATIC", 104, child | SS_BLACKFRAME | 0x100, "y"},
  };
  for (std::size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t->items[i].className, want[i].cls);
    // Compared as signed 16 bits, so that the -1 of LTEXT matches an id held as 0xFFFF.
    EXPECT_EQ(static_cast<INT16>(t->items[i].id), want[i].id);
    EXPECT_EQ(t->items[i].style, want[i].style);
    EXPECT_EQ(t->items[i].text, want[i].text);
  }
  EXPECT_EQ(t->items[0].x, 10);
  EXPECT_EQ(t->items[0].cy, 14);
}

// A script, the line counted from 1 that the error must name, and a part of its message.
struct Fault {
  const char* script;
  int line;
  const char* message;
};

TEST_F(Compiler, FaultsStopItWithFileAndLine) {
  // This file exists, so the rows that use it get past opening and fail on the content, unlike
  // missing.ico.
  write("text.ico", "this is no icon");
  const Fault faults[] = {
      {"D DIALOG 0, 0, 10, 10\nSTYLE WS_POPUP | WS_NOSUCH\nBEGIN\nEND\n", 2, "unknown name 'WS_NOSUCH'"},
      {"D DIALOG 0, 0, 10\nBEGIN\nEND\n", 2, "expected ','"},
      {"D DIALOG 0, 0, 10, 10\nCAPTION \"open\nBEGIN\nEND\n", 2, "newline in string"},
      {"D DIALOG 0, 0, 10, 10\nBEGIN\n  SLIDER \"x\", 1, 0, 0, 1, 1\nEND\n", 3, "unknown control statement"},
      {"D DIALOG 0, 0, 10, 10\nBEGIN\n  CONTROL \"x\", 1, \"BUTTON\", 0, 0, 0, 1\nEND\n", 4, "expected ','"},
      {"D DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"x\", 1, 0, 0, 1, 1\n", 4, "missing END"},
      {"I ICON \"missing.ico\"\n", 1, "cannot open"},
      {"\n\nI ICON \"text.ico\"\n", 3, "not an icon file"},
      {"C CURSOR \"text.ico\"\n", 1, "not a cursor file"},
      {"M MENU\nBEGIN\nEND\n", 1, "unsupported resource type 'MENU'"},
      {"/* never closed\nD DIALOG 0, 0, 1, 1\n", 1, "unterminated comment"},
      {"D DIALOG 0, 0, 10, 10\nCAPTION \"bad \\q escape\"\nBEGIN\nEND\n", 2, "unknown escape"},
      {"D DIALOG 0, 0, 10, 99999\nBEGIN\nEND\n", 1, "out of 16-bit range"},
      {"D DIALOG 0, 0, 10, 10 @\n", 1, "unexpected character"},
      // What the layer's template reader would refuse or misread.
      {"I DIALOG 2,5,8,1\nBEGIN CONTROL \"\",0,\"\",0,4,5,5,0\nEND\n", 2, "empty class name"},
      {"I DIALOG 2,5,8,1\nBEGIN\nCONTROL \"\",0,\"\xC0x\",0,4,5,5,0\nEND\n", 3, "must not start with a byte of 0x80"},
      {"I DIALOG 2,5,8,1\nCAPTION \"a\\0b\"\nBEGIN\nEND\n", 2, "the caption holds a NUL byte"},
      {"I DIALOG 2,5,8,1\nBEGIN\n LTEXT \"a\\0b\", 1, 0, 0, 1, 1\nEND\n", 3, "the control's text holds a NUL byte"},
      {"I DIALOG 2,5,8,1\nBEGIN\n LTEXT \"\\xFFx\", 1, 0, 0, 1, 1\nEND\n", 3, "must not start with the byte 0xFF"},
      {"I DIALOG 2,5,8,1\nBEGIN\n LTEXT 70000, 1, 0, 0, 1, 1\nEND\n", 3, "out of 16-bit range"},
      {"I DIALOG 2,5,8,1\nFONT 8, \"A\\0\"\nBEGIN\nEND\n", 2, "face name holds a NUL byte"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.script);
    const RcRun r = compile(f.script);
    // Exactly 1, so that a crash, a kill by the timeout or a compiler that could not be started
    // does not pass for a reported fault.
    EXPECT_EQ(r.exitCode, 1);
    const std::string where = (dir / "test.rc").string() + ":" + std::to_string(f.line) + ": error: ";
    EXPECT_NE(r.output.find(where), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(f.message), std::string::npos) << r.output;
    EXPECT_TRUE(r.cpp.empty()) << "no output file after an error";
  }
}

// An icon or cursor "file" that is none: an error with the line, never a
// crash, a hang or a read without end.
TEST_F(Compiler, IconFilesThatAreNotRegularFilesAreErrors) {
  fs::create_directory(dir / "somedir");
  // Opening a FIFO that has no writer blocks, and /dev/zero never ends, so the compiler must look
  // at the kind of file before it reads.
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
  const Fault faults[] = {
      {"\nx ICON \"\"\n", 2, "empty file name"},
      {"x ICON \"somedir\"\n", 1, "somedir: a folder, not a file"},
      {"x ICON \"/dev/zero\"\n", 1, "/dev/zero: not a regular file"},
      {"x CURSOR \"fifo\"\n", 1, "fifo: not a regular file"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.script);
    const RcRun r = compile(f.script);
    EXPECT_EQ(r.exitCode, 1);
    const std::string where = (dir / "test.rc").string() + ":" + std::to_string(f.line) + ": error: ";
    EXPECT_NE(r.output.find(where), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(f.message), std::string::npos) << r.output;
  }
}

TEST_F(Compiler, BadCommandLineAndUnreadableInput) {
  const std::string exe = std::string(ZEPH_BINARY_DIR) + "/win16/win16rc";
  // A wrong command line has a code of its own, 2, apart from the 1 of an input that fails.
  EXPECT_EQ(WEXITSTATUS(std::system((exe + " >/dev/null 2>&1").c_str())), 2);
  EXPECT_EQ(WEXITSTATUS(std::system((exe + " /no/such.rc " + (dir / "o.cpp").string() + " 2>/dev/null").c_str())), 1);
  // An unreadable script must not leave an output file behind.
  EXPECT_FALSE(fs::exists(dir / "o.cpp"));
}

}  // namespace
