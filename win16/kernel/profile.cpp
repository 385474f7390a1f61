// GetPrivateProfileInt: the integer at the start of a key's value.
#include <optional>
#include <string>

#include "kernel/profile_reader.h"
#include "kernel/windows_dir.h"
#include "win16/kernel.h"

namespace {

// Reads a value as Windows does: blanks skipped, one optional sign, digits
// up to the first non-digit ("102abc" is 102, no digits is 0). The result is
// the 16-bit number that a 16-bit accumulator holds: a value past 16 bits
// gives its low 16 bits, and a negative one its two's complement (-5 is
// 65531, which a signed reader takes as -5).
UINT profileValueToInt(const std::string& value) {
  std::size_t i = 0;
  while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
  UINT n = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
    n = static_cast<UINT>(n * 10u + static_cast<UINT>(value[i] - '0'));
  return negative ? static_cast<UINT>(0u - n) : n;
}

}  // namespace

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT16 defaultValue, LPCSTR file) {
  const auto fallback = static_cast<UINT>(defaultValue);
  if (section == nullptr || key == nullptr || file == nullptr || *file == '\0') return fallback;
  const std::optional<std::string> value =
      win16::kernel::findProfileValue(win16::kernel::profilePath(file), section, key);
  return value ? profileValueToInt(*value) : fallback;
}
