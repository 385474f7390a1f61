// Rectangle, PatBlt, SetPixel and GetPixel.
#include <algorithm>
#include <cstddef>

#include "gdi/gdi_trace.h"
#include "gdi/objects.h"
#include "gdi/raster.h"

using namespace win16::gdi;

namespace {

// PatBlt takes this operation besides the three named ones and reaches it through the default
// branch of its switch.
constexpr DWORD kDstInvert = 0x00550009;
constexpr COLORREF kInvalidColor = 0xFFFFFFFF;

// The outline of `outer` minus `inner` as up to four boxes.
int frameBoxes(const Box& outer, const Box& inner, Box out[4]) {
  // With no hole left in the middle the whole of `outer` is outline, so one box covers it.
  if (inner.empty()) {
    out[0] = outer;
    return 1;
  }
  // The top and bottom strips take the corners and the side strips run only between them, so no
  // pixel is covered twice. For outer 0,0,10,8 and inner 1,1,9,7 the left strip is 0,1,1,7.
  out[0] = {outer.left, outer.top, outer.right, inner.top};
  out[1] = {outer.left, inner.bottom, outer.right, outer.bottom};
  out[2] = {outer.left, inner.top, inner.left, inner.bottom};
  out[3] = {inner.right, inner.top, outer.right, inner.bottom};
  return 4;
}

bool readPixel(DC& dc, int sx, int sy, COLORREF* out) {
  cairo_surface_t* s = dc.surface;
  if (!s || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  cairo_format_t f = cairo_image_surface_get_format(s);
  if (f != CAIRO_FORMAT_ARGB32 && f != CAIRO_FORMAT_RGB24) return false;
  double scaleX = 1, scaleY = 1;  // device pixels per layer pixel
  cairo_surface_get_device_scale(s, &scaleX, &scaleY);
  // The image's width, height and stride count device pixels, so the position is scaled before the
  // bounds check. At scale 2, (3, 4) reads the pixel at (6, 8).
  sx = static_cast<int>(sx * scaleX);
  sy = static_cast<int>(sy * scaleY);
  if (sx < 0 || sy < 0 || sx >= cairo_image_surface_get_width(s) || sy >= cairo_image_surface_get_height(s))
    return false;
  // Cairo may still hold pending drawing, which must reach the memory before it is read directly.
  cairo_surface_flush(s);
  const unsigned char* row =
      cairo_image_surface_get_data(s) + static_cast<std::ptrdiff_t>(sy) * cairo_image_surface_get_stride(s);
  std::uint32_t px = reinterpret_cast<const std::uint32_t*>(row)[sx];
  // RGB24 leaves the top byte undefined, so such a pixel counts as opaque.
  unsigned a = f == CAIRO_FORMAT_ARGB32 ? (px >> 24) : 255;
  unsigned r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
  // Alpha 0 holds no colour to recover and would divide by zero below.
  if (a == 0) {
    r = g = b = 0;
  } else if (a < 255) {  // premultiplied
    // Undoes the premultiplication, rounding to nearest: red 64 at alpha 128 gives (16320 + 64) /
    // 128 = 128. The cap holds a channel that exceeds its alpha to 255.
    r = std::min(255u, (r * 255 + a / 2) / a);
    g = std::min(255u, (g * 255 + a / 2) / a);
    b = std::min(255u, (b * 255 + a / 2) / a);
  }
  *out = RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b));
  return true;
}

bool inClip(const DC& dc, int x, int y) {
  // Takes DC coordinates and adds the origin itself, because the clip is in surface coordinates;
  // its right and bottom edges are outside.
  int sx = x + dc.originX, sy = y + dc.originY;
  const Box& c = dc.effectiveClip;
  return sx >= c.left && sx < c.right && sy >= c.top && sy < c.bottom;
}

}  // namespace

