// A sanity check of .ico and .cur files: the 6-byte header (reserved 0,
// type 1 for icons or 2 for cursors, image count) and 16-byte directory
// entries whose images lie inside the file.
#include "script.h"

namespace rc {

std::string checkIconFile(const std::vector<std::uint8_t>& d, int wantedType) {
  auto word = [&](std::size_t at) { return static_cast<unsigned>(d[at] | (d[at + 1] << 8)); };
  auto dword = [&](std::size_t at) {
    return static_cast<std::size_t>(word(at)) | (static_cast<std::size_t>(word(at + 2)) << 16);
  };
  if (d.size() < 6) return "too short for an icon or cursor file";
  if (word(0) != 0 || word(2) != static_cast<unsigned>(wantedType)) {
    return wantedType == 1 ? "not an icon file (.ico)" : "not a cursor file (.cur)";
  }
  unsigned count = word(4);
  if (count == 0) return "holds no image";
  if (d.size() < 6 + 16u * count) return "its directory runs past the end of the file";
  for (unsigned i = 0; i < count; ++i) {
    std::size_t e = 6 + 16u * i;
    std::size_t size = dword(e + 8), offset = dword(e + 12);
    if (size == 0 || offset > d.size() || size > d.size() - offset) return "an image lies outside the file";
  }
  return {};
}

}  // namespace rc
