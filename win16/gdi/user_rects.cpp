// USER's rectangle helpers, drawn by the GDI: FillRect, FrameRect and
// DrawFocusRect.
#include <algorithm>
#include <vector>

#include "gdi/gdi_trace.h"
#include "gdi/objects.h"
#include "gdi/raster.h"
#include "win16/user.h"

using namespace win16::gdi;

namespace {

// A brush argument: a brush object, or a system colour index plus one.
bool brushColor(HBRUSH brush, COLORREF* color, bool* hollow) {
  if (brush.h >= 1 && brush.h <= COLOR_BTNHIGHLIGHT + 1) {
    *color = GetSysColor(static_cast<INT16>(brush.h - 1)) & 0xFFFFFF;
    *hollow = false;
    return true;
  }
  Brush* b = brushOf(brush);
  if (!b) return false;
  *color = b->color;
  *hollow = b->hollow;
  return true;
}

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

INT16 FillRect(HDC hdc, const RECT* rc, HBRUSH brush) {
  DC* dc = dcOf(hdc);
  COLORREF color;
  bool hollow;
  if (!dc || !rc || !brushColor(brush, &color, &hollow)) return 0;
  traceBrushRect("FillRect", hdc, *dc, *rc, color, hollow);
  // Right and bottom edges are left out; an upside-down rectangle is empty.
  if (!hollow) fillBox(*dc, boxOf(*rc), color);
  return 1;
}

INT16 FrameRect(HDC hdc, const RECT* rc, HBRUSH brush) {
  DC* dc = dcOf(hdc);
  COLORREF color;
  bool hollow;
  if (!dc || !rc || !brushColor(brush, &color, &hollow)) return 0;
  traceBrushRect("FrameRect", hdc, *dc, *rc, color, hollow);
  Box o = boxOf(*rc);
  if (hollow || o.empty()) return 1;
  Box edges[4] = {{o.left, o.top, o.right, o.top + 1},
                  {o.left, o.bottom - 1, o.right, o.bottom},
                  {o.left, o.top + 1, o.left + 1, o.bottom - 1},
                  {o.right - 1, o.top + 1, o.right, o.bottom - 1}};
  fillBoxes(*dc, edges, 4, color);
  return 1;
}

void DrawFocusRect(HDC hdc, const RECT* rc) {
  DC* dc = dcOf(hdc);
  if (!dc || !rc) return;
  if (win16::trace::enabled()) traceRect("DrawFocusRect", hdc, *dc, *rc, "null");
  Box o = boxOf(*rc);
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
