// The chart's words for screen readers, from the same arithmetic as its
// painter: the phases, the signs that make a day's bar, the ticks and the
// columns' dates of chart/cycle_math.h.
#include "chart/describe_chart.h"

#include <cmath>
#include <cstdio>

#include "chart/cycle_math.h"
#include "texts/ui_text.h"

namespace {

// One day as the painter sees it.
struct DayReading {
  int percent[kCycleCount];  // the sine, rounded to whole percent
  bool rises[kCycleCount];   // the next day's sine is higher
  bool tick[kCycleCount];    // the painter ticks the cycle in this column
  chart_math::Bar bar;
};

DayReading ReadDay(const ChartWnd& chart, std::int32_t dayOfYear) {
  DayReading day{};
  int signSum = 0;
  for (int cycle = 0; cycle < kCycleCount; ++cycle) {
    const std::int32_t since = dayOfYear - chart.phaseOrigin[cycle];
    const double today = std::sin(chart_math::CycleAngle(since, kCyclePeriods[cycle]));
    const double tomorrow = std::sin(chart_math::CycleAngle(since + 1, kCyclePeriods[cycle]));
    signSum += chart_math::CycleSign(since, kCyclePeriods[cycle]);
    day.percent[cycle] = static_cast<int>(std::lround(today * 100.0));
    day.rises[cycle] = tomorrow > today;
    day.tick[cycle] = chart_math::IsTickDay(since, kCyclePeriods[cycle]);
  }
  day.bar = chart_math::BarFor(signSum);
  return day;
}

// "14%, падает"
std::string CycleWords(const DayReading& day, int cycle) {
  char value[16];
  std::snprintf(value, sizeof value, "%d%%, ", day.percent[cycle]);
  return value + std::string(day.rises[cycle] ? kCycleRises : kCycleFalls);
}

const char* BarMeaning(const chart_math::Bar& bar) { return kBarMeanings[2 - bar.height]; }

// "четверг, 5 июля 2001"
std::string DateWords(const chart_math::ColumnDate& date) {
  const char* month = (date.month >= 1 && date.month <= 12) ? kMonthGenitiveNames[date.month] : kMonthGenitiveNames[0];
  char text[96];
  std::snprintf(text, sizeof text, "%s, %d %s %ld", kWeekdayFullNames[date.weekday], date.day, month,
                static_cast<long>(date.year));
  return text;
}

// "физическое, интеллектуальное", or the word for none.
std::string CriticalWords(const DayReading& day) {
  std::string out;
  for (int cycle = 0; cycle < kCycleCount; ++cycle) {
    if (!day.tick[cycle]) continue;
    if (!out.empty()) out += ", ";
    out += UiText[cycle];
  }
  return out.empty() ? kTableNoCycle : out;
}

}  // namespace

std::string DescribeChart(const ChartWnd& chart) {
  // The calculation day stands in the middle of the days shown.
  const DayReading day = ReadDay(chart, chart.firstDayShown + chart.daysShown / 2);
  char date[32];
  std::snprintf(date, sizeof date, " %d.%d.%d: ", chart.calcDate.day, chart.calcDate.month, chart.calcDate.year);
  std::string out = std::string(kCalcDayWords) + date;
  for (int cycle = 0; cycle < kCycleCount; ++cycle) {
    out += UiText[cycle];
    out += ' ';
    out += CycleWords(day, cycle);
    out += cycle < kCycleCount - 1 ? "; " : ". ";
  }
  out += kBarWord;
  out += ": ";
  out += BarMeaning(day.bar);
  out += '.';
  return out;
}

std::string DescribeResults(const ChartWnd& chart) {
  // The two counts as the painter draws them, each closed by a full stop.
  char counts[96];
  std::snprintf(counts, sizeof counts, "%s %ld. %s %d. ", UiText[kUiDaysLived], static_cast<long>(DaysLived),
                UiText[kUiYearsLived], chart_math::YearsLived(chart.birthDate, chart.calcDate));
  return counts + DescribeChart(chart);
}

std::string DescribeChartDays(const ChartWnd& chart) {
  std::string out = kTableDateHeader;
  for (int cycle = 0; cycle < kCycleCount; ++cycle) out += std::string("\t") + UiText[cycle];
  out += std::string("\t") + kTableCriticalHeader + "\t" + kBarWord;
  for (int step = 0; step < chart.daysShown; ++step) {
    const std::int32_t dayOfYear = chart.firstDayShown + step;
    const DayReading day = ReadDay(chart, dayOfYear);
    out += '\n';
    out += DateWords(chart_math::DateOfDay(dayOfYear, chart.labelYear));
    if (step == chart.daysShown / 2) out += std::string(", ") + kTableCalcDayMark;
    for (int cycle = 0; cycle < kCycleCount; ++cycle) out += '\t' + CycleWords(day, cycle);
    out += '\t' + CriticalWords(day);
    out += '\t';
    out += BarMeaning(day.bar);
  }
  return out;
}
