// Reading a small input file (an input script, a resource) whole, safely:
// only a regular file is read, never a FIFO, a device or a folder, and never
// more than a stated limit, so an odd path neither hangs nor exhausts memory.
#pragma once

#include <cstddef>
#include <string>

namespace win16::kernel {

// Reads the regular file at `path` into `bytes`. False with the reason in
// English ("not a regular file", "larger than 16 MiB", "no such file") when
// the file cannot be opened, is not a regular file, holds more than `limit`
// bytes or fails to read.
bool readRegularFile(const std::string& path, std::size_t limit, std::string* bytes, std::string* why);

}  // namespace win16::kernel
