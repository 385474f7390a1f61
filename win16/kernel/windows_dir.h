// The Windows directory of the layer: where profile files without a
// directory of their own are looked for.
#pragma once

#include <string>

namespace win16::kernel {

// $WIN16_WINDIR when set and not empty, else $XDG_CONFIG_HOME when it is an
// absolute path, else ~/.config. No trailing slash (except for "/" itself).
std::string windowsDirectory();

// The file a profile name stands for: the name itself when it holds a
// directory part ('/'), else the name inside windowsDirectory().
std::string profilePath(const char* fileName);

}  // namespace win16::kernel
