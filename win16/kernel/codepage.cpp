/*
 * Text crosses between the 8-bit code pages and UTF-8 through iconv, except pure ASCII, which is
 * the same in both and is copied as it is. Other text goes to one of four static converters,
 * picked by direction and charset, made on first use and shared by later calls under a lock. Input
 * that cannot be converted yields a replacement character, not an error. Case mapping and the
 * split into code points are plain arithmetic, with no iconv or locale.
 */
#include "kernel/codepage.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <mutex>

namespace win16::cp {
namespace {

// One iconv descriptor per direction and code page, opened on first use.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  // A copy would close the same descriptor twice.
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  std::string run(std::string_view in, bool toUtf8) {
    std::string out;
    // With no descriptor each non-ASCII byte gives its own '?', so a two-byte UTF-8 letter gives
    // two.
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      for (unsigned char c : in) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
      return out;
    }
    std::lock_guard lock(mutex_);
    // The descriptor keeps state between calls: this puts it back to the start, so a text that
    // broke off does not affect the next.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    std::array<char, 512> buf;
    while (srcLeft > 0) {
      char* dst = buf.data();
      size_t dstLeft = buf.size();
      size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buf.data(), buf.size() - dstLeft);
      if (r == static_cast<size_t>(-1)) {
        // Only the buffer is full: src has moved past what was converted, and the next round takes
        // the rest.
        if (errno == E2BIG) continue;
        // An unmappable or broken sequence: one replacement, skip it.
        out += toUtf8 ? "\xEF\xBF\xBD" : "?";
        if (toUtf8) {
          ++src;
          --srcLeft;
        } else {
          // Skip one whole UTF-8 sequence.
          unsigned char lead = static_cast<unsigned char>(*src);
          size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
          // A sequence cut short at the end must not take srcLeft below zero, where it would wrap.
          if (n > srcLeft) n = srcLeft;
          src += n;
          srcLeft -= n;
        }
      }
    }
    return out;
  }

 private:
  iconv_t cd_;
  std::mutex mutex_;
};

}  // namespace

std::string toUtf8(std::string_view bytes, BYTE charset) {
  bool ascii = true;
  for (unsigned char c : bytes) ascii = ascii && c < 0x80;
  if (ascii) return std::string(bytes);
  static Converter c1251("UTF-8", "CP1251");
  static Converter c1252("UTF-8", "CP1252");
  return (charset == 204 ? c1251 : c1252).run(bytes, true);
}

std::string fromUtf8(std::string_view utf8, BYTE charset) {
  bool ascii = true;
  for (unsigned char c : utf8) ascii = ascii && c < 0x80;
  if (ascii) return std::string(utf8);
  static Converter c1251("CP1251", "UTF-8");
  static Converter c1252("CP1252", "UTF-8");
  return (charset == 204 ? c1251 : c1252).run(utf8, false);
}

const char* languageOf(BYTE charset) { return charset == 204 ? "ru" : "en"; }

unsigned char lowerCase(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDF) return static_cast<unsigned char>(c + 32);  // А..Я to а..я
  if (c == 0xA8) return 0xB8;                                             // Ё to ё
  return c;
}

unsigned char upperCase(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  if (c >= 0xE0) return static_cast<unsigned char>(c - 32);  // а..я to А..Я
  if (c == 0xB8) return 0xA8;                                // ё to Ё
  return c;
}

std::u32string codePoints(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // The lead byte gives its low bits and each later byte six more: D0 90 gives 0x10, then 0x10
    // << 6 | 0x10 = 0x410.
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(n);
  }
  return out;
}

}  // namespace win16::cp
