#include "kernel/shown_text.h"

namespace win16::kernel {

std::string shownText(std::string_view text, std::size_t limit) {
  std::string out;
  const std::size_t n = text.size() < limit ? text.size() : limit;
  out.reserve(n + 3);
  for (std::size_t i = 0; i < n; ++i) {
    const auto ch = static_cast<unsigned char>(text[i]);
    if (ch < 0x20 || ch == 0x7F) {
      out.push_back('?');
    } else if (ch == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      out.push_back('?');  // a C1 control, such as U+009B (CSI)
      ++i;
    } else {
      out.push_back(static_cast<char>(ch));
    }
  }
  if (text.size() > limit) out += "...";
  return out;
}

}  // namespace win16::kernel
