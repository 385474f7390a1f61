// The chart on the pixels of a raster DC: the mid line black, the
// calculation day's column grey inside its black outline, ordinary frames
// grey on white; and a PNG of the chart in the build folder to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "support/chart_drawing.h"

namespace {

using chart_test::ChartDrawing;
using chart_test::json;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(220, 220, 220);

// True when no curve comes within `margin` of row y between x(k - 1) and x(k).
bool CurvesClearOfRow(const ChartDrawing& d, int k, int y, int margin) {
  for (int m = 0; m < 3; ++m) {
    const json seg = d.Curve(m).at(k);  // from the point of day k back to day k - 1
    const int a = seg["fromY"], b = seg["y"];
    if (std::min(a, b) - margin <= y && y <= std::max(a, b) + margin) return false;
  }
  return true;
}

TEST(DrawChartPixels, MidLineIsOnePixelBlackOnTheMiddleRow) {
  ChartDrawing d({16, 3, 1973}, {1, 1, 2001}, 640, 300);
  const int mid = 150;
  const std::vector<json> bars = d.Bars();
  int risingSlotsSeen = 0;
  for (const json& bar : bars) {
    const int left = bar["left"], right = bar["right"];
    const int k = right / 20;
    if (!CurvesClearOfRow(d, k, mid, 4)) continue;
    const int x = (left + right) / 2;
    EXPECT_EQ(d.Pixel(x, mid), kBlack) << "slot " << left << "-" << right;
    if (bar["bottom"] == mid && bar["top"] < mid) {
      // Above the line the rising bar's colour; below it the white page.
      ++risingSlotsSeen;
      EXPECT_EQ(d.Pixel(x, mid + 1), kWhite) << "slot " << left;
      EXPECT_NE(d.Pixel(x, mid - 2), kWhite) << "slot " << left;
    }
  }
  EXPECT_GT(risingSlotsSeen, 0) << "a slot where only the mid line can make the row black";
}

TEST(DrawChartPixels, CalculationDayColumnIsGreyInABlackOutline) {
  ChartDrawing d({16, 3, 1973}, {1, 1, 2001}, 640, 300);
  const int top = 2 * d.T;
  // Column 16 spans 320 to 340; the outline lies inside it.
  EXPECT_EQ(d.Pixel(320, top + 1), kBlack);
  EXPECT_EQ(d.Pixel(339, top + 1), kBlack);
  EXPECT_EQ(d.Pixel(330, top), kBlack);
  EXPECT_EQ(d.Pixel(323, top + 1), kGrey);
  EXPECT_EQ(d.Pixel(336, 300 - 2 * d.T - 3), kGrey);
  EXPECT_EQ(d.Pixel(330, 300 - 2 * d.T - 1), kBlack);
  // An ordinary column: a grey frame on white.
  EXPECT_EQ(d.Pixel(100, top + 1), kGrey);
  EXPECT_EQ(d.Pixel(103, top + 1), kWhite);
  EXPECT_EQ(d.Pixel(103, top - 1), kWhite) << "above the frames lies the white month band";

  const std::string png = std::string(ZEPH_BINARY_DIR) + "/chart_2001-01-01.png";
  EXPECT_TRUE(d.WritePng(png));
}

}  // namespace

namespace {

using chart_test::ChartDrawing;
using chart_test::json;

bool AnyDark(const ChartDrawing& d, int x0, int x1, int y0, int y1) {
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2) {
      const COLORREF c = d.Pixel(x, y);
      if (GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100) return true;
    }
  return false;
}

// At the largest width a window can have, the corners past the last column
// (the white boxes of a month that starts there, the frame of the column
// past the last) lie beyond 16 bits: they must not wrap around and wipe or
// cover the chart. 16.7.2001 starts with 30 June; July starts in column 1,
// August in the column past the last, at x = W.
TEST(DrawChartPixels, TheLargestWidthKeepsEveryLabelAndFrame) {
  const int W = 32767, H = 4400;
  ChartDrawing d({16, 3, 1973}, {16, 7, 2001}, W, H, 2600, 2300);
  const int T = d.T;
  ASSERT_LT(3 * T, 2300);
  // No rectangle is turned inside out by a corner that wrapped around.
  for (const json& r : d.Calls("Rectangle")) {
    EXPECT_LE(r["left"].get<int>(), r["right"].get<int>()) << r.dump();
    EXPECT_GE(r["left"].get<int>(), -32768) << r.dump();
  }
  const int x1 = (W + 16) / 32;  // x(1), MulDiv's rounding
  // The year of the first column, at its top left, and the two month names.
  EXPECT_TRUE(AnyDark(d, 0, x1 - 10, 0, T - 2)) << "the year 2001 is wiped";
  EXPECT_TRUE(AnyDark(d, 0, x1 - 10, T, 2 * T - 2)) << "June is wiped";
  EXPECT_TRUE(AnyDark(d, x1, 2600, T, 2 * T - 2)) << "July is wiped";
  // June, July, and August at x = W (clipped away), all three drawn.
  int monthNames = 0;
  for (const json& t : d.Calls("TextOut")) monthNames += t["y"] == T;
  EXPECT_EQ(monthNames, 3);
  // A bar two units high rises above the frames' top edge (2T): the frame of
  // the column past the last, drawn after it, must not cross it there with
  // a grey line across the whole chart.
  int tallBars = 0;
  for (const json& bar : d.Bars()) {
    const int left = bar["left"], right = bar["right"], top = bar["top"];
    if (right > 2600 || top >= 2 * T - 4) continue;
    ++tallBars;
    EXPECT_NE(d.Pixel((left + right) / 2, 2 * T), RGB(220, 220, 220)) << "a grey line over the bar at " << left;
  }
  EXPECT_GT(tallBars, 0) << "no bar that rises above the frames in the strip drawn";
  d.WritePng(std::string(ZEPH_BINARY_DIR) + "/tests/chart_largest_width_left.png");
}

}  // namespace
