// The calendar's documented cases and the answers for out-of-range input.
#include <gtest/gtest.h>

#include <cstdint>

#include "calendar/calendar.h"

namespace {

// Row 0 is the common year and row 1 the leap year, so the 0 or 1 that IsLeapYear gives fits as a
// row index. Months count from 1; column 0 must be present and hold 0 in both rows.
TEST(Calendar, MonthTable) {
  const std::int16_t common[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 0; m <= 12; ++m) {
    EXPECT_EQ(kDaysInMonth[0][m], common[m]) << m;
    EXPECT_EQ(kDaysInMonth[1][m], m == 2 ? 29 : common[m]) << m;
  }
}

// The 4, 100 and 400 rule runs on unchanged through year 0 and below: -4 and -400 are leap, -100
// is not. The result must be exactly 0 or 1, not just nonzero.
TEST(Calendar, LeapYears) {
  struct Case {
    std::int16_t year;
    std::int16_t leap;
  };
  for (Case c : {Case{1900, 0},
                 {2000, 1},
                 {2004, 1},
                 {2001, 0},
                 {0, 1},
                 {-4, 1},
                 {-100, 0},
                 {-400, 1},
                 {-1, 0},
                 {32767, 0},
                 {-32768, 1}})
    EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
}

// Serial 1 is 1 January of year 1, a Monday, and weekday 0 is Sunday, so for valid dates the
// weekday is the serial modulo 7: 720333 leaves 5, a Friday.
TEST(Calendar, DateToDaySerialAcceptsValidDates) {
  struct Case {
    std::int16_t year, month, day;
    std::int16_t dayOfYear;
    std::int32_t serial;
    std::int16_t weekday;
  };
  for (Case c : {Case{1, 1, 1, 1, 1, 1},
                 {1, 12, 31, 365, 365, 1},
                 {2, 1, 1, 1, 366, 2},
                 {1973, 3, 16, 75, 720333, 5},
                 {2000, 1, 1, 1, 730120, 6},
                 {2000, 2, 29, 60, 730179, 2},
                 {9999, 12, 31, 365, 3652059, 5}}) {
    SCOPED_TRACE(testing::Message() << c.day << "." << c.month << "." << c.year);
    // The day argument works both ways: it goes in as the day of the month and comes back as the
    // day of the year. A copy keeps c.day intact for WeekdayOf below; 16 March 1973 turns into 31
    // + 28 + 16 = 75.
    std::int16_t day = c.day;
    std::int32_t serial = -1;
    ASSERT_TRUE(DateToDaySerial(c.year, c.month, day, serial));
    EXPECT_EQ(day, c.dayOfYear);
    EXPECT_EQ(serial, c.serial);
    EXPECT_EQ(WeekdayOf(c.day, c.month, c.year), c.weekday);
  }
}

// Years outside 1 to 9999, months outside 1 to 12 and days outside the month's length are refused.
// The extreme months matter because kDaysInMonth has only 13 columns, so a month must be checked
// before it can serve as an index.
TEST(Calendar, DateToDaySerialRejectsAndWritesNothing) {
  struct Case {
    std::int16_t year, month, day;
  };
  for (Case c : {Case{1900, 2, 29},
                 {2001, 2, 29},
                 {10000, 1, 1},
                 {0, 1, 1},
                 {-1, 1, 1},
                 {2000, 0, 1},
                 {2000, 13, 1},
                 {2000, 1, 0},
                 {2000, 1, -5},
                 {2000, 4, 31},
                 {2000, 12, 32},
                 {32767, 32767, 32767},
                 {-32768, -32768, -32768},
                 {2000, -32768, 1},
                 {2000, 32767, 1}}) {
    SCOPED_TRACE(testing::Message() << c.day << "." << c.month << "." << c.year);
    std::int16_t day = c.day;
    // A value no valid date can have, so any write to the serial on the failure path shows up.
    std::int32_t serial = -777;
    EXPECT_FALSE(DateToDaySerial(c.year, c.month, day, serial));
    EXPECT_EQ(day, c.day);
    EXPECT_EQ(serial, -777);
  }
}

TEST(Calendar, DaysBetweenBothOrders) {
  // The result is the second date's serial minus the first's, 730120 - 720333 = 9787 here, and the
  // out argument receives the day of the year of the second date only.
  const CalDate forward[2] = {{16, 3, 1973}, {1, 1, 2000}};
  const CalDate backward[2] = {{1, 1, 2000}, {16, 3, 1973}};
  std::int16_t dayOfYear = 0;
  EXPECT_EQ(DaysBetween(forward, dayOfYear), 9787);
  EXPECT_EQ(dayOfYear, 1);
  EXPECT_EQ(DaysBetween(backward, dayOfYear), -9787);
  EXPECT_EQ(dayOfYear, 75);
  const CalDate same[2] = {{29, 2, 2000}, {29, 2, 2000}};
  EXPECT_EQ(DaysBetween(same, dayOfYear), 0);
  EXPECT_EQ(dayOfYear, 60);
  // The widest valid span, 3652059 - 1, needs a 32-bit result, while the day of the year still
  // fits in 16 bits.
  const CalDate span[2] = {{1, 1, 1}, {31, 12, 9999}};
  EXPECT_EQ(DaysBetween(span, dayOfYear), 3652058);
}

// An invalid date gets the continued serial, never an unset value: the next
// day after 31 December 9999 is one day later, and the second date's day
// stays in the out argument since it could not be converted.
TEST(Calendar, DaysBetweenWithAnInvalidDateIsDefined) {
  const CalDate pastEnd[2] = {{31, 12, 9999}, {1, 1, 10000}};
  std::int16_t dayOfYear = 0;
  EXPECT_EQ(DaysBetween(pastEnd, dayOfYear), 1);
  EXPECT_EQ(dayOfYear, 1);
  // Month 13 of 2000 continues into 1 January 2001, which is the second date itself, so the
  // difference is 0.
  const CalDate badFirst[2] = {{1, 13, 2000}, {1, 1, 2001}};
  EXPECT_EQ(DaysBetween(badFirst, dayOfYear), 0);
  // 30 February 2001 counts as 2 March, one day after the first date. The out argument stays at
  // the raw day 30 and does not become 61, the day of the year of 2 March.
  const CalDate feb30[2] = {{1, 3, 2001}, {30, 2, 2001}};
  EXPECT_EQ(DaysBetween(feb30, dayOfYear), 1);
  EXPECT_EQ(dayOfYear, 30);
}

TEST(Calendar, DayOfYearToDateCases) {
  struct Case {
    std::int16_t year, dayOfYear, day;
    std::int8_t month;
  };
  // Only one wrap is made each way. Zero or less adds 31 and gives December: -15 becomes 16. Past
  // the year's end the year's length comes off and the month is January: 381 - 365 = 16. Beyond
  // one month the day is no longer a real one, as with 397 giving 32 January, but it stays a plain
  // subtraction up to the 16-bit limits.
  for (Case c : {Case{2001, 0, 31, 12},
                 {2001, -15, 16, 12},
                 {2001, -30, 1, 12},
                 {2001, -31, 0, 12},
                 {2001, 59, 28, 2},
                 {2001, 60, 1, 3},
                 {2001, 365, 31, 12},
                 {2001, 366, 1, 1},
                 {2001, 381, 16, 1},
                 {2001, 396, 31, 1},
                 {2001, 397, 32, 1},
                 {2000, 60, 29, 2},
                 {2000, 366, 31, 12},
                 {2000, 367, 1, 1},
                 {2000, 382, 16, 1},
                 {2001, -32768, -32737, 12},
                 {2001, 32767, 32402, 1},
                 {2000, 32767, 32401, 1}}) {
    SCOPED_TRACE(testing::Message() << "day of year " << c.dayOfYear << " of " << c.year);
    std::int16_t day = -99;
    std::int8_t month = -99;
    DayOfYearToDate(c.dayOfYear, c.year, day, month);
    EXPECT_EQ(day, c.day);
    EXPECT_EQ(month, c.month);
  }
}

// Any input at all gives a weekday number, and the continued formula is
// consistent with itself: day 32 of January is 1 February, month 13 is the
// next January, month 0 the December before.
TEST(Calendar, WeekdayOfAnyInput) {
  EXPECT_EQ(WeekdayOf(32, 1, 2001), WeekdayOf(1, 2, 2001));
  EXPECT_EQ(WeekdayOf(1, 13, 2001), WeekdayOf(1, 1, 2002));
  EXPECT_EQ(WeekdayOf(1, 0, 2001), WeekdayOf(1, 12, 2000));
  EXPECT_EQ(WeekdayOf(0, 1, 2001), WeekdayOf(31, 12, 2000));
  EXPECT_EQ(WeekdayOf(30, 2, 2001), WeekdayOf(2, 3, 2001));
  // A fixed seed makes each run draw the same dates, so a failure can be repeated. The state is
  // unsigned, so its multiplication wraps by definition.
  std::uint32_t lcg = 7;
  for (int i = 0; i < 200000; ++i) {
    lcg = lcg * 1664525u + 1013904223u;
    const auto day = static_cast<std::int16_t>(lcg);
    const auto month = static_cast<std::int16_t>(lcg >> 16);
    // Day and month already use up all 32 bits of the state, so the year comes from a multiplied
    // copy and does not simply repeat one of them.
    const auto year = static_cast<std::int16_t>(lcg * 31u >> 8);
    const std::int16_t w = WeekdayOf(day, month, year);
    ASSERT_GE(w, 0) << day << "." << month << "." << year;
    ASSERT_LE(w, 6) << day << "." << month << "." << year;
  }
  // The random draws need not hit the corners of the 16-bit range, so these are tried explicitly.
  for (std::int16_t extreme : {std::int16_t{-32768}, std::int16_t{32767}, std::int16_t{0}})
    for (std::int16_t other : {std::int16_t{-32768}, std::int16_t{32767}, std::int16_t{0}, std::int16_t{1}}) {
      EXPECT_LE(WeekdayOf(extreme, other, extreme), 6);
      EXPECT_GE(WeekdayOf(other, extreme, other), 0);
    }
}

}  // namespace