BOOL Rectangle(HDC hdc, INT16 left, INT16 top, INT16 right, INT16 bottom) {
  DC* dc = dcOf(hdc);
  if (!dc) return FALSE;
  if (win16::trace::enabled())
    drawRecord("Rectangle", hdc, *dc)
        .num("left", left)
        .num("top", top)
        .num("right", right)
        .num("bottom", bottom)
        .emit();
  // The rectangle that the two corners span, whichever comes first.
  int l = std::min(left, right), r = std::max(left, right);
  int t = std::min(top, bottom), b = std::max(top, bottom);
  if (r == l || b == t) return TRUE;  // nothing to cover
  const Pen& pen = *dc->a.penObj;
  const Brush& brush = *dc->a.brushObj;

  if (pen.style == PS_NULL) {
    // Without an outline the filled area is one pixel smaller each way.
    if (!brush.hollow) fillBox(*dc, {l, t, r - 1, b - 1}, brush.color);
    return TRUE;
  }
  int w = pen.pixelWidth();
  bool styled = pen.style >= PS_DASH && pen.style <= PS_DASHDOTDOT;
  if (styled) w = 1;
  Box outer, inner;
  if (pen.style == PS_INSIDEFRAME) {
    outer = {l, t, r, b};
  } else {
    // A wide pen is centred on the edge pixels of the one-pixel outline.
    int d = w / 2;
    // For l = 0, r = 10 and a pen of 3, d is 1 and outer runs from -1 to 11: the left edge covers
    // -1..1 around pixel 0, the right one 8..10 around pixel 9.
    outer = {l - d, t - d, r - 1 - d + w, b - 1 - d + w};
  }
  inner = {outer.left + w, outer.top + w, outer.right - w, outer.bottom - w};
  if (inner.empty()) inner = {};
  if (!brush.hollow && !inner.empty()) fillBox(*dc, inner, brush.color);
  if (styled) {
    // The four sides share one phase and run clockwise from the top left, each starting at the
    // corner where the last one ended.
    int phase = 0;
    drawLine(*dc, pen, l, t, r - 1, t, phase);
    drawLine(*dc, pen, r - 1, t, r - 1, b - 1, phase);
    drawLine(*dc, pen, r - 1, b - 1, l, b - 1, phase);
    drawLine(*dc, pen, l, b - 1, l, t, phase);
    // At one pixel wide or high, opposite sides fall on the same pixels, so the strip is filled
    // solid in the pen's colour.
    if (r - l == 1 || b - t == 1) fillBox(*dc, {l, t, r, b}, pen.color);
    return TRUE;
  }
  Box edges[4];
  int n = frameBoxes(outer, inner, edges);
  fillBoxes(*dc, edges, n, pen.color);
  return TRUE;
}

BOOL PatBlt(HDC hdc, INT16 x, INT16 y, INT16 width, INT16 height, DWORD rop) {
  DC* dc = dcOf(hdc);
  if (!dc) return FALSE;
  if (rop != PATCOPY && rop != BLACKNESS && rop != WHITENESS && rop != kDstInvert) return FALSE;
  if (win16::trace::enabled())
    drawRecord("PatBlt", hdc, *dc)
        .num("x", x)
        .num("y", y)
        .num("width", width)
        .num("height", height)
        .num("rop", rop)
        .emit();
  // A negative width or height extends left or up from the start: x = 10 with width -4 covers 6 to
  // 9.
  int x0 = x, x1 = x + width, y0 = y, y1 = y + height;
  Box box{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
  switch (rop) {
    case PATCOPY:
      // A hollow brush paints nothing, yet the call still succeeds.
      if (!dc->a.brushObj->hollow) fillBox(*dc, box, dc->a.brushObj->color);
      break;
    case BLACKNESS:
      fillBox(*dc, box, RGB(0, 0, 0));
      break;
    case WHITENESS:
      fillBox(*dc, box, RGB(255, 255, 255));
      break;
    default:
      invertBoxes(*dc, &box, 1);
      break;
  }
  return TRUE;
}

COLORREF SetPixel(HDC hdc, INT16 x, INT16 y, COLORREF color) {
  DC* dc = dcOf(hdc);
  if (!dc) return kInvalidColor;
  if (win16::trace::enabled()) drawRecord("SetPixel", hdc, *dc).num("x", x).num("y", y).color("color", color).emit();
  // Tested here although drawing is clipped, because the caller must learn that the pixel was not
  // set.
  if (!inClip(*dc, x, y)) return kInvalidColor;
  fillBox(*dc, {x, y, x + 1, y + 1}, color & 0xFFFFFF);
  return color & 0xFFFFFF;
}

COLORREF GetPixel(HDC hdc, INT16 x, INT16 y) {
  DC* dc = dcOf(hdc);
  if (!dc || !inClip(*dc, x, y)) return kInvalidColor;
  COLORREF c;
  // readPixel wants surface coordinates, so the origin is added here, whereas inClip adds its own.
  if (!readPixel(*dc, x + dc->originX, y + dc->originY, &c)) return kInvalidColor;
  return c;
}
