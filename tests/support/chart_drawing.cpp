/*
 * Draws a chart once into a raster DC and keeps the trace records of that drawing, so that tests
 * can query what was drawn. The constructor does all the drawing. The queries filter the stored
 * records by call, pen, brush or text and keep their order, while pixels and the PNG come from the
 * DC's surface, which lives until the destructor.
 */
#include "support/chart_drawing.h"

#include <cstddef>
#include <cstdio>

#include "chart/draw_chart.h"
#include "gdi/surface_dc.h"
#include "trace/trace.h"

namespace chart_test {

int LineHeightFor(int W) {
  HDC dc = win16::gdi::createRasterDC(8, 8);
  HFONT font = CreateChartFont(MulDiv(static_cast<INT16>(W), 3, 160));
  // The font size follows the width: 640 gives 640 * 3 / 160 = 12.
  HGDIOBJ old = SelectObject(dc, font);
  const int t = HIWORD(GetTextExtent(dc, "M", 1)) + 2;
  // The font must be out of the DC before it is deleted.
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  return t;
}

ChartDrawing::ChartDrawing(CalDate birth, CalDate calc, int width, int height, int surfaceW, int surfaceH)
    : W(width),
      H(height),
      T(LineHeightFor(width)),
      hdc(win16::gdi::createRasterDC(surfaceW > 0 ? surfaceW : width, surfaceH > 0 ? surfaceH : height)) {
  chart.SetDates(birth, calc.day, calc.month, calc.year);
  // Capturing starts after T is measured and the dates are set, so the records hold DrawChart's
  // calls alone.
  TraceCapture capture;
  DrawChart(hdc, static_cast<INT16>(W), static_cast<INT16>(H), chart);
  records = capture.records();
}

ChartDrawing::~ChartDrawing() { DeleteDC(hdc); }

std::vector<json> ChartDrawing::Calls(std::string_view call) const {
  std::vector<json> out;
  for (const json& r : records)
    if (r["call"] == call) out.push_back(r);
  return out;
}

std::vector<json> ChartDrawing::Frames() const {
  std::vector<json> out;
  for (const json& r : Calls("Rectangle")) {
    const json& pen = r["pen"];
    if (pen.is_null() || pen["style"] != "solid" || r["top"] != 2 * T) continue;
    // Bars have a black pen too, so a black one counts as a frame only with the grey brush.
    if (pen["color"] == Hex(220, 220, 220) ||
        (pen["color"] == Hex(0, 0, 0) && r["brush"].is_object() && r["brush"]["color"] == Hex(220, 220, 220)))
      out.push_back(r);
  }
  return out;
}

std::vector<json> ChartDrawing::Bars() const {
  const std::string barColors[4] = {Hex(0, 128, 0), Hex(0, 255, 0), Hex(128, 0, 0), Hex(255, 0, 0)};
  std::vector<json> out;
  for (const json& r : Calls("Rectangle")) {
    if (r["pen"].is_null() || r["pen"]["color"] != Hex(0, 0, 0) || !r["brush"].is_object()) continue;
    for (const std::string& c : barColors)
      if (r["brush"]["color"] == c) out.push_back(r);
  }
  return out;
}

std::vector<json> ChartDrawing::Curve(int m) const {
  // Indexed by m, which must be 0, 1 or 2.
  const std::string colors[3] = {Hex(200, 0, 0), Hex(0, 200, 0), Hex(0, 0, 200)};
  std::vector<json> out;
  for (const json& r : Calls("LineTo"))
    if (r["pen"].is_object() && r["pen"]["color"] == colors[m]) out.push_back(r);
  return out;
}

std::vector<json> ChartDrawing::TextsOf(std::string_view utf8) const {
  std::vector<json> out;
  for (const json& r : Calls("TextOut"))
    if (r["text"] == utf8) out.push_back(r);
  return out;
}

COLORREF ChartDrawing::Pixel(int x, int y) const {
  // The point must lie on the surface, which can be smaller than W x H. Cairo needs the flush
  // before its memory is read directly.
  cairo_surface_t* s = win16::gdi::surfaceOf(hdc);
  cairo_surface_flush(s);
  const unsigned char* row =
      cairo_image_surface_get_data(s) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
  const auto argb = *reinterpret_cast<const std::uint32_t*>(row + 4 * static_cast<std::ptrdiff_t>(x));
  // Cairo keeps red in bits 16 to 23, a COLORREF in the lowest byte.
  return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

bool ChartDrawing::WritePng(const std::string& path) const {
  cairo_surface_t* s = win16::gdi::surfaceOf(hdc);
  return s != nullptr && cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace chart_test
