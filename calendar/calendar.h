// Calendar arithmetic over the proleptic Gregorian calendar: leap years,
// month lengths, days of the year, day serials, weekdays. Pure functions in
// 16-bit integer arithmetic (32 bits where a value can pass 32767).
#pragma once

#include <cstdint>

// A date: day, month, year, in this order.
struct CalDate {
  std::int16_t day;
  std::int16_t month;
  std::int16_t year;
};

// Month lengths; row 0 for common years, row 1 for leap years; index 0 is 0.
extern const std::int16_t kDaysInMonth[2][13];

// 1 for a leap year, 0 otherwise; defined for every 16-bit year.
std::int16_t IsLeapYear(std::int16_t year);

// Validates a date; on success replaces `day` by the day of the year and
// stores the date's day serial (1 January of year 1 is 1). On failure
// writes nothing and gives false.
bool DateToDaySerial(std::int16_t year, std::int16_t month, std::int16_t& day, std::int32_t& serial);

// The day and month that a day of the year falls on, counted from the start
// of `year`; wraps one month into the year before and the year after.
void DayOfYearToDate(std::int16_t dayOfYear, std::int16_t year, std::int16_t& day, std::int8_t& month);

// dates[1] minus dates[0] in days; `dayOfYear` receives dates[1]'s day of the year.
std::int32_t DaysBetween(const CalDate dates[2], std::int16_t& dayOfYear);

// 0 = Sunday ... 6 = Saturday.
std::int16_t WeekdayOf(std::int16_t day, std::int16_t month, std::int16_t year);
