// Where the Windows directory is, and that profile names without a folder
// are found there.
#include "kernel/windows_dir.h"

#include <string>

#include "support/temp_windir.h"
#include "win16/kernel.h"

namespace {

using win16::kernel::windowsDirectory;

TEST(WindowsDirectory, ChosenFromTheEnvironment) {
  // A null field unsets its variable and "" sets it empty; the cases expect the same fallback from
  // both.
  struct Case {
    const char* windir;
    const char* xdg;
    const char* home;
    const char* want;
  };
  // Trailing slashes are dropped, so "/w/dir//" gives "/w/dir", but a lone "/" must stay.
  const Case cases[] = {
      {"/w/dir", "/x/cfg", "/h", "/w/dir"},
      {"/w/dir//", nullptr, "/h", "/w/dir"},
      {"", "/x/cfg", "/h", "/x/cfg"},
      {nullptr, "/x/cfg/", "/h", "/x/cfg"},
      {nullptr, "relative/cfg", "/h", "/h/.config"},  // a relative XDG path is ignored
      {nullptr, "", "/h/", "/h/.config"},
      {nullptr, nullptr, "/home/u", "/home/u/.config"},
      {"/", nullptr, "/h", "/"},
  };
  for (const Case& c : cases) {
    ScopedEnv w("WIN16_WINDIR", c.windir);
    ScopedEnv x("XDG_CONFIG_HOME", c.xdg);
    ScopedEnv h("HOME", c.home);
    EXPECT_EQ(windowsDirectory(), c.want) << (c.windir ? c.windir : "(unset)") << " " << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(WindowsDirectory, ProfileNamesWithoutDirectoryLiveThere) {
  TempWindowsDir dir;
  // XDG_CONFIG_HOME names a folder that is not there, so the 9 below can only come through
  // WIN16_WINDIR.
  ScopedEnv x("XDG_CONFIG_HOME", "/nonexistent-xdg");
  dir.write("zeph.ini", "[BirthDate]\nDay=9\n");
  EXPECT_EQ(GetPrivateProfileInt("BirthDate", "Day", 1, "zeph.ini"), 9u);
  {
    // With no WIN16_WINDIR the XDG directory is used.
    ScopedEnv w("WIN16_WINDIR", nullptr);
    // Hides the outer value until the block ends, when x2's destructor puts it back.
    ScopedEnv x2("XDG_CONFIG_HOME", dir.path().c_str());
    EXPECT_EQ(GetPrivateProfileInt("BirthDate", "Day", 1, "zeph.ini"), 9u);
  }
  {
    ScopedEnv w("WIN16_WINDIR", nullptr);
    ScopedEnv x2("XDG_CONFIG_HOME", nullptr);
    ScopedEnv h("HOME", dir.path().c_str());
    // An ofstream creates no folders, so .config must exist before the write.
    std::filesystem::create_directory(dir.file(".config"));
    dir.write(".config/zeph.ini", "[BirthDate]\nDay=10\n");
    // The file with Day=9 still lies in HOME itself: 10 shows that .config was read, and 1 would
    // mean no file was found.
    EXPECT_EQ(GetPrivateProfileInt("BirthDate", "Day", 1, "zeph.ini"), 10u);
  }
}

}  // namespace
