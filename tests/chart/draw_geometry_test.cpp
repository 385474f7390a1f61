// Where the chart puts things: column edges and font size from W, pen
// widths from H, the mid line with the context's own pen, and the curves
// through one point per column.
#include <gtest/gtest.h>

#include <cmath>

#include "chart/draw_chart.h"
#include "gdi/surface_dc.h"
#include "support/chart_drawing.h"

namespace {

using chart_test::ChartDrawing;
using chart_test::Hex;
using chart_test::json;

// Judges the chart by the calls that drew it rather than by its pixels: a test gives a
// ChartDrawing two dates and a size, then reads the recorded calls back as json and compares
// coordinates, pens, brushes and fonts. The expected numbers follow from the width, the height and
// d.T, so a size changed in a test changes its numbers too. The mid line test calls DrawChart
// itself, because its DC must hold a known pen before the drawing starts.
constexpr CalDate kBirth = {16, 3, 1973};
constexpr CalDate kNewYear2001 = {1, 1, 2001};

TEST(DrawChartGeometry, ColumnEdgesAndFontFollowTheWidth) {
  struct Case {
    int W;
    std::vector<int> firstEdges;  // x(0), x(1), ...
    int fontSize;
  };
  // Edges are k * W / 32 and the font size scales as W * 12 / 640, so 400 gives 400 * 12 / 640 =
  // 7.5.
  const Case cases[] = {
      {640, {0, 20, 40, 60, 80}, 12},
      {400, {0, 13, 25, 38, 50}, 8},  // 12.5 and 37.5 round away from zero; 7.5 rounds up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.W);
    ChartDrawing d(kBirth, kNewYear2001, c.W, 300);
    const std::vector<json> frames = d.Frames();
    ASSERT_EQ(frames.size(), 33u) << "every column, the last one included, has its frame";
    // Stops one short of the list, since frame k also needs x(k + 1) for its right edge.
    // Neighbouring frames are thereby held to one shared edge.
    for (std::size_t k = 0; k + 1 < c.firstEdges.size(); ++k) {
      EXPECT_EQ(frames[k]["left"], c.firstEdges[k]) << "column " << k;
      EXPECT_EQ(frames[k]["right"], c.firstEdges[k + 1]) << "column " << k;
    }
    for (const json& f : frames) {
      EXPECT_EQ(f["top"], 2 * d.T);
      EXPECT_EQ(f["bottom"], 300 - 2 * d.T);
    }
    // The 33rd column starts at the right edge: wholly outside the chart.
    EXPECT_EQ(frames[32]["left"], c.W);
    for (const json& t : d.Calls("TextOut")) {
      EXPECT_EQ(t["font"]["height"], -c.fontSize);
      EXPECT_EQ(t["font"]["width"], c.fontSize / 2);
      EXPECT_EQ(t["font"]["face"], "Arial");
      EXPECT_EQ(t["font"]["charset"], 204);
    }
  }
}

TEST(DrawChartGeometry, CalculationDayIsTheOnlyBlackFrameFilledGrey) {
  ChartDrawing d(kBirth, kNewYear2001, 640, 300);
  const std::vector<json> frames = d.Frames();
  ASSERT_EQ(frames.size(), 33u);
  for (std::size_t k = 0; k < frames.size(); ++k) {
    if (k == 16) {
      EXPECT_EQ(frames[k]["pen"]["color"], Hex(0, 0, 0));
      EXPECT_EQ(frames[k]["brush"]["color"], Hex(220, 220, 220));
    } else {
      EXPECT_EQ(frames[k]["pen"]["color"], Hex(220, 220, 220)) << k;
      EXPECT_TRUE(frames[k]["brush"].is_null()) << "ordinary frames are hollow, column " << k;
    }
  }
}

TEST(DrawChartGeometry, PenWidthsFollowTheHeight) {
  struct Case {
    int H;
    int cycle[3];
    int frame;  // grey and black pens
  };
  // The division by 300 comes before the factor: 299 / 300 = 0 leaves the third curve at 0, where
  // 3 * 299 / 300 would give 2.
  const Case cases[] = {{299, {0, 0, 0}, 0}, {300, {1, 2, 3}, 1}, {600, {2, 4, 6}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.H);
    ChartDrawing d(kBirth, kNewYear2001, 640, c.H);
    for (int m = 0; m < 3; ++m) {
      const std::vector<json> curve = d.Curve(m);
      ASSERT_FALSE(curve.empty());
      for (const json& seg : curve) EXPECT_EQ(seg["pen"]["width"], c.cycle[m]) << "cycle " << m;
    }
    for (const json& f : d.Frames()) EXPECT_EQ(f["pen"]["width"], c.frame);
    for (const json& b : d.Bars()) EXPECT_EQ(b["pen"]["width"], c.frame);
    // Counted so that the checks in the loop cannot pass on a drawing without dotted lines. The
    // dotted pen keeps width 1 even at H 600, where the other pens double.
    int dotted = 0;
    for (const json& l : d.Calls("LineTo")) {
      if (l["pen"]["style"] != "dot") continue;
      ++dotted;
      EXPECT_EQ(l["pen"]["width"], 1);
      EXPECT_EQ(l["pen"]["color"], Hex(0, 0, 0));
    }
    EXPECT_GT(dotted, 0);
  }
}

TEST(DrawChartGeometry, MidLineUsesThePenTheContextCameWith) {
  ChartWnd chart;
  chart.SetDates(kBirth, 1, 1, 2001);
  HDC hdc = win16::gdi::createRasterDC(640, 300);
  HPEN own = CreatePen(PS_SOLID, 3, RGB(1, 2, 3));
  HGDIOBJ before = SelectObject(hdc, own);
  std::vector<json> records;
  {
    chart_test::TraceCapture capture;
    DrawChart(hdc, 640, 300, chart);
    records = capture.records();
  }
  json first;
  for (const json& r : records)
    if (r["call"] == "LineTo") {
      first = r;
      break;
    }
  ASSERT_TRUE(first.is_object());
  EXPECT_EQ(first["fromX"], 0);
  EXPECT_EQ(first["fromY"], 150);
  EXPECT_EQ(first["x"], 640);
  EXPECT_EQ(first["y"], 150);
  EXPECT_EQ(first["pen"]["color"], Hex(1, 2, 3));
  EXPECT_EQ(first["pen"]["width"], 3);
  // SelectObject returns the pen it replaces, so this one call shows what DrawChart left selected
  // and also frees the pen for DeleteObject, which must not get a selected one.
  EXPECT_EQ(HPEN(SelectObject(hdc, before)), own) << "the context's pen is back";
  DeleteObject(own);
  DeleteDC(hdc);
}

TEST(DrawChartGeometry, CurvesRunThrough33PointsOnTheColumnEdges) {
  // Birth 16 March 1973, calculation 1 January 2001: 10153 days lived,
  // remainders 10, 17, 22, so the origins are -9, -16 and -21 and the
  // first day shown is -15.
  ChartDrawing d(kBirth, kNewYear2001, 640, 300);
  // The calculation day is i = 1 (column 16: -15 + 16), so an origin is 1 minus the remainder: 1 -
  // 10 = -9.
  const int origins[3] = {-9, -16, -21};
  const int periods[3] = {23, 28, 33};
  const int mid = 150;
  // At sine 1 a curve peaks at mid - A = 3 * d.T, inside the frames, which start at 2 * d.T.
  const double A = mid - 3 * d.T;
  for (int m = 0; m < 3; ++m) {
    SCOPED_TRACE(m);
    const std::vector<json> curve = d.Curve(m);
    ASSERT_EQ(curve.size(), 33u);
    for (int k = 0; k <= 32; ++k) {
      const int i = -15 + k;
      const double theta = (i - origins[m]) * 2.0 * 3.141592653589793 / periods[m];
      const int y = static_cast<int>(std::trunc(mid - std::sin(theta) * A));
      // Column 0 has no day before it, so its segment ends on its own point; that makes 33
      // segments, not 32.
      const json& seg = curve[k];
      // MoveTo(x(k), y) then LineTo back to the point of the day before.
      EXPECT_EQ(seg["fromX"], 20 * k) << k;
      EXPECT_EQ(seg["fromY"], y) << k;
      EXPECT_EQ(seg["x"], k == 0 ? 0 : 20 * (k - 1)) << k;
      EXPECT_EQ(seg["y"], k == 0 ? y : curve[k - 1]["fromY"].get<int>()) << k;
    }
    EXPECT_EQ(curve[32]["fromX"], 640) << "the last point lies on the right edge";
  }
}

}  // namespace
