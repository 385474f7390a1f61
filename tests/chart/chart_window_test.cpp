// The chart as a window: made under a parent window on the headless host,
// it paints the whole chart at its client size on every WM_PAINT and
// paints itself anew, whole, after a resize.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "chart/draw_chart.h"
#include "gdi/surface_dc.h"
#include "host/headless/headless.h"
#include "kernel/resources.h"
#include "support/chart_drawing.h"
#include "support/layer_reset.h"

extern HINSTANCE hAppInstance;

namespace {

using chart_test::json;

HWND MakeParent(int w, int h) {
  static const char* const kClass = "ChartTestParent";
  WNDCLASS wc{};
  if (!GetClassInfo(hAppInstance, kClass, &wc)) {
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = hAppInstance;
    wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
    wc.hbrBackground = HBRUSH(static_cast<WORD>(COLOR_WINDOW + 1));
    wc.lpszClassName = kClass;
    RegisterClass(&wc);
  }
  return CreateWindowEx(0, kClass, "parent", WS_POPUP | WS_VISIBLE, 0, 0, static_cast<INT16>(w), static_cast<INT16>(h),
                        HWND(), HMENU(), hAppInstance, nullptr);
}

struct Image {
  cairo_surface_t* s;
  explicit Image(const std::string& path) : s(cairo_image_surface_create_from_png(path.c_str())) {}
  ~Image() { cairo_surface_destroy(s); }
  bool ok() const { return cairo_surface_status(s) == CAIRO_STATUS_SUCCESS; }
  std::uint32_t at(int x, int y) const {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(s) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s));
    return row[x] & 0xFFFFFF;
  }
};

// Counts the pixels of the window's client area, at (ox, oy) of the
// snapshot, that differ from the same chart drawn on a raster DC.
int DifferingPixels(const Image& shot, int ox, int oy, ChartWnd& chart, int w, int h) {
  HDC ref = win16::gdi::createRasterDC(w, h);
  DrawChart(ref, static_cast<INT16>(w), static_cast<INT16>(h), chart);
  cairo_surface_t* rs = win16::gdi::surfaceOf(ref);
  cairo_surface_flush(rs);
  int differing = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          cairo_image_surface_get_data(rs) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(rs));
      const std::uint32_t want = row[x] & 0xFFFFFF;
      if (shot.at(ox + x, oy + y) != want) ++differing;
    }
  DeleteDC(ref);
  return differing;
}

class ChartWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    support::resetLayer();
    hAppInstance = win16::res::programInstance();
    gdiAtStart_ = win16::gdi::liveObjectCount();
  }
  void TearDown() override {
    for (HWND top : win16::headless::topLevelWindows())
      if (IsWindow(top)) DestroyWindow(top);
    win16::headless::pumpUntilIdle();
    EXPECT_EQ(win16::gdi::liveObjectCount(), gdiAtStart_);
  }
  int gdiAtStart_ = 0;
};

TEST_F(ChartWindowTest, PaintsAtItsSizeAndWholeAfterAResize) {
  const HWND parent = MakeParent(700, 400);
  ASSERT_TRUE(parent);
  ChartWnd* chart = new ChartWnd();
  ASSERT_NE(chart, nullptr);
  ASSERT_TRUE(chart->SetDates({16, 3, 1973}, 1, 1, 2001));
  chart->x = 10;
  chart->y = 20;
  chart->width = 642;  // a one-pixel border each side
  chart->height = 302;

  chart_test::TraceCapture capture;
  ASSERT_EQ(chart->Create(parent), chart);
  win16::headless::pumpUntilIdle();
  EXPECT_EQ(chart->width, 640) << "WM_SIZE gives the client size";
  EXPECT_EQ(chart->height, 300);

  // The painting went to the chart's window, at its client size.
  int frames = 0;
  for (const json& r : capture.records())
    if (r["call"] == "Rectangle" && r.contains("hwnd") && r["hwnd"] == chart->hwnd.h && r["left"] == 640 &&
        r["pen"]["color"] == chart_test::Hex(220, 220, 220))
      ++frames;
  EXPECT_EQ(frames, 1) << "the 33rd frame starts at the client width, once per paint";

  const std::string first = std::string(ZEPH_BINARY_DIR) + "/chart_window_640.png";
  ASSERT_TRUE(win16::headless::writePng(parent, first, false));
  {
    Image shot(first);
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(DifferingPixels(shot, 11, 21, *chart, 640, 300), 0);
    EXPECT_EQ(shot.at(10, 100), 0x000000u) << "the border";
  }

  // Narrower and lower: the whole chart is drawn again at the new size.
  capture.clear();
  SetWindowPos(chart->hwnd, HWND(), 0, 0, 402, 252, SWP_NOMOVE | SWP_NOZORDER);
  win16::headless::pumpUntilIdle();
  EXPECT_EQ(chart->width, 400);
  EXPECT_EQ(chart->height, 250);
  const std::string second = std::string(ZEPH_BINARY_DIR) + "/chart_window_400.png";
  ASSERT_TRUE(win16::headless::writePng(parent, second, false));
  {
    Image shot(second);
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(DifferingPixels(shot, 11, 21, *chart, 400, 250), 0);
    EXPECT_EQ(shot.at(11 + 450, 21 + 100), 0xFFFFFFu) << "the parent shows where the chart was";
  }

  // New dates and an invalidation, as the dialog does: the next WM_PAINT
  // shows the new model.
  ASSERT_TRUE(chart->SetDates({16, 3, 1973}, 31, 12, 2000));
  InvalidateRect(chart->hwnd, nullptr, TRUE);
  win16::headless::pumpUntilIdle();
  const std::string third = std::string(ZEPH_BINARY_DIR) + "/chart_window_redated.png";
  ASSERT_TRUE(win16::headless::writePng(parent, third, false));
  {
    Image shot(third);
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(DifferingPixels(shot, 11, 21, *chart, 400, 250), 0);
  }

  delete chart;  // destroys its window first
  win16::headless::pumpUntilIdle();
}

}  // namespace
