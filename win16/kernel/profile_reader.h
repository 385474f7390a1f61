// Looks up one key of a private profile file, reading the file as a stream
// of lines so that memory stays bounded whatever the file holds.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace win16::kernel {

// Bytes of a line that are kept; the rest of a longer line is skipped.
inline constexpr std::size_t kProfileLineCap = 4096;

// The text after '=' of the first line in a section named `section` whose
// key is `key` (both matched without regard to ASCII case, blanks around
// names ignored). Nothing when the path is no readable regular file, or the
// section or key is missing.
std::optional<std::string> findProfileValue(const std::string& path, const char* section, const char* key);

}  // namespace win16::kernel
