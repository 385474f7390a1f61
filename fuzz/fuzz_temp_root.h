// The fuzz targets' scratch Windows directory: one folder per process, on
// memory-backed /dev/shm when there is one (so that writing a file per input
// stays cheap), named by WIN16_WINDIR and removed when the process ends.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::filesystem::path FuzzTempRoot() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

// Makes the folder (once), names it in WIN16_WINDIR and gives its path.
inline const std::string& FuzzWindowsDir(const char* name) {
  static std::string dir = [name] {
    std::string tmpl = (FuzzTempRoot() / (std::string("zeph-fuzz-") + name + "-XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) std::abort();
    return tmpl;
  }();
  static const bool cleaned = [] {
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    });
    return true;
  }();
  (void)cleaned;
  setenv("WIN16_WINDIR", dir.c_str(), 1);
  return dir;
}
