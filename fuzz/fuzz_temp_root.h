// Where the fuzz targets keep their scratch Windows directory: memory-backed
// /dev/shm when there is one, so that writing a file per input stays cheap.
#pragma once

#include <filesystem>

inline std::filesystem::path FuzzTempRoot() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}
