// The chart's arithmetic: signs at the zero points of the sines with no
// tolerance, the curve's truncation, the bar table and the column edges.
#include "chart/cycle_math.h"

#include <gtest/gtest.h>

namespace {

using namespace chart_math;

TEST(CycleSign, ZeroPointsCountWithTheSignOfTheDoubleSine) {
  struct Case {
    std::int32_t days;
    std::int16_t period;
    int sign;
  };
  const Case cases[] = {
      {0, 23, 0},
      {0, 28, 0},
      {0, 33, 0},  // the origin day is an exact zero
      {14, 28, 1},
      {42, 28, 1},
      {-28, 28, 1},
      {28, 28, -1},
      {-14, 28, -1},
      {-42, 28, -1},
      {23, 23, -1},
      {46, 23, -1},
      {-23, 23, 1},
      {-46, 23, 1},
      {33, 33, -1},
      {-33, 33, 1},
      // Ordinary days, away from the zeros.
      {1, 23, 1},
      {12, 23, -1},
      {-1, 33, -1},
      {20, 28, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(CycleSign(c.days, c.period), c.sign) << c.days << " of " << c.period;
}

TEST(CurveY, TruncatesTowardZero) {
  // mid - sine * A: 100 - (-0.529) * 100 = 152.9 -> 152; 0 - 0.007 * 100 = -0.7 -> 0.
  EXPECT_EQ(CurveY(100, 100, -0.529), 152);
  EXPECT_EQ(CurveY(0, 100, 0.007), 0);
  EXPECT_EQ(CurveY(0, 100, 0.019), -1);
  // A negative amplitude (a chart lower than its texts) turns the curve over.
  EXPECT_EQ(CurveY(10, -20, 1.0), 30);
  // Far outside 16 bits the value is held, never converted out of range.
  EXPECT_EQ(CurveY(30000, -30000, 1.0), 32767);
  EXPECT_EQ(CurveY(-30000, 30000, 1.0), -32768);
}

TEST(BarFor, SumsToHeightsAndBrushes) {
  const int heights[7] = {-2, -1, -1, 0, 1, 1, 2};
  const int brushes[7] = {3, 2, 2, 0, 0, 0, 1};
  for (int s = -3; s <= 3; ++s) {
    EXPECT_EQ(BarFor(s).height, heights[s + 3]) << s;
    EXPECT_EQ(BarFor(s).brush, brushes[s + 3]) << s;
  }
}

TEST(ColumnX, RoundsHalvesAwayFromZero) {
  for (int k = 0; k <= 33; ++k) EXPECT_EQ(ColumnX(static_cast<std::int16_t>(k), 640, 32), 20 * k);
  EXPECT_EQ(ColumnX(1, 400, 32), 13);
  EXPECT_EQ(ColumnX(2, 400, 32), 25);
  EXPECT_EQ(ColumnX(3, 400, 32), 38);
  EXPECT_EQ(ColumnX(-1, 400, 32), -13);
  // The edge past the last column of the widest chart lies past 16 bits.
  EXPECT_EQ(ColumnX(33, 32767, 32), 33791);
  EXPECT_EQ(ColumnX(32, 32767, 32), 32767);
  EXPECT_EQ(ColumnCentre(13, 25), 19);
  EXPECT_EQ(ColumnCentre(-13, 0), -7);  // rounded down, not toward zero
}

TEST(WeekdayIndex, AlwaysOneOfTheSevenNames) {
  const std::int16_t in[] = {0, 6, 7, -1, -7, 13, 32767, -32768};
  const int out[] = {0, 6, 0, 6, 0, 6, 32767 % 7, ((-32768 % 7) + 7) % 7};
  for (int j = 0; j < 8; ++j) EXPECT_EQ(WeekdayIndex(in[j]), out[j]) << in[j];
}

}  // namespace
