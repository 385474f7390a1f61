// DrawChart on a raster DC at the dialog's chart size, full HD and 4K,
// beside the floor: the same picture drawn straight with cairo and Pango.
#include "chart/draw_chart.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdlib>
#include <string>

#include "app/main_dialog.h"
#include "benchmarks/chart_floor.h"
#include "gdi/surface_dc.h"
#include "host/headless/headless.h"
#include "kernel/resources.h"

namespace {

struct Size {
  int w;
  int h;
};

// The chart's client size in the real dialog on the headless host; the
// dialog's usual size when the dialog cannot be run.
Size DialogChartSize() {
  static const Size size = [] {
    Size s{605, 276};
    win16::headless::installFresh();
    hAppInstance = win16::res::programInstance();
    win16::headless::onIdle([&s] {
      if (ChartObj != nullptr && ChartObj->width > 0 && ChartObj->height > 0) s = {ChartObj->width, ChartObj->height};
    });
    CalDate birth = {16, 3, 1973};
    RunMainDialog(HWND(), birth);
    win16::headless::clearIdleActions();
    return s;
  }();
  return size;
}

Size SizeOf(const benchmark::State& state) {
  if (state.range(0) == 0) return DialogChartSize();
  return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
}

ChartWnd& Chart() {
  static ChartWnd* chart = [] {
    auto* c = new ChartWnd();  // lives for the run
    c->SetDates({16, 3, 1973}, 1, 1, 2001);
    return c;
  }();
  return *chart;
}

void Label(benchmark::State& state, Size s) { state.SetLabel(std::to_string(s.w) + "x" + std::to_string(s.h)); }

void BM_DrawChart(benchmark::State& state) {
  const Size s = SizeOf(state);
  ChartWnd& chart = Chart();
  HDC hdc = win16::gdi::createRasterDC(s.w, s.h);
  for (auto _ : state) {
    DrawChart(hdc, static_cast<INT16>(s.w), static_cast<INT16>(s.h), chart);
    cairo_surface_flush(win16::gdi::surfaceOf(hdc));
  }
  if (const char* dir = std::getenv("ZEPH_FLOOR_PNG"))
    cairo_surface_write_to_png(win16::gdi::surfaceOf(hdc),
                               (std::string(dir) + "/layer_" + std::to_string(s.w) + ".png").c_str());
  DeleteDC(hdc);
  Label(state, s);
}

void BM_Floor(benchmark::State& state) {
  const Size s = SizeOf(state);
  ChartWnd& chart = Chart();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.w, s.h);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  for (auto _ : state) {
    chart_floor::DrawFloor(cr, s.w, s.h, chart);
    cairo_surface_flush(surface);
  }
  // ZEPH_FLOOR_PNG=DIR keeps the floor's picture, to set beside the layer's.
  if (const char* dir = std::getenv("ZEPH_FLOOR_PNG"))
    cairo_surface_write_to_png(surface, (std::string(dir) + "/floor_" + std::to_string(s.w) + ".png").c_str());
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  Label(state, s);
}

// Size 0 x 0 stands for the dialog's chart.
BENCHMARK(BM_DrawChart)->Args({0, 0})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor)->Args({0, 0})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

}  // namespace
