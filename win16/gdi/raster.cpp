#include "gdi/raster.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace win16::gdi {
namespace {

// Dash patterns of the cosmetic styled pens, in pixels: on, off, on, ...
constexpr int kDash[] = {18, 6};
constexpr int kDot[] = {3, 3};
constexpr int kDashDot[] = {9, 6, 3, 6};
constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};

std::span<const int> patternOf(INT16 style) {
  switch (style) {
    case PS_DASH:
      return kDash;
    case PS_DOT:
      return kDot;
    case PS_DASHDOT:
      return kDashDot;
    case PS_DASHDOTDOT:
      return kDashDotDot;
    default:
      return {};
  }
}

int patternLength(std::span<const int> p) {
  int n = 0;
  for (int v : p) n += v;
  return n;
}

// Whether pixel `i` of a pattern is drawn (even entries are the dashes).
bool patternOn(std::span<const int> p, int length, int i) {
  int pos = i % length;
  for (std::size_t k = 0; k < p.size(); ++k) {
    if (pos < p[k]) return k % 2 == 0;
    pos -= p[k];
  }
  return true;
}

void addBox(std::vector<Box>& v, int x0, int y0, int x1, int y1) { v.push_back({x0, y0, x1, y1}); }

void strokeWide(DC& dc, const Pen& pen, int x0, int y0, int x1, int y1) {
  cairo_t* cr = dc.cr.get();
  int w = pen.pixelWidth();
  // Odd widths centre on the pixel, even ones on the pixel's top-left
  // corner: the pen covers rows y - w/2 .. y - w/2 + w - 1 either way.
  double off = (w % 2) ? 0.5 : 0.0;
  setSource(cr, pen.color);
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, x0 + off, y0 + off);
  cairo_line_to(cr, x1 + off, y1 + off);
  cairo_stroke(cr);
}

}  // namespace

constexpr long kDirectFillLimit = 8192;  // pixels

// Opaque fills on a plain memory surface go straight into its pixels:
// whole-pixel boxes in one colour, clipped to one rectangle, need nothing
// of cairo's machinery.
bool fillDirect(DC& dc, const Box* boxes, int count, COLORREF color) {
  cairo_t* cr = dc.cr.get();
  cairo_surface_t* s = dc.surface;
  if (cairo_get_operator(cr) != CAIRO_OPERATOR_OVER) return false;
  if (cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  cairo_format_t format = cairo_image_surface_get_format(s);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return false;
  double sx = 1, sy = 1;
  cairo_surface_get_device_scale(s, &sx, &sy);
  if (sx != 1 || sy != 1) return false;
  // Large areas are faster through pixman's vector fills.
  long area = 0;
  for (int i = 0; i < count; ++i) {
    Box b = boxes[i].offset(dc.originX, dc.originY).intersect(dc.effectiveClip);
    area += static_cast<long>(b.right - b.left) * (b.bottom - b.top);
  }
  if (area > kDirectFillLimit) return false;
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  if (!data) return false;
  int stride = cairo_image_surface_get_stride(s);
  std::uint32_t px = 0xFF000000u | ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
  Box dirty{};
  bool any = false;
  for (int i = 0; i < count; ++i) {
    Box b = boxes[i].offset(dc.originX, dc.originY).intersect(dc.effectiveClip);
    if (b.empty()) continue;
    for (int y = b.top; y < b.bottom; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      std::fill(row + b.left, row + b.right, px);
    }
    dirty = any ? Box{std::min(dirty.left, b.left), std::min(dirty.top, b.top), std::max(dirty.right, b.right),
                      std::max(dirty.bottom, b.bottom)}
                : b;
    any = true;
  }
  if (any)
    cairo_surface_mark_dirty_rectangle(s, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top);
  return true;
}

void fillBoxes(DC& dc, const Box* boxes, int count, COLORREF color) {
  cairo_t* cr = dc.cr.get();
  if (!cr || count <= 0) return;
  if (fillDirect(dc, boxes, count, color)) return;
  bool any = false;
  for (int i = 0; i < count; ++i) {
    const Box& b = boxes[i];
    if (b.empty()) continue;
    cairo_rectangle(cr, b.left, b.top, b.right - b.left, b.bottom - b.top);
    any = true;
  }
  if (!any) return;
  setSource(cr, color);
  cairo_fill(cr);
}

void invertBoxes(DC& dc, const Box* boxes, int count) {
  cairo_t* cr = dc.cr.get();
  if (!cr) return;
  // The difference with white is 1 - colour on an opaque surface.
  cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
  fillBoxes(dc, boxes, count, RGB(255, 255, 255));
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void drawLine(DC& dc, const Pen& pen, int x0, int y0, int x1, int y1, int& phase) {
  if (pen.style == PS_NULL || !dc.cr) return;
  int dx = x1 - x0, dy = y1 - y0;
  int n = std::max(std::abs(dx), std::abs(dy));
  if (n == 0) return;
  if (pen.pixelWidth() > 1 && (pen.style == PS_SOLID || pen.style == PS_INSIDEFRAME)) {
    strokeWide(dc, pen, x0, y0, x1, y1);
    return;
  }
  std::span<const int> pattern = patternOf(pen.style);
  int plen = pattern.empty() ? 0 : patternLength(pattern);
  bool opaqueGaps = plen > 0 && dc.a.bkMode == OPAQUE;

  static thread_local std::vector<Box> on, off;
  on.clear();
  off.clear();
  bool xMajor = std::abs(dx) >= std::abs(dy);
  int major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
  int stepMajor = major > 0 ? 1 : -1;
  int absMinor = std::abs(minor), signMinor = minor < 0 ? -1 : 1;
  // Pixel i sits at major offset i and minor offset round(i * minor / n);
  // neighbouring pixels on one row (or column) and of one dash state are
  // gathered into one box.
  int runStart = 0;
  int runMinor = 0;
  bool runOn = plen == 0 || patternOn(pattern, plen, phase);
  auto flush = [&](int endI) {
    int a = runStart, b = endI - 1;  // inclusive pixel indexes of the run
    int m0 = stepMajor > 0 ? a : -b, m1 = stepMajor > 0 ? b : -a;
    std::vector<Box>& dst = runOn ? on : off;
    if (!runOn && !opaqueGaps) return;
    if (xMajor)
      addBox(dst, x0 + m0, y0 + runMinor, x0 + m1 + 1, y0 + runMinor + 1);
    else
      addBox(dst, x0 + runMinor, y0 + m0, x0 + runMinor + 1, y0 + m1 + 1);
  };
  for (int i = 0; i < n; ++i) {
    int mo = signMinor * static_cast<int>((2LL * i * absMinor + n) / (2LL * n));
    bool isOn = plen == 0 || patternOn(pattern, plen, phase + i);
    if (i == 0) {
      runMinor = mo;
      runOn = isOn;
      continue;
    }
    if (mo != runMinor || isOn != runOn) {
      flush(i);
      runStart = i;
      runMinor = mo;
      runOn = isOn;
    }
  }
  flush(n);
  phase += n;
  fillBoxes(dc, off.data(), static_cast<int>(off.size()), dc.a.bkColor);
  fillBoxes(dc, on.data(), static_cast<int>(on.size()), pen.color);
}

}  // namespace win16::gdi
