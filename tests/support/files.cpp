/*
 * Reads a whole file through stream-buffer iterators in binary mode, so whitespace and line ends
 * arrive unchanged.
 */
#include "support/files.h"

#include <fstream>
#include <iterator>

namespace support {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace support
