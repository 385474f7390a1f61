// A chart drawn once on a raster DC with the GDI trace captured: the
// records of every drawing call, and the DC for looking at the pixels.
#pragma once

#include <cairo.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_wnd.h"
#include "support/trace_capture.h"
#include "win16.h"

namespace chart_test {

using nlohmann::json;

using support::TraceCapture;
// Hex colour as the trace spells it.
inline std::string Hex(int r, int g, int b) { return support::hexColour(r, g, b); }

struct ChartDrawing {
  // The chart W x H, on a surface of surfaceW x surfaceH when given (a
  // smaller one shows its top-left part: a chart of the largest width at
  // the cost of a few megabytes).
  ChartDrawing(CalDate birth, CalDate calc, int W, int H, int surfaceW = 0, int surfaceH = 0);
  ~ChartDrawing();
  ChartDrawing(const ChartDrawing&) = delete;
  ChartDrawing& operator=(const ChartDrawing&) = delete;

  std::vector<json> Calls(std::string_view call) const;
  // The column frames in column order: rectangles drawn with a grey or black
  // solid pen whose top is 2T.
  std::vector<json> Frames() const;
  // The bars: rectangles with the black pen and a bar brush.
  std::vector<json> Bars() const;
  // The segments of curve m, in drawing order.
  std::vector<json> Curve(int m) const;
  // TextOut records whose text is exactly this.
  std::vector<json> TextsOf(std::string_view utf8) const;
  // The pixel at (x, y) of the surface (opaque: the surface starts white).
  COLORREF Pixel(int x, int y) const;
  bool WritePng(const std::string& path) const;

  int W;
  int H;
  int T;  // the line height the chart font gives: cell height of "M" + 2
  ChartWnd chart;
  HDC hdc;
  std::vector<json> records;
};

// The line height the chart's font gives at width W (from the real layer).
int LineHeightFor(int W);

}  // namespace chart_test
