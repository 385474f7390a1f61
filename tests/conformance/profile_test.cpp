// The private profile: GetPrivateProfileInt on real files.
//
// Sources: the Windows 3.1 SDK reference (GetPrivateProfileInt: the integer
// at the start of the key's value, the default when the file, the section
// or the key is missing; section and key names in any case; a file name
// without a path is looked for in the Windows directory) and the
// expectations of Wine's kernel32 profile tests (lines ending in CR alone;
// a negative value read as the 16-bit number a 16-bit caller receives)
// as expected values only.
//
// Win32-only behaviour is left as Win16 has it: the layer gives no section
// or key listing (GetPrivateProfileString with a null section or key, or
// GetPrivateProfileSection of NT), and reads nothing from the registry.
#include <string>

#include "support/temp_windir.h"
#include "win16/kernel.h"

namespace {

using namespace std::string_literals;

class ProfileConformance : public testing::Test {
 protected:
  UINT dayOf(const std::string& contents, INT16 def = 42) {
    dir_.write("conf.ini", contents);
    return GetPrivateProfileInt("BirthDate", "Day", def, "conf.ini");
  }
  TempWindowsDir dir_;
};

TEST_F(ProfileConformance, ValuesAndLineEnds) {
  struct Case {
    const char* name;
    std::string contents;
    UINT want;
  };
  const Case cases[] = {
      {"lines ending in LF", "[BirthDate]\nDay=7\n", 7},
      {"lines ending in CR LF", "[BirthDate]\r\nDay=7\r\n", 7},
      {"lines ending in CR alone", "[BirthDate]\rMonth=2\rDay=7\r", 7},
      {"CR alone, the key on the last line", "[Other]\rDay=1\r[BirthDate]\rDay=8", 8},
      {"a negative value as a 16-bit number", "[BirthDate]\nDay=-5\n", 65531},
      {"beyond 16 bits, the low 16 bits", "[BirthDate]\nDay=70000\n", 4464},
      {"leading digits only", "[BirthDate]\nDay=12abc\n", 12},
      {"no digits", "[BirthDate]\nDay=abc\n", 0},
      {"names in any case, blanks around", "[ birthdate ]\n  DAY  =  9\n", 9},
      {"a missing key gives the default", "[BirthDate]\nMonth=3\n", 42},
      {"a missing section gives the default", "[Other]\nDay=3\n", 42},
  };
  for (const Case& c : cases) EXPECT_EQ(dayOf(c.contents), c.want) << c.name;
  EXPECT_EQ(GetPrivateProfileInt("BirthDate", "Day", -1, "missing.ini"), 65535u) << "a missing file: the default";
}

}  // namespace
