// Conversions between the program's 8-bit code pages and UTF-8 at the host
// boundary. Texts of a font with charset 204 are code page 1251; every other
// charset is read as code page 1252.
#pragma once

#include <string>
#include <string_view>

#include "win16/types.h"

namespace win16::cp {

std::string toUtf8(std::string_view bytes, BYTE charset = 204);
// Characters with no place in the code page become '?'.
std::string fromUtf8(std::string_view utf8, BYTE charset = 204);
// The language of a charset's texts, as a language tag for shaping and
// font metrics: "ru" for code page 1251, "en" for 1252.
const char* languageOf(BYTE charset);

// The characters of a UTF-8 text, one code point each (a sequence cut short
// at the end gives what it has).
std::u32string codePoints(std::string_view utf8);

// A letter of code page 1251 in the other case (Latin, Cyrillic, and Ё);
// every other byte as it is.
unsigned char lowerCase(unsigned char c);
unsigned char upperCase(unsigned char c);

}  // namespace win16::cp
