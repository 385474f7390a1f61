// The arithmetic of the chart: column edges, the phase of a cycle on a day,
// the sign that goes into a day's bar, the curve's y, the ticks, a column's
// date and the years lived. Shared by the painter, the words that describe
// the chart to a screen reader, and their tests.
#pragma once

#include <cmath>
#include <cstdint>

#include "calendar/calendar.h"
#include "win16.h"

namespace chart_math {

inline constexpr double kPi = 3.141592653589793;

// Left edge of column k of a chart W wide with D day steps: k × W / D with
// MulDiv's rounding (halves away from zero), in 32 bits, so that the edge of
// the column past the last, which lies right of W, is right even where it
// no longer fits in 16 bits (MulDiv would give -1 there).
inline int ColumnX(int k, int W, int D) {
  const long long p = static_cast<long long>(k) * W;
  const long long ad = D < 0 ? -static_cast<long long>(D) : D;
  if (ad == 0) return -1;
  const long long ap = p < 0 ? -p : p;
  long long q = (ap + ad / 2) / ad;
  if ((p < 0) != (D < 0)) q = -q;
  return static_cast<int>(q);
}

// The centre of a column, rounded down (also for negative edges).
inline int ColumnCentre(int x0, int x1) {
  const int sum = x0 + x1;
  return sum >= 0 ? sum / 2 : -((-sum + 1) / 2);
}

// A coordinate for a GDI call, which takes 16 bits: held to that range
// instead of wrapping around. The chart is clipped to 0..W, and W fits in
// 16 bits, so a rectangle whose corner is held this way covers the same
// visible pixels.
inline std::int16_t Coordinate16(int v) {
  return static_cast<std::int16_t>(v < -32768 ? -32768 : (v > 32767 ? 32767 : v));
}
inline bool Fits16(int v) { return v >= -32768 && v <= 32767; }

// Phase angle of a cycle `daysSinceOrigin` days after its origin.
inline double CycleAngle(std::int32_t daysSinceOrigin, std::int16_t period) {
  return static_cast<double>(daysSinceOrigin) * 2.0 * kPi / static_cast<double>(period);
}

// +1, -1, or 0 for an exact zero: no tolerance, so the tiny sines at the
// half-period days count with the sign the double arithmetic gives them.
inline int SignOf(double v) { return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0); }

inline int CycleSign(std::int32_t daysSinceOrigin, std::int16_t period) {
  return SignOf(std::sin(CycleAngle(daysSinceOrigin, period)));
}

// mid - sin * amplitude, truncated toward zero; a value beyond 16 bits (a
// chart far too low for its font) is held at the nearest 16-bit value
// rather than converted out of range.
inline std::int16_t CurveY(std::int16_t mid, std::int32_t amplitude, double sine) {
  const double y = static_cast<double>(mid) - sine * static_cast<double>(amplitude);
  if (!(y > -32768.0)) return -32768;
  if (!(y < 32767.0)) return 32767;
  return static_cast<std::int16_t>(y);
}

// Bar height in units and bar brush index for a sign sum of -3 to 3.
struct Bar {
  std::int16_t height;
  int brush;
};

inline Bar BarFor(int signSum) {
  switch (signSum) {
    case 3:
      return {2, 1};
    case 2:
    case 1:
      return {1, 0};
    case 0:
      return {0, 0};
    case -1:
    case -2:
      return {-1, 2};
    default:
      return {-2, 3};  // -3; the three signs allow nothing lower
  }
}

// A weekday number that indexes the seven names whatever WeekdayOf gave.
inline int WeekdayIndex(std::int16_t wd) { return ((wd % 7) + 7) % 7; }

// Whether a cycle gets a tick on the day `daysSinceOrigin` after its origin:
// every half period (11, 14 and 16 days), where the curve crosses zero.
inline bool IsTickDay(std::int32_t daysSinceOrigin, std::int16_t period) { return daysSinceOrigin % (period / 2) == 0; }

// The date of a column: the day and month DayOfYearToDate gives, the year
// they fall in (December of the year before for i <= 0, January of the year
// after past the end of the year) and the weekday as an index of the names.
struct ColumnDate {
  std::int16_t day;
  std::int8_t month;
  std::int32_t year;
  int weekday;
};

// The date of day i of the year `labelYear` counts in.
inline ColumnDate DateOfDay(int dayOfYear, std::int16_t labelYear) {
  ColumnDate date{};
  DayOfYearToDate(static_cast<INT16>(dayOfYear), labelYear, date.day, date.month);
  date.year = labelYear;
  if (dayOfYear <= 0) {
    date.year = labelYear - 1;
  } else if (dayOfYear > 365 + IsLeapYear(labelYear)) {
    date.year = labelYear + 1;
  }
  date.weekday = WeekdayIndex(WeekdayOf(date.day, date.month, static_cast<INT16>(date.year)));
  return date;
}

// Whole years from the birth date to the calculation date.
inline std::int16_t YearsLived(const CalDate& birth, const CalDate& calc) {
  int years = calc.year - birth.year;
  if (calc.month < birth.month || (calc.month == birth.month && calc.day < birth.day)) --years;
  return static_cast<std::int16_t>(years);
}

}  // namespace chart_math
