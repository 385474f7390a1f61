// User text (arguments, file names, script lines) as it may be shown in a
// message on a terminal: control characters, which a terminal would obey
// (an escape sequence that retitles the window or worse), become '?', and
// a long run is cut.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace win16::kernel {

// C0 controls and DEL, and the C1 controls as UTF-8 (U+0080 to U+009F), are
// replaced by '?'; the rest, other UTF-8 included, is kept. Text past `limit`
// bytes is cut and ends with "...".
std::string shownText(std::string_view text, std::size_t limit = 300);

}  // namespace win16::kernel
