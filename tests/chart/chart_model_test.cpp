// The chart model: SetDates validates both dates and replaces the whole
// model, or rejects and changes nothing; the class and window the chart asks for.
#include <gtest/gtest.h>

#include <cstring>

#include "chart/chart_wnd.h"

namespace {

// The state SetDates may change, gathered for comparison. DaysLived is a global and not a member
// of the chart, so it has to be captured with the rest.
struct Model {
  CalDate birth;
  CalDate calc;
  std::int16_t origin[3];
  std::int16_t first;
  std::int16_t labelYear;
  std::int32_t daysLived;
};

// Copies by value, so a later SetDates on the same chart leaves the snapshot as it was.
Model Snapshot(const ChartWnd& c) {
  return {c.birthDate,     c.calcDate,  {c.phaseOrigin[0], c.phaseOrigin[1], c.phaseOrigin[2]},
          c.firstDayShown, c.labelYear, DaysLived};
}

bool SameDate(const CalDate& a, const CalDate& b) { return a.day == b.day && a.month == b.month && a.year == b.year; }

void ExpectSame(const Model& a, const Model& b) {
  EXPECT_TRUE(SameDate(a.birth, b.birth));
  EXPECT_TRUE(SameDate(a.calc, b.calc));
  for (int m = 0; m < 3; ++m) EXPECT_EQ(a.origin[m], b.origin[m]) << "cycle " << m;
  EXPECT_EQ(a.first, b.first);
  EXPECT_EQ(a.labelYear, b.labelYear);
  EXPECT_EQ(a.daysLived, b.daysLived);
}

struct Accepted {
  CalDate birth;
  CalDate calc;
  std::int32_t daysLived;
  std::int16_t origin[3];
  std::int16_t first;
};

TEST(SetDates, AcceptedPairsGiveTheirModel) {
  // Each origin is the calculation day of the year minus the remainder of daysLived by 23, 28 or
  // 33. For 9787 the remainders are 12, 15 and 19, so day 1 gives -11, -14 and -18. The first
  // column is 16 days before the calculation day: 1 - 16 = -15.
  const Accepted cases[] = {
      {{16, 3, 1973}, {1, 1, 2000}, 9787, {-11, -14, -18}, -15},
      {{16, 3, 1973}, {31, 12, 2000}, 10152, {357, 350, 345}, 350},
      {{16, 3, 1973}, {16, 3, 1973}, 0, {75, 75, 75}, 59},
      // Calculation before birth: remainders truncate toward zero, so the
      // origins lie on or after the calculation day.
      {{10, 1, 2000}, {1, 1, 2000}, -9, {10, 10, 10}, -15},
      {{5, 5, 1990}, {20, 2, 1990}, -74, {56, 69, 59}, 35},
      {{29, 2, 1996}, {29, 2, 2000}, 1461, {48, 55, 51}, 44},
      // The lowest accepted year; the first columns are December of year 1.
      {{1, 1, 2}, {1, 1, 2}, 0, {1, 1, 1}, -15},
      {{31, 12, 9999}, {31, 12, 9999}, 0, {365, 365, 365}, 349},
  };
  for (const Accepted& c : cases) {
    SCOPED_TRACE(testing::Message() << c.calc.day << "." << c.calc.month << "." << c.calc.year);
    ChartWnd chart;
    ASSERT_TRUE(chart.SetDates(c.birth, c.calc.day, c.calc.month, c.calc.year));
    EXPECT_EQ(chart.daysShown, 32);
    EXPECT_EQ(DaysLived, c.daysLived);
    for (int m = 0; m < 3; ++m) EXPECT_EQ(chart.phaseOrigin[m], c.origin[m]) << "cycle " << m;
    EXPECT_EQ(chart.firstDayShown, c.first);
    EXPECT_EQ(chart.labelYear, c.calc.year);
    EXPECT_TRUE(SameDate(chart.birthDate, c.birth));
    EXPECT_TRUE(SameDate(chart.calcDate, c.calc));
  }
}

TEST(SetDates, RejectedDateChangesNothing) {
  // 1 January of year 1 is valid for DateToDaySerial but refused here; as a calculation date its
  // first columns would fall in year 0.
  const CalDate bad[] = {
      {1, 1, 1},     {15, 6, 10000}, {15, 0, 2000}, {15, 13, 2000}, {0, 6, 2000},
      {29, 2, 1900}, {31, 4, 2001},  {-1, 6, 2000}, {15, 6, -5},    {32, 1, 2000},
  };
  // Valid, and different from both dates set below, so a model half replaced before the other date
  // is rejected would show in the comparison.
  const CalDate good = {10, 1, 2000};
  ChartWnd chart;
  ASSERT_TRUE(chart.SetDates({16, 3, 1973}, 1, 1, 2000));
  const Model before = Snapshot(chart);
  // Each bad date is tried in both places beside a valid partner, so the refusal can only come
  // from the bad one. Comparing after each call also proves that the global DaysLived is left
  // alone.
  for (const CalDate& d : bad) {
    SCOPED_TRACE(testing::Message() << d.day << "." << d.month << "." << d.year);
    EXPECT_FALSE(chart.SetDates(d, good.day, good.month, good.year)) << "as birth date";
    ExpectSame(Snapshot(chart), before);
    EXPECT_FALSE(chart.SetDates(good, d.day, d.month, d.year)) << "as calculation date";
    ExpectSame(Snapshot(chart), before);
  }
}

TEST(ChartWnd, StartsWithAModelThePainterCanLabel) {
  // A stale value shows that construction sets the global itself and does not rely on what it
  // finds there.
  DaysLived = 12345;  // left by an earlier chart
  ChartWnd chart;
  EXPECT_EQ(chart.daysShown, 32);
  EXPECT_GE(chart.labelYear, 2);
  EXPECT_LE(chart.labelYear, 9999);
  EXPECT_EQ(chart.labelYear, chart.calcDate.year);
  // The model of a valid pair of dates: the same as SetDates would give it.
  const Model start = Snapshot(chart);
  // The snapshot must be taken before this chart exists, because constructing it writes DaysLived
  // again.
  ChartWnd other;
  ASSERT_TRUE(other.SetDates(start.birth, start.calc.day, start.calc.month, start.calc.year));
  ExpectSame(Snapshot(other), start);
}

TEST(ChartWnd, ClassAndWindow) {
  ChartWnd chart;
  EXPECT_STREQ(chart.ClassName(), "BIO_wnd");

  CreateParams cp{};
  chart.GetCreateParams(cp);
  EXPECT_EQ(cp.style, 0x50800000u);
  EXPECT_EQ(cp.exStyle, 0u);
  EXPECT_EQ(cp.title, nullptr);

  WNDCLASS wc{};
  // The defaults go in first and AdjustClass then changes them; in the reverse order the defaults
  // could overwrite the chart's own settings. The style is compared as a whole, so any flag beyond
  // the two redraw flags fails the test.
  WndObj::FillDefaultClass(wc, chart.ClassName());
  chart.AdjustClass(wc);
  EXPECT_EQ(wc.hbrBackground, HBRUSH(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(wc.style, CS_HREDRAW | CS_VREDRAW);
}

}  // namespace
