// The drawing under USER's rectangle calls (FillRect, DrawFocusRect): USER
// resolves the brush argument, GDI fills and records.
#include "gdi/brush_rects.h"

#include <algorithm>
#include <vector>

#include "gdi/gdi_trace.h"
#include "gdi/objects.h"
#include "gdi/raster.h"

namespace win16::gdi {
namespace {

Box boxOf(const RECT& rc) { return {rc.left, rc.top, rc.right, rc.bottom}; }

void traceRect(const char* call, HDC hdc, const DC& dc, const RECT& rc, const std::string& brush) {
  drawRecord(call, hdc, dc)
      .num("left", rc.left)
      .num("top", rc.top)
      .num("right", rc.right)
      .num("bottom", rc.bottom)
      .raw("with", brush)
      .emit();
}

// The record of a call drawn with a brush argument of this colour.
void traceBrushRect(const char* call, HDC hdc, const DC& dc, const RECT& rc, COLORREF color, bool hollow) {
  if (!win16::trace::enabled()) return;
  Brush b;
  b.color = color;
  b.hollow = hollow;
  traceRect(call, hdc, dc, rc, brushJson(&b));
}

}  // namespace

bool brushColor(HBRUSH brush, COLORREF* color, bool* hollow) {
  Brush* b = brushOf(brush);
  if (!b) return false;
  *color = b->color;
  *hollow = b->hollow;
  return true;
}

bool fillRectWith(HDC hdc, const RECT& rect, COLORREF color, bool hollow) {
  DC* dc = dcOf(hdc);
  if (!dc) return false;
  traceBrushRect("FillRect", hdc, *dc, rect, color, hollow);
  // Right and bottom edges are left out; an upside-down rectangle is empty.
  if (!hollow) fillBox(*dc, boxOf(rect), color);
  return true;
}

void drawFocusRect(HDC hdc, const RECT& rect) {
  DC* dc = dcOf(hdc);
  if (!dc) return;
  if (win16::trace::enabled()) traceRect("DrawFocusRect", hdc, *dc, rect, "null");
  Box o = boxOf(rect);
  if (o.empty()) return;
  // Every other pixel of the frame is inverted, so drawing it twice
  // takes it away again.
  static thread_local std::vector<Box> dots;
  dots.clear();
  auto dot = [&](int x, int y) {
    if (((x + y) & 1) == 0) dots.push_back({x, y, x + 1, y + 1});
  };
  for (int x = o.left; x < o.right; ++x) {
    dot(x, o.top);
    if (o.bottom - 1 > o.top) dot(x, o.bottom - 1);
  }
  for (int y = o.top + 1; y < o.bottom - 1; ++y) {
    dot(o.left, y);
    if (o.right - 1 > o.left) dot(o.right - 1, y);
  }
  invertBoxes(*dc, dots.data(), static_cast<int>(dots.size()));
}

}  // namespace win16::gdi
