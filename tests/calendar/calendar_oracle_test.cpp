// The calendar functions checked against the civil calendar of std::chrono
// for every date of the years 1 to 9999.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <sstream>
#include <string>

#include "calendar/calendar.h"

namespace {

using namespace std::chrono;

// The day before 1 January of year 1, so that subtracting it gives that date the serial 1 and not
// 0.
const sys_days kSerialZero = sys_days{year{1} / January / 1} - days{1};

std::int32_t OracleSerial(int y, unsigned m, unsigned d) {
  return static_cast<std::int32_t>((sys_days{year{y} / month{m} / day{d}} - kSerialZero).count());
}

// A failure report that keeps the first few mismatches without flooding the log.
struct Mismatches {
  // Counts every mismatch, while the text is kept for the first ten only: the old count, 0 to 9,
  // is what the test in add sees. Tests must compare count with 0 at their end, since add itself
  // fails nothing.
  int count = 0;
  std::ostringstream first;
  void add(const std::string& what) {
    if (count++ < 10) first << what << "\n";
  }
};

std::string DateText(int y, int m, int d) {
  return std::to_string(d) + "." + std::to_string(m) + "." + std::to_string(y);
}

TEST(CalendarOracle, EveryDateOfYears1To9999) {
  Mismatches bad;
  std::uint32_t lcg = 12345;
  std::int64_t dates = 0;
  // Serial 0 and 31 December of year 0 stand for the day before the loop begins. They are
  // placeholders that the first pass replaces.
  std::int32_t prevSerial = 0;
  CalDate prev{31, 12, 0};
  for (int y = 1; y <= 9999; ++y) {
    const sys_days yearStart{year{y} / January / 1};
    for (unsigned m = 1; m <= 12; ++m) {
      // The local variable hides the chrono constant of the same name even inside its own
      // initializer, hence the full qualification.
      const unsigned last = static_cast<unsigned>((year{y} / month{m} / std::chrono::last).day());
      for (unsigned d = 1; d <= last; ++d) {
        ++dates;
        const sys_days date{year{y} / month{m} / day{d}};
        const std::int32_t serial = static_cast<std::int32_t>((date - kSerialZero).count());
        const std::int16_t doy = static_cast<std::int16_t>((date - yearStart).count() + 1);
        // c_encoding numbers Sunday as 0 up to Saturday as 6, the same numbering WeekdayOf uses,
        // so no conversion is needed.
        const std::int16_t wantWeekday = static_cast<std::int16_t>(std::chrono::weekday{date}.c_encoding());

        std::int16_t ioDay = static_cast<std::int16_t>(d);
        std::int32_t gotSerial = -1;
        const bool ok = DateToDaySerial(static_cast<std::int16_t>(y), static_cast<std::int16_t>(m), ioDay, gotSerial);
        if (!ok || gotSerial != serial || ioDay != doy)
          bad.add("DateToDaySerial " + DateText(y, m, d) + " serial " + std::to_string(gotSerial) + " doy " +
                  std::to_string(ioDay));

        const std::int16_t gotWeekday =
            WeekdayOf(static_cast<std::int16_t>(d), static_cast<std::int16_t>(m), static_cast<std::int16_t>(y));
        if (gotWeekday != wantWeekday)
          bad.add("WeekdayOf " + DateText(y, m, d) + " gave " + std::to_string(gotWeekday));

        const CalDate cur{static_cast<std::int16_t>(d), static_cast<std::int16_t>(m), static_cast<std::int16_t>(y)};
        // The very first date has no valid predecessor, as year 0 is rejected by DateToDaySerial.
        // From the second date on, each neighbouring pair is compared, including those across
        // month and year ends.
        if (y > 1 || m > 1 || d > 1) {
          const CalDate pair[2] = {prev, cur};
          std::int16_t outDoy = -1;
          const std::int32_t between = DaysBetween(pair, outDoy);
          if (between != serial - prevSerial || outDoy != doy)
            bad.add("DaysBetween consecutive at " + DateText(y, m, d) + " gave " + std::to_string(between));
        }

        // A far-away partner date, in both orders.
        lcg = lcg * 1664525u + 1013904223u;
        const int fy = 1 + static_cast<int>((lcg >> 8) % 9999);
        const unsigned fm = 1 + (lcg >> 4) % 12;
        // Days stop at 28 so that the partner is valid in every month, February included, and the
        // expected serial needs no special case.
        const unsigned fd = 1 + (lcg >> 12) % 28;
        const CalDate far{static_cast<std::int16_t>(fd), static_cast<std::int16_t>(fm), static_cast<std::int16_t>(fy)};
        const std::int32_t farSerial = OracleSerial(fy, fm, fd);
        const std::int16_t farDoy = static_cast<std::int16_t>(
            (sys_days{year{fy} / month{fm} / day{fd}} - sys_days{year{fy} / January / 1}).count() + 1);
        // Swapping the pair must flip the sign of the difference, and the day of the year must
        // then belong to the other date, because it is always that of the second element.
        const CalDate there[2] = {cur, far};
        const CalDate back[2] = {far, cur};
        std::int16_t thereDoy = -1, backDoy = -1;
        if (DaysBetween(there, thereDoy) != farSerial - serial || thereDoy != farDoy ||
            DaysBetween(back, backDoy) != serial - farSerial || backDoy != doy)
          bad.add("DaysBetween " + DateText(y, m, d) + " and " + DateText(fy, fm, fd));

        // Must come after the comparisons above, which still need the date before this one.
        prev = cur;
        prevSerial = serial;
      }
    }
  }
  // Serials start at 1 and have no gaps, so the number of dates equals the last serial: 9999 * 365
  // + 2424 leap days = 3652059.
  EXPECT_EQ(dates, 3652059);
  EXPECT_EQ(prevSerial, 3652059);
  EXPECT_EQ(bad.count, 0) << bad.first.str();
}

TEST(CalendarOracle, IsLeapYearForEvery16BitYear) {
  Mismatches bad;
  // The counter is an int because a 16-bit one could never pass 32767 to end the loop.
  for (int y = -32767; y <= 32767; ++y) {
    const std::int16_t want = year{y}.is_leap() ? 1 : 0;
    const std::int16_t got = IsLeapYear(static_cast<std::int16_t>(y));
    if (got != want) bad.add("year " + std::to_string(y) + " gave " + std::to_string(got));
  }
  // -32768 lies outside std::chrono::year's range: divisible by 4, not by 100.
  EXPECT_EQ(IsLeapYear(-32768), 1);
  EXPECT_EQ(bad.count, 0) << bad.first.str();
}

// Every day of the year from a month before to a month after, in a leap and a common year.
TEST(CalendarOracle, DayOfYearToDateWrapsOneMonthEachWay) {
  for (int y : {2000, 2001}) {
    SCOPED_TRACE(y);
    const sys_days start{year{y} / January / 1};
    const int length = year{y}.is_leap() ? 366 : 365;
    // Day 0 is 31 December of the year before and -30 is its 1 December; length + 31 is 31 January
    // of the next year. One step further either way, DayOfYearToDate no longer gives a real date.
    for (int doy = -30; doy <= length + 31; ++doy) {
      // Day arithmetic moves into the neighbouring year by itself. Only day and month are compared
      // below, since the function does not return a year.
      const year_month_day want{start + days{doy - 1}};
      std::int16_t day = -99;
      std::int8_t month = -99;
      DayOfYearToDate(static_cast<std::int16_t>(doy), static_cast<std::int16_t>(y), day, month);
      // A chrono day converts explicitly to unsigned only; the second cast avoids comparing signed
      // with unsigned.
      ASSERT_EQ(day, static_cast<int>(static_cast<unsigned>(want.day()))) << "day of year " << doy;
      ASSERT_EQ(month, static_cast<int>(static_cast<unsigned>(want.month()))) << "day of year " << doy;
    }
  }
}

// Past year 9999 and for dates that DateToDaySerial rejects, the weekday
// continues the calendar and always lies in 0..6.
TEST(CalendarOracle, WeekdayOfContinuesPastTheValidRange) {
  for (unsigned d = 1; d <= 31; ++d) {
    const std::int16_t want = static_cast<std::int16_t>(weekday{sys_days{year{10000} / January / day{d}}}.c_encoding());
    EXPECT_EQ(WeekdayOf(static_cast<std::int16_t>(d), 1, 10000), want) << d << " January 10000";
  }
  // A step of 7 shares no factor with 400, so the loop still visits every position of the 400-year
  // leap cycle. 1 March follows the leap day, so a wrong leap decision shifts its weekday.
  for (int y = -32767; y <= 32767; y += 7) {
    const std::int16_t want = static_cast<std::int16_t>(weekday{sys_days{year{y} / March / 1}}.c_encoding());
    ASSERT_EQ(WeekdayOf(1, 3, static_cast<std::int16_t>(y)), want) << "1 March " << y;
  }
}

}  // namespace
