// Clip regions: SelectClipRgn, IntersectClipRect, GetClipBox, and the clip a
// DC draws with. The window's own clip (the visible area) always holds
// beneath the clip region.
#include <algorithm>

#include "gdi/gdi_trace.h"
#include "gdi/objects.h"
#include "kernel/clamp16.h"

namespace win16::gdi {

// The visible area and effectiveClip are in surface pixels, the clip region in DC coordinates.
// With the origin at (10, 20) a region of 0, 0, 50, 50 covers 10, 20, 60, 70 of the surface. Call
// this after a change to the region, the visible area or the origin.
void applyClip(DC& dc) {
  Box clip = dc.visible;
  if (dc.a.clipRgn) clip = clip.intersect(dc.a.clipRgn->offset(dc.originX, dc.originY));
  dc.effectiveClip = clip;
  cairo_t* cr = dc.cr.get();
  if (!cr) return;
  // cairo_clip can only narrow the clip, so the old one must go first; a path left over would
  // otherwise become part of the new clip. The context is already translated, hence the origin is
  // subtracted.
  cairo_reset_clip(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, clip.left - dc.originX, clip.top - dc.originY, clip.right - clip.left, clip.bottom - clip.top);
  cairo_clip(cr);
}

}  // namespace win16::gdi

using namespace win16::gdi;
using win16::clamp16;

namespace {

INT16 typeOf(const Box& b) { return b.empty() ? NULLREGION : SIMPLEREGION; }

void traceClip(const char* call, HDC hdc, const DC& dc) {
  const Box& c = dc.effectiveClip;
  drawRecord(call, hdc, dc)
      .num("clipLeft", c.left - dc.originX)
      .num("clipTop", c.top - dc.originY)
      .num("clipRight", c.right - dc.originX)
      .num("clipBottom", c.bottom - dc.originY)
      .emit();
}

}  // namespace

INT16 SelectClipRgn(HDC hdc, HRGN rgn) {
  DC* dc = dcOf(hdc);
  if (!dc) return ERROR;
  if (!rgn) {
    dc->a.clipRgn.reset();
  } else {
    Region* r = regionOf(rgn);
    if (!r) return ERROR;
    dc->a.clipRgn = r->box;  // a copy: the region may be deleted at once
  }
  applyClip(*dc);
  if (win16::trace::enabled()) traceClip("SelectClipRgn", hdc, *dc);
  return typeOf(dc->effectiveClip);
}

INT16 IntersectClipRect(HDC hdc, INT16 left, INT16 top, INT16 right, INT16 bottom) {
  DC* dc = dcOf(hdc);
  if (!dc) return ERROR;
  // Without a region, the visible area, moved into DC coordinates, is the start.
  Box start = dc->a.clipRgn ? *dc->a.clipRgn : dc->visible.offset(-dc->originX, -dc->originY);
  Box r{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  // An empty result is kept as an empty region, which clips everything, unlike having no region.
  dc->a.clipRgn = start.intersect(r);
  applyClip(*dc);
  if (win16::trace::enabled()) traceClip("IntersectClipRect", hdc, *dc);
  return typeOf(dc->effectiveClip);
}

INT16 GetClipBox(HDC hdc, RECT* rc) {
  DC* dc = dcOf(hdc);
  if (!dc || !rc) return ERROR;
  Box b = dc->effectiveClip;
  if (b.empty()) {
    *rc = RECT{0, 0, 0, 0};
    return NULLREGION;
  }
  b = b.offset(-dc->originX, -dc->originY);
  *rc = RECT{clamp16(b.left), clamp16(b.top), clamp16(b.right), clamp16(b.bottom)};
  return SIMPLEREGION;
}
