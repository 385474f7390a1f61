// What a painting leaves behind: the context's pen, brush and font back,
// every object it made deleted, the documented end state of the context,
// and the cursor it showed meanwhile put back.
#include <gtest/gtest.h>

#include <cctype>

#include "chart/draw_chart.h"
#include "gdi/surface_dc.h"
#include "host/headless/headless.h"
#include "support/chart_drawing.h"
#include "support/layer_reset.h"
#include "trace/trace.h"

namespace {

using chart_test::Hex;
using chart_test::json;

TEST(DrawChartState, RestoresSelectionsAndDeletesWhatItMade) {
  ChartWnd chart;
  ASSERT_TRUE(chart.SetDates({16, 3, 1973}, 1, 1, 2001));
  HDC hdc = win16::gdi::createRasterDC(640, 300);
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(9, 9, 9));
  HBRUSH brush = CreateSolidBrush(RGB(7, 7, 7));
  LOGFONT lf{};
  lf.lfHeight = -10;
  HFONT font = CreateFontIndirect(&lf);
  HGDIOBJ oldPen = SelectObject(hdc, pen);
  HGDIOBJ oldBrush = SelectObject(hdc, brush);
  HGDIOBJ oldFont = SelectObject(hdc, font);
  const int liveBefore = win16::gdi::liveObjectCount();

  // While it draws, its twelve objects are alive.
  int liveWhileDrawing = -1;
  {
    chart_test::TraceCapture capture([&](const json& record) {
      if (liveWhileDrawing < 0 && record["call"] == "LineTo") liveWhileDrawing = win16::gdi::liveObjectCount();
    });
    DrawChart(hdc, 640, 300, chart);
  }

  EXPECT_EQ(liveWhileDrawing, liveBefore + 12);
  EXPECT_EQ(win16::gdi::liveObjectCount(), liveBefore);
  EXPECT_EQ(HPEN(SelectObject(hdc, oldPen)), pen);
  EXPECT_EQ(HBRUSH(SelectObject(hdc, oldBrush)), brush);
  EXPECT_EQ(HFONT(SelectObject(hdc, oldFont)), font);
  // Left as the legend set it, for the caller to set again.
  EXPECT_EQ(GetTextAlign(hdc), TA_LEFT | TA_BOTTOM | TA_UPDATECP);
  EXPECT_EQ(GetTextColor(hdc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkMode(hdc), TRANSPARENT);
  DeleteObject(pen);
  DeleteObject(brush);
  DeleteObject(font);
  DeleteDC(hdc);
}

TEST(DrawChartState, ShowsTheHourglassWhileItDraws) {
  support::resetLayer();
  const HCURSOR arrow = LoadCursor(HINSTANCE(), IDC_ARROW);
  SetCursor(arrow);
  ChartWnd chart;
  HDC hdc = win16::gdi::createRasterDC(320, 150);
  HCURSOR during{};
  {
    chart_test::TraceCapture capture([&](const json&) {
      if (!during) during = GetCursor();
    });
    DrawChart(hdc, 320, 150, chart);
  }
  EXPECT_EQ(during, LoadCursor(HINSTANCE(), IDC_WAIT));
  EXPECT_EQ(GetCursor(), arrow);
  EXPECT_EQ(win16::headless::record().cursor, win16::user::CursorImage::Shape::Arrow);
  DeleteDC(hdc);
}

TEST(CreateChartFont, AskedForArialRussianAtTheSize) {
  HDC hdc = win16::gdi::createRasterDC(100, 40);
  for (const int size : {12, 8, 1}) {
    SCOPED_TRACE(size);
    HFONT font = CreateChartFont(static_cast<std::int16_t>(size));
    ASSERT_TRUE(font);
    HGDIOBJ old = SelectObject(hdc, font);
    chart_test::TraceCapture capture;
    TextOut(hdc, 0, 0, "M", 1);
    ASSERT_EQ(capture.records().size(), 1u);
    const json& f = capture.records()[0]["font"];
    EXPECT_EQ(f["face"], "Arial");
    EXPECT_EQ(f["height"], -size);
    EXPECT_EQ(f["width"], size / 2);
    EXPECT_EQ(f["weight"], 0);
    EXPECT_EQ(f["italic"], false);
    EXPECT_EQ(f["underline"], false);
    EXPECT_EQ(f["charset"], 204);
    SelectObject(hdc, old);
    DeleteObject(font);
  }
  DeleteDC(hdc);
}

TEST(DrawChartState, StartingModelPaintsWithoutSetDates) {
  // A chart whose dates were never accepted still draws a labelled chart.
  ChartWnd chart;
  chart_test::TraceCapture capture;
  HDC hdc = win16::gdi::createRasterDC(640, 300);
  DrawChart(hdc, 640, 300, chart);
  DeleteDC(hdc);
  int dayNumbers = 0;
  for (const json& r : capture.records())
    if (r["call"] == "TextOut" && r["align"] == 6 && !r["text"].get<std::string>().empty() &&
        std::isdigit(static_cast<unsigned char>(r["text"].get<std::string>()[0])))
      ++dayNumbers;
  EXPECT_EQ(dayNumbers, 33);
}

}  // namespace

namespace {

TEST(DrawChartState, OddSizesDrawWithoutFaultAndReturnTheObjects) {
  // Sizes no window has: empty, tiny, negative, and the largest 16-bit
  // values (columns past 16 bits, fonts hundreds of pixels high). Drawn on
  // a small DC; the sanitizer build watches for undefined behaviour.
  struct Case {
    std::int16_t W, H;
  };
  const Case cases[] = {{0, 0}, {1, 1}, {-50, -20}, {8, 32767}, {32767, 8}, {32767, 32767}};
  ChartWnd chart;
  ASSERT_TRUE(chart.SetDates({16, 3, 1973}, 31, 12, 9999));
  HDC hdc = win16::gdi::createRasterDC(16, 16);
  const HGDIOBJ pen = SelectObject(hdc, GetStockObject(BLACK_PEN));
  SelectObject(hdc, pen);
  const int live = win16::gdi::liveObjectCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.W << " x " << c.H);
    DrawChart(hdc, c.W, c.H, chart);
    EXPECT_EQ(win16::gdi::liveObjectCount(), live);
    EXPECT_EQ(SelectObject(hdc, pen), pen);
  }
  DeleteDC(hdc);
}

}  // namespace
