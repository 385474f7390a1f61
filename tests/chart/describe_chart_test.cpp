// The chart's words for screen readers against what its painter draws: the
// table of the days shown read back against the trace of one painting
// (dates, curves, ticks, bars and the calculation day's column), a few of
// its rows word for word, and the results said with the painted counts.
#include "chart/describe_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "kernel/codepage.h"
#include "support/chart_drawing.h"
#include "texts/ui_text.h"

namespace {

using chart_test::ChartDrawing;
using chart_test::Hex;
using chart_test::json;

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
    parts.push_back(text.substr(start, end - start));
  parts.push_back(text.substr(start));
  return parts;
}

// The table in UTF-8, a vector of cells a line; the first line the headers.
std::vector<std::vector<std::string>> TableOf(const ChartWnd& chart) {
  std::vector<std::vector<std::string>> lines;
  for (const std::string& line : Split(win16::cp::toUtf8(DescribeChartDays(chart)), '\n'))
    lines.push_back(Split(line, '\t'));
  return lines;
}

std::string Utf8(const char* cp1251) { return win16::cp::toUtf8(cp1251); }

// What the painting says of one column, read off the trace: the date from
// the texts drawn in and above it, the curves' points on its left edge, its
// ticks, the bar of its day (drawn in the column before) and its fill.
struct PaintedColumn {
  std::string dayNumber, weekday, month, year;  // month and year: the last ones drawn at or left of it
  int y[3] = {0, 0, 0};
  int yNext[3] = {0, 0, 0};  // on the next column's edge
  int ticks = 0;
  std::string barColour;  // empty: no bar painted for this day
  int barTop = 0, barBottom = 0;
  bool grey = false;
};

std::vector<PaintedColumn> ReadPainting(const ChartDrawing& d) {
  constexpr int kWidth = 20;  // W 640 over 32 days
  std::vector<PaintedColumn> columns(33);
  std::map<int, std::string> months, years;  // by the x they start at
  for (const json& t : d.Calls("TextOut")) {
    const int x = t["x"], y = t["y"];
    const std::string text = t["text"];
    if (t["align"] == 6 && y == 2 * d.T + 2) columns[static_cast<std::size_t>(x / kWidth)].dayNumber = text;
    if (t["align"] == 6 && y == d.H - 3 * d.T) columns[static_cast<std::size_t>(x / kWidth)].weekday = text;
    if (t["align"] == 0 && y == d.T) months[x] = text;
    if (t["align"] == 0 && y == 0) years[x] = text;
  }
  for (int k = 0; k <= 32; ++k) {
    PaintedColumn& c = columns[static_cast<std::size_t>(k)];
    c.month = std::prev(months.upper_bound(k * kWidth))->second;
    c.year = std::prev(years.upper_bound(k * kWidth))->second;
  }
  for (int m = 0; m < 3; ++m)
    for (const json& segment : d.Curve(m)) {
      const int k = static_cast<int>(segment["fromX"]) / kWidth;
      columns[static_cast<std::size_t>(k)].y[m] = segment["fromY"];
      if (k > 0) columns[static_cast<std::size_t>(k - 1)].yNext[m] = segment["fromY"];
    }
  for (const json& l : d.Calls("LineTo"))
    if (l["pen"]["style"] == "dot") ++columns[static_cast<std::size_t>(static_cast<int>(l["x"]) / kWidth)].ticks;
  for (const json& bar : d.Bars()) {
    // The bar of day k fills the slot of column k - 1.
    PaintedColumn& c = columns[static_cast<std::size_t>(static_cast<int>(bar["right"]) / kWidth)];
    c.barColour = bar["brush"]["color"];
    c.barTop = bar["top"];
    c.barBottom = bar["bottom"];
  }
  for (const json& f : d.Frames())
    if (f["brush"].is_object() && f["brush"]["color"] == Hex(220, 220, 220))
      columns[static_cast<std::size_t>(static_cast<int>(f["left"]) / kWidth)].grey = true;
  return columns;
}

// What a bar of this height in units says.
std::string BarWords(int units) { return Utf8(kBarMeanings[2 - units]); }

