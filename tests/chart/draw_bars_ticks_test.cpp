// The sign bars, each in the slot of the column before its day, and the
// dotted ticks at every half period counted from the stored origins.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "support/chart_drawing.h"

namespace {

using chart_test::ChartDrawing;
using chart_test::Hex;
using chart_test::json;

// The bar drawn for day column k: it spans x(k - 1) to x(k).
const json* BarOfColumn(const std::vector<json>& bars, int k, int W) {
  for (const json& b : bars)
    if (b["left"] == MulDiv(static_cast<INT16>(k - 1), static_cast<INT16>(W), 32) &&
        b["right"] == MulDiv(static_cast<INT16>(k), static_cast<INT16>(W), 32))
      return &b;
  return nullptr;
}

TEST(DrawChartBars, SignSumsGiveHeightAndColour) {
  // 33 days lived on 18 April 1973: remainders 10, 5, 0.
  ChartDrawing d({16, 3, 1973}, {18, 4, 1973}, 640, 300);
  const std::vector<json> bars = d.Bars();
  ASSERT_EQ(bars.size(), 32u) << "every column but the first";
  EXPECT_EQ(BarOfColumn(bars, 0, 640), nullptr);
  struct Case {
    int k;
    int sum;
    int units;  // positive: above the mid line
    std::string colour;
  };
  const Case cases[] = {
      {17, +3, 2, Hex(0, 255, 0)}, {16, +2, 1, Hex(0, 128, 0)}, {12, +1, 1, Hex(0, 128, 0)}, {11, 0, 0, Hex(0, 128, 0)},
      {7, -1, -1, Hex(128, 0, 0)}, {6, -2, -1, Hex(128, 0, 0)}, {5, -3, -2, Hex(255, 0, 0)},
  };
  const int mid = 150, unit = 30;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.k << ", sum " << c.sum);
    const json* bar = BarOfColumn(bars, c.k, 640);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ((*bar)["brush"]["color"], c.colour);
    EXPECT_EQ((*bar)["top"], c.units > 0 ? mid - c.units * unit : mid);
    EXPECT_EQ((*bar)["bottom"], c.units > 0 ? mid : mid - c.units * unit);
  }
}

TEST(DrawChartBars, EqualDatesGiveAFlatBarBeforeTheCalculationDay) {
  ChartDrawing d({16, 3, 1973}, {16, 3, 1973}, 640, 300);
  const std::vector<json> bars = d.Bars();
  const json* flat = BarOfColumn(bars, 16, 640);
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ((*flat)["left"], 300);
  EXPECT_EQ((*flat)["right"], 320);
  EXPECT_EQ((*flat)["top"], 150);
  EXPECT_EQ((*flat)["bottom"], 150);
  EXPECT_EQ((*flat)["brush"]["color"], Hex(0, 128, 0));
  // One day on, all three sines are positive.
  const json* next = BarOfColumn(bars, 17, 640);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ((*next)["brush"]["color"], Hex(0, 255, 0));
}

// Column -> tick x offsets in drawing order, from the dotted lines.
std::map<int, std::vector<int>> Ticks(const ChartDrawing& d) {
  std::map<int, std::vector<int>> out;
  for (const json& l : d.Calls("LineTo")) {
    if (l["pen"]["style"] != "dot") continue;
    EXPECT_EQ(l["fromY"], 3 * d.T);
    EXPECT_EQ(l["y"], d.H / 2);
    EXPECT_EQ(l["fromX"], l["x"]);
    const int x = l["x"];
    const int k = x / 20;  // W 640: columns 20 wide, centres at 20k + 10
    out[k].push_back(x - (20 * k + 10));
  }
  return out;
}

TEST(DrawChartTicks, HalfPeriodsFromTheOrigins) {
  struct Case {
    CalDate birth;
    CalDate calc;
    std::map<int, std::vector<int>> ticks;
  };
  const Case cases[] = {
      // Equal dates: every origin is the calculation day (column 16).
      {{16, 3, 1973}, {16, 3, 1973}, {{0, {0}}, {2, {0}}, {5, {0}}, {16, {0, 2, 4}}, {27, {0}}, {30, {0}}, {32, {0}}}},
      // Seven days lived: origins in column 9. 22 days after the origin
      // (column 31) is ticked, 23 days after (column 32) is not.
      {{9, 3, 1973}, {16, 3, 1973}, {{9, {0, 2, 4}}, {20, {0}}, {23, {0}}, {25, {0}}, {31, {0}}}},
      // Nine days before birth: the origins are the birth day (column 25),
      // not a period earlier.
      {{10, 1, 2000}, {1, 1, 2000}, {{3, {0}}, {9, {0}}, {11, {0}}, {14, {0}}, {25, {0, 2, 4}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.birth.day << "." << c.birth.month << "." << c.birth.year);
    ChartDrawing d(c.birth, c.calc, 640, 300);
    EXPECT_EQ(Ticks(d), c.ticks);
  }
}

}  // namespace
