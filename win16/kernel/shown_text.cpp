#include "kernel/shown_text.h"

namespace win16::kernel {
namespace {

// The length of the well-formed UTF-8 sequence at text[i] (2 to 4 bytes, no
// overlong form, no surrogate, nothing past U+10FFFF), or 0 when none starts there.
std::size_t utf8SequenceAt(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return length;
}

}  // namespace

std::string shownText(std::string_view text, std::size_t limit) {
  std::string out;
  const std::size_t n = text.size() < limit ? text.size() : limit;
  out.reserve(n + 3);
  for (std::size_t i = 0; i < n;) {
    const auto ch = static_cast<unsigned char>(text[i]);
    if (ch < 0x80) {
      out.push_back(ch < 0x20 || ch == 0x7F ? '?' : static_cast<char>(ch));
      ++i;
      continue;
    }
    const std::size_t length = utf8SequenceAt(text, i);
    if (length == 0) {
      // A byte outside any UTF-8 character: 0x80 to 0x9F are the 8-bit C1
      // controls to a terminal that reads single bytes (0x9B starts a CSI).
      out.push_back(ch <= 0x9F ? '?' : static_cast<char>(ch));
      ++i;
    } else if (ch == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      out.push_back('?');  // a C1 control written as UTF-8, such as U+009B
      i += length;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  if (text.size() > limit) out += "...";
  return out;
}

}  // namespace win16::kernel
