// GetPrivateProfileInt on real files in a temporary Windows directory.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/temp_windir.h"
#include "win16/kernel.h"

namespace {

using namespace std::string_literals;

class Profile : public testing::Test {
 protected:
  static UINT read(const char* section, const char* key, INT16 def = 42, const char* file = "zeph.ini") {
    return GetPrivateProfileInt(section, key, def, file);
  }
  TempWindowsDir dir_;
};

TEST_F(Profile, FindsKeysWhateverTheirCaseAndBlanks) {
  dir_.write("zeph.ini",
             "Day=99\n"  // before any section: belongs to none
             "; a comment\n"
             "[Other]\n"
             "Day=1\n"
             "  [  birthdate  ]  \r\n"
             "\tdAY  =  7\r\n"
             "Month=\t+11 ; November\r\n"
             "noequals\n"
             "[BirthDate]\n"
             "Year=1980\n");
  EXPECT_EQ(read("BirthDate", "Day"), 7u);
  EXPECT_EQ(read("BIRTHDATE", "month"), 11u);
  EXPECT_EQ(read("BirthDate", "Year"), 1980u);  // a section may come back later
  EXPECT_EQ(read(" BirthDate ", " Day "), 7u);
  EXPECT_EQ(read("Other", "Day"), 1u);
  EXPECT_EQ(read("BirthDate", "noequals"), 42u);
  EXPECT_EQ(read("BirthDate", "Dayx"), 42u);
  EXPECT_EQ(read("Birth", "Day"), 42u);
}

TEST_F(Profile, MissingFileSectionOrKeyGivesTheDefault) {
  EXPECT_EQ(read("BirthDate", "Day", 16), 16u);
  EXPECT_EQ(read("BirthDate", "Day", -1), 0xFFFFu);  // the default comes back as the UINT it is
  dir_.write("zeph.ini", "[Else]\nDay=3\n");
  EXPECT_EQ(read("BirthDate", "Day", 1973), 1973u);
  dir_.write("zeph.ini", "[BirthDate]\nMonth=3\n");
  EXPECT_EQ(read("BirthDate", "Day", 5), 5u);
  dir_.write("zeph.ini", "");
  EXPECT_EQ(read("BirthDate", "Day", 5), 5u);
  EXPECT_EQ(GetPrivateProfileInt(nullptr, "Day", 5, "zeph.ini"), 5u);
  EXPECT_EQ(GetPrivateProfileInt("BirthDate", nullptr, 5, "zeph.ini"), 5u);
  EXPECT_EQ(GetPrivateProfileInt("BirthDate", "Day", 5, nullptr), 5u);
  EXPECT_EQ(GetPrivateProfileInt("BirthDate", "Day", 5, ""), 5u);
}

// The value is read as Windows documents it: the leading integer as a
// 16-bit number, negative values in two's complement, and beyond 16 bits
// the low 16 bits.
TEST_F(Profile, ValuesAsWindowsReadsThem) {
  struct Case {
    const char* text;
    UINT value;
  };
  const Case cases[] = {
      {"102abc", 102},
      {"", 0},
      {"abc", 0},
      {"  +12", 12},
      {"\t 8", 8},
      {"-5", 65531},
      {"-0", 0},
      {"+", 0},
      {"- 5", 0},
      {"0012", 12},
      {"1 2", 1},
      {"65535", 65535},
      {"65536", 0},
      {"70000", 4464},
      {"123456789012", 6676},
      {"4294967297", 1},
      {"1973\x01", 1973},
      {"3.5", 3},
      {"0x10", 0},
      {"--1", 0},
  };
  for (const Case& c : cases) {
    dir_.write("zeph.ini", "[BirthDate]\nDay="s + c.text + "\n");
    EXPECT_EQ(read("BirthDate", "Day"), c.value) << '"' << c.text << '"';
  }
}

TEST_F(Profile, LineEndsAndMarks) {
  dir_.write("zeph.ini", "\xEF\xBB\xBF[BirthDate]\r\nDay=4");  // editor's mark, no final line end
  EXPECT_EQ(read("BirthDate", "Day"), 4u);
  dir_.write("zeph.ini", "[BirthDate]\nDay=5\r\r\n");
  EXPECT_EQ(read("BirthDate", "Day"), 5u);
}

TEST_F(Profile, BinaryGarbageAndNulBytes) {
  std::string garbage;
  std::uint32_t lcg = 99;
  for (int i = 0; i < 200000; ++i) {
    lcg = lcg * 1664525u + 1013904223u;
    garbage.push_back(static_cast<char>(lcg >> 24));
  }
  dir_.write("zeph.ini", garbage);
  EXPECT_EQ(read("BirthDate", "Day"), 42u);
  dir_.write("zeph.ini", garbage + "\n[BirthDate]\nDay=21\n" + garbage);
  EXPECT_EQ(read("BirthDate", "Day"), 21u);
  // A NUL byte is a byte like any other: it ends a number, and a name with
  // one inside is another name.
  dir_.write("zeph.ini",
             "[BirthDate]\nDay=1\0"
             "2\nMo\0nth=6\nYear=19\0\n"s);
  EXPECT_EQ(read("BirthDate", "Day"), 1u);
  EXPECT_EQ(read("BirthDate", "Month"), 42u);
  EXPECT_EQ(read("BirthDate", "Year"), 19u);
  dir_.write("zeph.ini", "[Birth\0Date]\nDay=1\n"s);
  EXPECT_EQ(read("BirthDate", "Day"), 42u);
}

TEST_F(Profile, LongLinesAreCutNotMerged) {
  const std::string mega(1 << 20, 'x');
  dir_.write("zeph.ini", "[BirthDate]\n" + mega + "\nDay=8\n;" + mega + "Month=9\nYear=" + mega + "\n");
  EXPECT_EQ(read("BirthDate", "Day"), 8u);
  EXPECT_EQ(read("BirthDate", "Month"), 42u);  // inside a comment line, however far along
  EXPECT_EQ(read("BirthDate", "Year"), 0u);
  dir_.write("zeph.ini", "[BirthDate]\nDay=" + std::string(1 << 20, '7') + "\n");
  EXPECT_LE(read("BirthDate", "Day"), 0xFFFFu);  // defined, whatever the digits give
  dir_.write("zeph.ini", "[" + mega + "]\nDay=3\n[BirthDate]\nDay=2\n");
  EXPECT_EQ(read("BirthDate", "Day"), 2u);
}

// A file of 100 MB (sparse, so it costs no disk) is streamed, not loaded:
// the key at its end is still found.
TEST_F(Profile, HugeFileIsStreamed) {
  const std::string path = dir_.file("zeph.ini");
  {
    std::ofstream out(path, std::ios::binary);
    out << "[BirthDate]\n";
  }
  std::filesystem::resize_file(path, 100u << 20);
  {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << "\n[BirthDate]\nYear=2001\n";
  }
  EXPECT_EQ(read("BirthDate", "Year"), 2001u);
  EXPECT_EQ(read("BirthDate", "Day"), 42u);
}

TEST_F(Profile, ThingsThatAreNoReadableFile) {
  // A directory in the file's place.
  std::filesystem::create_directory(dir_.file("zeph.ini"));
  EXPECT_EQ(read("BirthDate", "Day"), 42u);
  // A FIFO with no writer: must not hang.
  ASSERT_EQ(mkfifo(dir_.file("fifo.ini").c_str(), 0600), 0);
  EXPECT_EQ(read("BirthDate", "Day", 42, "fifo.ini"), 42u);
  // A dangling link and a file whose reads fail (this process's memory file
  // gives EIO at offset 0, even to root).
  std::filesystem::create_symlink(dir_.file("nowhere"), dir_.file("link.ini"));
  EXPECT_EQ(read("BirthDate", "Day", 42, "link.ini"), 42u);
  EXPECT_EQ(read("BirthDate", "Day", 42, "/proc/self/mem"), 42u);
  // A device is not read either.
  EXPECT_EQ(read("BirthDate", "Day", 42, "/dev/zero"), 42u);
}

TEST_F(Profile, FileWithoutReadPermission) {
  dir_.write("zeph.ini", "[BirthDate]\nDay=3\n");
  chmod(dir_.file("zeph.ini").c_str(), 0);
  if (access(dir_.file("zeph.ini").c_str(), R_OK) == 0)
    GTEST_SKIP() << "running as root: permissions do not stop reads (EIO case covered by /proc/self/mem)";
  EXPECT_EQ(read("BirthDate", "Day"), 42u);
}

TEST_F(Profile, PathsWithADirectoryAreTakenAsTheyAre) {
  dir_.write("elsewhere.ini", "[BirthDate]\nDay=12\n");
  const std::string full = dir_.file("elsewhere.ini");
  ScopedEnv other("WIN16_WINDIR", "/nonexistent-windir");
  EXPECT_EQ(read("BirthDate", "Day", 1, full.c_str()), 12u);
  EXPECT_EQ(read("BirthDate", "Day", 1, "elsewhere.ini"), 1u);
}

TEST_F(Profile, TheFileIsOnlyRead) {
  const std::string text = "[BirthDate]\nDay=3\n";
  dir_.write("zeph.ini", text);
  chmod(dir_.file("zeph.ini").c_str(), 0444);
  const auto before = std::filesystem::last_write_time(dir_.file("zeph.ini"));
  EXPECT_EQ(read("BirthDate", "Day"), 3u);
  EXPECT_EQ(read("BirthDate", "Month"), 42u);
  EXPECT_EQ(std::filesystem::last_write_time(dir_.file("zeph.ini")), before);
  EXPECT_EQ(std::filesystem::file_size(dir_.file("zeph.ini")), text.size());
}

}  // namespace
