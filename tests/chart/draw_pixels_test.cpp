// The chart on the pixels of a raster DC: the mid line black, the
// calculation day's column grey inside its black outline, ordinary frames
// grey on white; and a PNG of the chart in the build folder to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "chart/chart_drawing.h"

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
