/*
 * The text is split into code points, so that a letter's neighbours are one index away, and
 * changed in place from left to right. It is encoded as UTF-8 again only when a letter was
 * replaced.
 */
#include "kernel/cyrillic_reading.h"

#include <utility>

#include "kernel/codepage.h"

namespace win16::kernel {
namespace {

// The inverse of cp::codePoints for well-formed text: 0x430 becomes D0 B0.
std::string encode(const std::u32string& text) {
  std::string out;
  for (char32_t cp : text) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

bool cyrillic(char32_t c) { return c >= 0x0400 && c <= 0x04FF; }

}  // namespace

std::string readAsCyrillic(std::string_view utf8) {
  static constexpr std::pair<char32_t, char32_t> kLookalikes[] = {
      {U'a', U'а'}, {U'c', U'с'}, {U'e', U'е'}, {U'o', U'о'}, {U'p', U'р'}, {U'x', U'х'},
      {U'y', U'у'}, {U'A', U'А'}, {U'B', U'В'}, {U'C', U'С'}, {U'E', U'Е'}, {U'H', U'Н'},
      {U'K', U'К'}, {U'M', U'М'}, {U'O', U'О'}, {U'P', U'Р'}, {U'T', U'Т'}, {U'X', U'Х'},
  };
  std::u32string text = cp::codePoints(utf8);
  bool changed = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The letter before may itself have just been replaced, so a run of Latin lookalikes after a
    // Cyrillic letter is converted one after another.
    const bool before = i > 0 && cyrillic(text[i - 1]);
    const bool after = i + 1 < text.size() && cyrillic(text[i + 1]);
    if (!before && !after) continue;
    for (const auto& [latin, cyr] : kLookalikes)
      if (text[i] == latin) {
        text[i] = cyr;
        changed = true;
      }
  }
  // An unchanged text is returned byte for byte, so even malformed UTF-8 in it stays as it came.
  return changed ? encode(text) : std::string(utf8);
}

}  // namespace win16::kernel
