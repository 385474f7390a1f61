// ReadBirthDate on arbitrary bytes, with an empty Windows directory: the
// birth date is either exactly the three scanned fields or, whole, the
// built-in date; the scan count is -1 to 3 and each field keeps its width.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/birth_date.h"
#include "app/birth_date_scan.h"
#include "fuzz/fuzz_temp_root.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzWindowsDir("windir");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // ends at the first NUL as a C string

  char cut[kCommandLineBuffer];
  std::strncpy(cut, text.c_str(), sizeof cut - 1);
  cut[sizeof cut - 1] = '\0';
  std::int16_t fields[3] = {0, 0, 0};
  const int count = ScanBirthDateFields(cut, fields);
  if (count < -1 || count > 3) std::abort();
  for (int i = 0; i < (count > 0 ? count : 0); ++i) {
    const int limit = i < 2 ? 99 : 9999;
    if (fields[i] > limit || fields[i] < -limit / 10) std::abort();
  }

  CalDate birth{-1, -1, -1};
  ReadBirthDate(text.c_str(), birth);
  const CalDate want = count == 3 ? CalDate{fields[0], fields[1], fields[2]} : kDefaultBirthDate;
  if (birth.day != want.day || birth.month != want.month || birth.year != want.year) std::abort();
  return 0;
}
