// The Windows directory and the place of profile files.
#include "kernel/windows_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace win16::kernel {
namespace {

// An unset variable and an empty one both come back as "", so callers need only test empty().
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string homeDirectory() {
  std::string home = env("HOME");
  if (!home.empty()) return home;
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* found = nullptr;
  // found->pw_dir points into buf, so it is copied into the returned string before buf goes; a
  // failed lookup or no entry falls through to "/".
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir) return found->pw_dir;
  return "/";
}

// Stopping at one character keeps the root: "/a//" becomes "/a", "//" becomes "/".
std::string withoutTrailingSlashes(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

}  // namespace

std::string windowsDirectory() {
  std::string dir = env("WIN16_WINDIR");
  if (dir.empty()) {
    dir = env("XDG_CONFIG_HOME");
    if (dir.empty() || dir.front() != '/') dir = withoutTrailingSlashes(homeDirectory()) + "/.config";
  }
  return withoutTrailingSlashes(dir);
}

std::string profilePath(const char* fileName) {
  // fileName must not be null, as strchr reads it at once.
  if (std::strchr(fileName, '/')) return fileName;
  std::string dir = windowsDirectory();
  if (dir != "/") dir += '/';
  return dir + fileName;
}

}  // namespace win16::kernel
