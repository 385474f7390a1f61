// Whole files read back by tests.
#pragma once

#include <filesystem>
#include <string>

namespace support {

// Every byte of the file; empty when it is missing or cannot be read.
std::string readFile(const std::filesystem::path& path);

}  // namespace support
