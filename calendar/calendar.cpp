// Calendar arithmetic over the proleptic Gregorian calendar.
#include "calendar/calendar.h"

const std::int16_t kDaysInMonth[2][13] = {
    {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};

namespace {

// Floor division and remainder, for the continued serial of years before 1.
std::int32_t FloorDiv(std::int32_t a, std::int32_t b) {
  std::int32_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::int32_t SerialOfYearStart(std::int32_t y) {
  return 365 * y + FloorDiv(y, 4) - FloorDiv(y, 100) + FloorDiv(y, 400);
}

// The serial formula carried on without validation: the month is folded into
// the year (month 13 is January of the next year, month 0 December of the
// one before) and the day is counted from the month's start whatever its
// size. Agrees with DateToDaySerial on every date that it accepts.
std::int32_t ContinuedSerial(std::int16_t day, std::int16_t month, std::int16_t year) {
  std::int32_t m = static_cast<std::int32_t>(month) - 1;
  std::int32_t y = static_cast<std::int32_t>(year) + FloorDiv(m, 12);
  m -= FloorDiv(m, 12) * 12;  // 0..11
  // The leap test of the folded year: divisibility does not depend on the sign.
  const bool leap = (y % 4 == 0) && ((y % 100 != 0) || (y % 400 == 0));
  const std::int16_t(&row)[13] = kDaysInMonth[leap ? 1 : 0];
  std::int32_t dayOfYear = day;
  for (std::int32_t i = 1; i <= m; ++i) dayOfYear += row[i];
  return SerialOfYearStart(y - 1) + dayOfYear;
}

}  // namespace

std::int16_t IsLeapYear(std::int16_t year) { return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 1 : 0; }

bool DateToDaySerial(std::int16_t year, std::int16_t month, std::int16_t& day, std::int32_t& serial) {
  const std::int16_t(&row)[13] = kDaysInMonth[IsLeapYear(year)];
  if (year < 1 || year > 9999) return false;
  if (month < 1 || month > 12) return false;
  if (day < 1) return false;
  if (day > row[month]) return false;
  std::int16_t dayOfYear = day;
  for (std::int16_t m = 1; m < month; ++m) dayOfYear = static_cast<std::int16_t>(dayOfYear + row[m]);
  const std::int32_t y = static_cast<std::int32_t>(year) - 1;
  serial = 365 * y + y / 4 - y / 100 + y / 400 + dayOfYear;
  day = dayOfYear;
  return true;
}

void DayOfYearToDate(std::int16_t dayOfYear, std::int16_t year, std::int16_t& day, std::int8_t& month) {
  const std::int16_t(&row)[13] = kDaysInMonth[IsLeapYear(year)];
  std::int16_t sum = 0;
  std::int16_t m = 1;
  while (sum < dayOfYear) {
    if (m > 12) {
      sum = static_cast<std::int16_t>(sum + 31);
      m = 2;
      break;
    }
    sum = static_cast<std::int16_t>(sum + row[m]);
    ++m;
  }
  --m;
  // dayOfYear - sum cannot overflow: sum stays within 0..397.
  std::int16_t d = static_cast<std::int16_t>(dayOfYear - sum + row[m]);
  std::int8_t mo = static_cast<std::int8_t>(((m + 11) % 12) + 1);
  if (d <= 0) {
    d = static_cast<std::int16_t>(d + 31);
    mo = 12;
  }
  day = d;
  month = mo;
}

std::int32_t DaysBetween(const CalDate dates[2], std::int16_t& dayOfYear) {
  // Only validated dates reach here from the program; an invalid one still
  // gets a defined answer (the continued serial) rather than an unset value.
  std::int16_t firstDay = dates[0].day;
  std::int32_t s1 = 0;
  if (!DateToDaySerial(dates[0].year, dates[0].month, firstDay, s1))
    s1 = ContinuedSerial(dates[0].day, dates[0].month, dates[0].year);
  dayOfYear = dates[1].day;
  std::int32_t s2 = 0;
  if (!DateToDaySerial(dates[1].year, dates[1].month, dayOfYear, s2))
    s2 = ContinuedSerial(dates[1].day, dates[1].month, dates[1].year);
  return s2 - s1;
}

std::int16_t WeekdayOf(std::int16_t day, std::int16_t month, std::int16_t year) {
  std::int16_t d = day;
  std::int32_t serial = 0;
  if (!DateToDaySerial(year, month, d, serial)) serial = ContinuedSerial(day, month, year);
  std::int32_t r = serial % 7;
  if (r < 0) r += 7;
  return static_cast<std::int16_t>(r);
}
