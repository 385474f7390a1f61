// The scanner behind ReadBirthDate, field by field as formatted input reads
// "%2d%2d%4d".
#include "app/birth_date_scan.h"

namespace {

constexpr int kWidths[3] = {2, 2, 4};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int ScanBirthDateFields(const char* text, std::int16_t values[3]) {
  const char* p = text;
  int converted = 0;
  for (int field = 0; field < 3; ++field) {
    while (IsBlank(*p)) ++p;  // blanks before a field do not count toward its width
    if (*p == '\0') return converted == 0 ? -1 : converted;
    int width = kWidths[field];
    bool negative = false;
    if (*p == '+' || *p == '-') {
      negative = *p == '-';
      ++p;
      --width;  // the sign counts toward the width
      if (*p == '\0') return converted == 0 ? -1 : converted;
    }
    if (!IsDigit(*p)) return converted;  // a blank after the sign, or any other character
    std::int16_t value = 0;
    for (; width > 0 && IsDigit(*p); --width, ++p) value = static_cast<std::int16_t>(value * 10 + (*p - '0'));
    values[field] = negative ? static_cast<std::int16_t>(-value) : value;
    ++converted;
  }
  return converted;
}