TEST(DescribeChartDays, EveryRowSaysWhatItsColumnShows) {
  struct Case {
    CalDate birth, calc;
  };
  const Case cases[] = {
      {{16, 3, 1973}, {5, 7, 2001}},   // the walk's day: ticks of two cycles
      {{16, 3, 1973}, {16, 3, 1973}},  // every cycle starts on the calculation day
      {{16, 3, 1973}, {1, 1, 2001}},   // from December 2000 into January 2001
      {{10, 1, 2000}, {1, 1, 2000}},   // nine days before birth
      {{29, 2, 1960}, {29, 2, 2000}},  // a leap day, March after it
      {{1, 1, 1900}, {31, 12, 9999}},  // the last year: January of the year after
  };
  std::map<std::string, int> weekdayIndex;
  for (int i = 0; i < 7; ++i) weekdayIndex[Utf8(kWeekdayNames[i])] = i;
  std::map<std::string, int> monthIndex;
  for (int i = 1; i <= 12; ++i) monthIndex[Utf8(kMonthNames[i])] = i;

  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.calc.day << "." << c.calc.month << "." << c.calc.year);
    ChartDrawing d(c.birth, c.calc, 640, 300);
    const std::vector<PaintedColumn> painted = ReadPainting(d);
    const auto table = TableOf(d.chart);
    ASSERT_EQ(table.size(), 33u) << "the headers and a row for each of the 32 days shown";
    EXPECT_EQ(table[0], (std::vector<std::string>{"Дата", "физическое", "эмоциональное", "интеллектуальное",
                                                  "Критический день", "Столбик"}));
    const int mid = d.H / 2, unit = d.H / 10, amplitude = mid - 3 * d.T;
    for (std::size_t k = 0; k < 32; ++k) {
      SCOPED_TRACE(testing::Message() << "column " << k);
      const std::vector<std::string>& row = table[k + 1];
      const PaintedColumn& p = painted[k];
      ASSERT_EQ(row.size(), 6u);
      // The date: the painted weekday, day number, month and year, in words.
      const std::string date = Utf8(kWeekdayFullNames[weekdayIndex.at(p.weekday)]) + ", " + p.dayNumber + " " +
                               Utf8(kMonthGenitiveNames[monthIndex.at(p.month)]) + " " + p.year;
      EXPECT_EQ(row[0], p.grey ? date + ", день расчета" : date);
      EXPECT_EQ(p.grey, k == 16);
      // Each cycle: the painted curve's height over the amplitude, within
      // what truncating y to a pixel can hide, and its direction to the
      // next column where the pixels show one.
      int ticked = 0;
      for (std::size_t m = 0; m < 3; ++m) {
        const std::string& cycle = row[1 + m];
        const double drawn = 100.0 * (mid - p.y[m]) / amplitude;
        EXPECT_NEAR(std::atoi(cycle.c_str()), drawn, 100.0 / amplitude + 0.5) << "cycle " << m;
        if (p.yNext[m] != p.y[m]) {
          const bool rises = p.yNext[m] < p.y[m];
          EXPECT_NE(cycle.find(rises ? "растет" : "падает"), std::string::npos) << "cycle " << m << ": " << cycle;
        }
        ticked += row[4].find(Utf8(UiText[m])) != std::string::npos;
      }
      // As many cycles named as ticks drawn in the column.
      EXPECT_EQ(ticked, p.ticks) << row[4];
      EXPECT_EQ(row[4] == "нет", p.ticks == 0);
      // The day's bar, where the painter draws it (the first day's is not drawn).
      if (k > 0) {
        ASSERT_FALSE(p.barColour.empty());
        const int units = p.barTop < mid ? (mid - p.barTop) / unit : -(p.barBottom - mid) / unit;
        EXPECT_EQ(row[5], BarWords(units));
      }
    }
  }
}

TEST(DescribeChartDays, RowsWordForWord) {
  struct Case {
    CalDate birth, calc;
    std::size_t row;  // from 0, the first day shown
    const char* cells;
  };
  const Case cases[] = {
      {{16, 3, 1973},
       {16, 3, 1973},
       16,
       "пятница, 16 марта 1973, день расчета\t0%, растет\t0%, растет\t0%, растет\t"
       "физическое, эмоциональное, интеллектуальное\tциклы поровну"},
      {{16, 3, 1973},
       {16, 3, 1973},
       17,
       "суббота, 17 марта 1973\t27%, растет\t22%, растет\t19%, растет\tнет\tвсе три цикла выше нуля"},
      {{16, 3, 1973},
       {1, 1, 2001},
       0,
       "суббота, 16 декабря 2000\t-100%, растет\t22%, растет\t91%, растет\tнет\tбольше циклов выше нуля"},
      {{16, 3, 1973},
       {1, 1, 2001},
       16,
       "понедельник, 1 января 2001, день расчета\t40%, падает\t-62%, падает\t-87%, падает\tнет\t"
       "больше циклов ниже нуля"},
      {{10, 1, 2000},
       {1, 1, 2000},
       25,
       "понедельник, 10 января 2000\t0%, растет\t0%, растет\t0%, растет\t"
       "физическое, эмоциональное, интеллектуальное\tциклы поровну"},
      {{16, 3, 1973},
       {29, 2, 2000},
       17,
       "среда, 1 марта 2000\t73%, растет\t-90%, падает\t62%, падает\tнет\tбольше циклов выше нуля"},
  };
  for (const Case& c : cases) {
    ChartWnd chart;
    ASSERT_TRUE(chart.SetDates(c.birth, c.calc.day, c.calc.month, c.calc.year));
    const std::vector<std::string> lines = Split(win16::cp::toUtf8(DescribeChartDays(chart)), '\n');
    ASSERT_EQ(lines.size(), 33u);
    EXPECT_EQ(lines[c.row + 1], c.cells);
    // The calculation day's row says what the chart's description says of it.
    const std::string description = win16::cp::toUtf8(DescribeChart(chart));
    const std::vector<std::string> calcDay = Split(lines[17], '\t');
    for (std::size_t m = 0; m < 3; ++m)
      EXPECT_NE(description.find(Utf8(UiText[m]) + " " + calcDay[1 + m]), std::string::npos) << description;
    EXPECT_NE(description.find("Столбик: " + calcDay[5] + "."), std::string::npos) << description;
  }
}

TEST(DescribeResults, TheCountsAsPaintedThenTheCalculationDay) {
  // The day before and the day of the birthday: the years lived change.
  for (const CalDate calc : {CalDate{15, 3, 2001}, CalDate{16, 3, 2001}}) {
    ChartDrawing d({16, 3, 1973}, calc, 640, 300);
    std::vector<std::string> counts;
    for (const json& t : d.Calls("TextOut"))
      if (t["align"] == (TA_RIGHT | TA_BOTTOM)) counts.push_back(t["text"]);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(win16::cp::toUtf8(DescribeResults(d.chart)),
              counts[0] + ". " + counts[1] + ". " + win16::cp::toUtf8(DescribeChart(d.chart)));
    EXPECT_EQ(counts[1], calc.day == 15 ? "Лет прожито: 27" : "Лет прожито: 28");
  }
}

}  // namespace
