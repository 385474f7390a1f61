// Where the dialog's starting birth date comes from.
#include "app/birth_date.h"

#include "app/birth_date_scan.h"
#include "win16.h"

namespace {

const char kProfileFile[] = "zeph.ini";
const char kSection[] = "BirthDate";

}  // namespace

void ReadBirthDate(const char* commandLine, CalDate& birth) {
  // A bounded copy: a longer line is cut, and only its first fields matter.
  char buffer[kCommandLineBuffer];
  int length = 0;
  if (commandLine != nullptr)
    while (length < kCommandLineBuffer - 1 && commandLine[length] != '\0') {
      buffer[length] = commandLine[length];
      ++length;
    }
  buffer[length] = '\0';

  std::int16_t fields[3] = {0, 0, 0};
  if (ScanBirthDateFields(buffer, fields) == 3) {
    birth = {fields[0], fields[1], fields[2]};
    return;
  }
  // Never mixed with what the scan found: all three come from the profile.
  const auto day =
      static_cast<std::int16_t>(GetPrivateProfileInt(kSection, "Day", kDefaultBirthDate.day, kProfileFile));
  const auto month =
      static_cast<std::int16_t>(GetPrivateProfileInt(kSection, "Month", kDefaultBirthDate.month, kProfileFile));
  const auto year =
      static_cast<std::int16_t>(GetPrivateProfileInt(kSection, "Year", kDefaultBirthDate.year, kProfileFile));
  birth = {day, month, year};
}
