// ReadBirthDate: the command line when it holds three fields, else the
// profile zeph.ini (real files in a temporary Windows directory), else the
// built-in date.
#include "app/birth_date.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/birth_date_scan.h"
#include "support/temp_windir.h"

namespace {

using namespace std::string_literals;

const char kProfile[] = "[BirthDate]\nDay=1\nMonth=2\nYear=2000\n";

struct Case {
  const char* name;
  std::optional<std::string> commandLine;  // nullopt: a null pointer
  const char* profile;                     // nullptr: no file
  int count;                               // what the scan of the whole text reports
  CalDate want;
};

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(ReadBirthDate, CommandLineProfileAndDefault) {
  const Case cases[] = {
      {"null command line, no profile", std::nullopt, nullptr, -1, {16, 3, 1973}},
      {"empty command line, no profile", "", nullptr, -1, {16, 3, 1973}},
      {"only blanks", " \t\n\v\f\r", kProfile, -1, {1, 2, 2000}},
      {"eight digits, profile not read", "16031973", kProfile, 3, {16, 3, 1973}},
      {"leading blank", " 16 3 1973", nullptr, 3, {16, 3, 1973}},
      {"one-digit day", "1 3 1973", kProfile, 3, {1, 3, 1973}},
      {"two-digit year kept", "160373", nullptr, 3, {16, 3, 73}},
      {"trailing digits ignored", "1603197305", kProfile, 3, {16, 3, 1973}},
      {"points end the scan", "16.03.1973", nullptr, 1, {16, 3, 1973}},
      {"points: all from the profile", "16.03.1973", kProfile, 1, {1, 2, 2000}},
      {"two fields are not mixed in", "16 3", kProfile, 2, {1, 2, 2000}},
      {"negative day unchanged", "-5 3 1973", kProfile, 3, {-5, 3, 1973}},
      {"profile with the year only", "", "[BirthDate]\nYear=1980\n", -1, {16, 3, 1980}},
      // What catches a scanner that strays from the format.
      {"every blank kind between fields", "\t16\n3\v\f1973\r", kProfile, 3, {16, 3, 1973}},
      {"every blank kind before each field", " \t\n\v\f\r1 \t\n\v\f\r2 \t\n\v\f\r3", kProfile, 3, {1, 2, 3}},
      {"lone sign", "-", kProfile, -1, {1, 2, 2000}},
      {"sign at the end after a field", "16 +", kProfile, 1, {1, 2, 2000}},
      {"sign followed by a blank", "- 5 3 1973", kProfile, 0, {1, 2, 2000}},
      {"blank after the sign of a later field", "5 + 3 1973", kProfile, 1, {1, 2, 2000}},
      {"sign counts toward the width", "-12 3 1973", kProfile, 3, {-1, 2, 3}},
      {"plus signs in every field", "+1+2+197", kProfile, 3, {1, 2, 197}},
      {"signed four-digit year takes three digits", "1 1 -19999", kProfile, 3, {1, 1, -199}},
      {"more digits than the width", "123456789", kProfile, 3, {12, 34, 5678}},
      {"four digits: two fields", "1234", kProfile, 2, {1, 2, 2000}},
      {"leading zeros are digits", "01011999", kProfile, 3, {1, 1, 1999}},
      {"zeros reach the dialog", "0 0 0", kProfile, 3, {0, 0, 0}},
      {"a letter first", "x16031973", kProfile, 0, {1, 2, 2000}},
      {"a letter after the day", "1a 3 1973", kProfile, 1, {1, 2, 2000}},
      {"slashes", "16/03/1973", kProfile, 1, {1, 2, 2000}},
      {"a 1251 no-break space is no blank",
       "\xA0"
       "16031973",
       kProfile,
       0,
       {1, 2, 2000}},
      {"text after the date", "16 3 1973 extra words", kProfile, 3, {16, 3, 1973}},
      // The command line is cut to its first 99 characters.
      {"99 characters fit", Blanks(90) + "16 3 1973", kProfile, 3, {16, 3, 1973}},
      {"100 characters lose the last", Blanks(91) + "16 3 1973", kProfile, 3, {16, 3, 197}},
      {"the year falls beyond the cut", Blanks(94) + "16 3 1973", kProfile, 3, {1, 2, 2000}},
      {"everything beyond the cut", Blanks(99) + "16031973", kProfile, -1, {1, 2, 2000}},
      {"a megabyte line", "16 3 " + std::string(1 << 20, '7'), kProfile, 3, {16, 3, 7777}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempWindowsDir dir;
    if (c.profile) dir.write("zeph.ini", c.profile);
    const char* line = c.commandLine ? c.commandLine->c_str() : nullptr;

    // The scan's count, for texts that fit the buffer whole.
    if (line && c.commandLine->size() < static_cast<std::size_t>(kCommandLineBuffer - 1)) {
      std::int16_t fields[3] = {-7, -7, -7};
      EXPECT_EQ(ScanBirthDateFields(line, fields), c.count);
    }
    CalDate birth = {111, 111, 111};
    ReadBirthDate(line, birth);
    EXPECT_EQ(birth.day, c.want.day);
    EXPECT_EQ(birth.month, c.want.month);
    EXPECT_EQ(birth.year, c.want.year);
  }
}

// The scan writes only the fields it converted, and leaves the text alone.
TEST(ReadBirthDate, ScanWritesOnlyConvertedFields) {
  std::int16_t fields[3] = {-7, -7, -7};
  const std::string text = "12 x";
  EXPECT_EQ(ScanBirthDateFields(text.c_str(), fields), 1);
  EXPECT_EQ(fields[0], 12);
  EXPECT_EQ(fields[1], -7);
  EXPECT_EQ(fields[2], -7);
  EXPECT_EQ(text, "12 x");
}

// Profile values are handed on as they are read, without validation; a
// negative value reads as 0, and a value past 16 bits keeps its low 16 bits.
TEST(ReadBirthDate, ProfileValuesUnchecked) {
  TempWindowsDir dir;
  dir.write("zeph.ini", "[birthdate]\nday = 45\nMONTH=-2\nYear=70000\n");
  CalDate birth{};
  ReadBirthDate("", birth);
  EXPECT_EQ(birth.day, 45);
  EXPECT_EQ(birth.month, -2);
  EXPECT_EQ(birth.year, 4464);
  dir.write("zeph.ini", "[BirthDate]\nYear=40000\n");
  ReadBirthDate(nullptr, birth);
  EXPECT_EQ(birth.year, static_cast<std::int16_t>(40000));  // stored as a signed 16-bit number
}

}  // namespace
