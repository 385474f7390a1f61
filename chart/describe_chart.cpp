// The chart's description for screen readers, from the same arithmetic as
// its painter.
#include "chart/describe_chart.h"

#include <cmath>
#include <cstdio>

#include "chart/cycle_math.h"
#include "texts/ui_text.h"

std::string DescribeChart(const ChartWnd& chart) {
  // The calculation day stands in the middle of the days shown.
  const std::int32_t calcDay = chart.firstDayShown + chart.daysShown / 2;
  char date[32];
  std::snprintf(date, sizeof date, " %d.%d.%d: ", chart.calcDate.day, chart.calcDate.month, chart.calcDate.year);
  std::string out = std::string(kCalcDayWords) + date;
  int signSum = 0;
  for (int cycle = 0; cycle < 3; ++cycle) {
    // Day number relative to this cycle's origin; the sine and the sign below both start from it,
    // as in the painter.
    const std::int32_t since = calcDay - chart.phaseOrigin[cycle];
    const double today = std::sin(chart_math::CycleAngle(since, kCyclePeriods[cycle]));
    const double tomorrow = std::sin(chart_math::CycleAngle(since + 1, kCyclePeriods[cycle]));
    signSum += chart_math::CycleSign(since, kCyclePeriods[cycle]);
    char value[16];
    std::snprintf(value, sizeof value, " %d%%, ", static_cast<int>(std::lround(today * 100.0)));
    out += UiText[cycle];
    out += value;
    // The unrounded sines of the two days are compared, so the direction holds even where both
    // round to the same percent; equal values read as falling.
    out += tomorrow > today ? kCycleRises : kCycleFalls;
    out += cycle < 2 ? "; " : ". ";
  }
  const chart_math::Bar bar = chart_math::BarFor(signSum);
  out += kBarWord;
  out += ": ";
  // The meanings are listed from the tallest bar down: height 2 reads entry 0, height -1 entry 3.
  out += kBarMeanings[2 - bar.height];
  out += '.';
  return out;
}
