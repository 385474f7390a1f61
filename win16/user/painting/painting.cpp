// Update regions, WM_PAINT, BeginPaint/EndPaint and window DCs. Every
// top-level window has one image surface for its client area; its children
// draw into it at their place, clipped to their ancestors.
#include "user/painting/painting.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "gdi/cairo_fill.h"
#include "gdi/surface_dc.h"
#include "user/driver.h"
#include "user/input.h"
#include "user/nonclient.h"
#include "user/windows/rect_math.h"
#include "user/windows/window.h"
#include "user/windows/window_events.h"
#include "win16/gdi.h"
#include "win16/user.h"

namespace win16::user {
namespace {

// Tracks what needs repainting and hands out DCs that draw on the top-level window's shared
// surface. invalidate collects client rectangles in a window's update region, findWindowToPaint
// names the next window due, dispatchPaint sends it WM_PAINT, and BeginPaint empties the region
// and opens a DC clipped to its box. EndPaint and ReleaseDC close a window DC and report its clip
// to the host as damaged. Open DCs stay listed in their window, so refreshDCs can move them to a
// new surface. Handlers may destroy the window, so it is looked up again after messages.
bool anyDirty = false;
// DCs that GetDC made for a null or desktop handle. They belong to no window, so ReleaseDC and
// resetPainting find them here.
std::vector<HDC> screenDCs;

RECT clientRect(const Window* w) {
  return RECT{0, 0, static_cast<INT16>(w->clientWidth()), static_cast<INT16>(w->clientHeight())};
}

RECT offset(RECT r, int dx, int dy) {
  return RECT{static_cast<INT16>(r.left + dx), static_cast<INT16>(r.top + dy), static_cast<INT16>(r.right + dx),
              static_cast<INT16>(r.bottom + dy)};
}

// Where an entry's DC draws and what it may touch, in surface coordinates.
void placeDC(const Window* w, DcEntry& e, POINT& origin) {
  origin = clientOriginInTop(w);
  // An outer DC has its zero point at the corner of the frame instead of the client area.
  if (e.outer) {
    origin.x = static_cast<INT16>(origin.x - w->nc.left);
    origin.y = static_cast<INT16>(origin.y - w->nc.top);
  }
  e.clip = visibleClip(w, e.outer);
  // paintRect is in client coordinates, so it is shifted by the client origin even when the DC's
  // own origin lies on the frame. With the client at 30,40 a box of 0,0,10,10 becomes 30,40,40,50.
  if (e.paint) e.clip = intersection(e.clip, offset(e.paintRect, clientOriginInTop(w).x, clientOriginInTop(w).y));
}

HDC makeDC(Window* w, DcEntry e) {
  Window* top = topOf(w);
  // Without a surface there is nothing to draw on, and callers get a null DC.
  if (!top || !top->top || !top->top->surface) return HDC();
  POINT o;
  placeDC(w, e, o);
  e.hdc = gdi::createWindowDC(top->top->surface, o.x, o.y, e.clip, w->hwnd);
  if (e.hdc) w->dcs.push_back(e);
  return e.hdc;
}

bool releaseEntry(Window* w, HDC hdc) {
  auto it = std::find_if(w->dcs.begin(), w->dcs.end(), [hdc](const DcEntry& e) { return e.hdc == hdc; });
  if (it == w->dcs.end()) return false;
  // Copied because the entry is erased before the damage is reported. The whole clip is reported,
  // as no record is kept of what was drawn.
  RECT clip = it->clip;
  gdi::releaseWindowDC(hdc);
  w->dcs.erase(it);
  damage(w, clip);
  return true;
}

bool needsPaint(const Window* w) { return (!w->update.empty() || w->ncDirty) && visibleTree(w); }

// Goes depth first with parents before children, so that a child paints over what its parent drew.
// A hidden window ends its branch; an iconic one can be due itself, but its children are passed
// over.
HWND firstToPaint(Window* w) {
  if (!(w->style & WS_VISIBLE)) return HWND();
  if (!w->update.empty() || w->ncDirty) return w->hwnd;
  if (w->iconic) return HWND();
  for (HWND c : w->children)
    if (Window* cw = find(c))
      if (HWND h = firstToPaint(cw)) return h;
  return HWND();
}

}  // namespace

void resetPainting() {
  anyDirty = false;
  for (HDC hdc : std::exchange(screenDCs, {})) DeleteDC(hdc);
}

TopSurface::~TopSurface() {
  if (surface) cairo_surface_destroy(surface);
}

Region::Region() : r(cairo_region_create()) {}
Region::~Region() { cairo_region_destroy(r); }
bool Region::empty() const { return cairo_region_is_empty(r); }
void Region::clear() {
  cairo_region_destroy(r);
  r = cairo_region_create();
}
void Region::add(int l, int t, int rr, int b) {
  // Empty or inverted rectangles are dropped, which keeps the width and height given to cairo
  // positive.
  if (rr <= l || b <= t) return;
  cairo_rectangle_int_t rc{l, t, rr - l, b - t};
  cairo_region_union_rectangle(r, &rc);
}
// One rectangle around everything: 0,0,10,10 and 50,50,60,60 give 0,0,60,60, so it can cover
// places that were not invalidated.
RECT Region::box() const {
  if (empty()) return RECT{0, 0, 0, 0};
  cairo_rectangle_int_t e;
  cairo_region_get_extents(r, &e);
  return RECT{static_cast<INT16>(e.x), static_cast<INT16>(e.y), static_cast<INT16>(e.x + e.width),
              static_cast<INT16>(e.y + e.height)};
}

void invalidate(Window* w, const RECT* rc, bool erase, bool withFrame) {
  // Requests for a window that is hidden or has redraw off are dropped, not saved up for later.
  if (!w || !w->redraw || !visibleTree(w)) return;
  RECT r = rc ? intersection(*rc, clientRect(w)) : clientRect(w);
  if (!isEmpty(r)) {
    w->update.add(r.left, r.top, r.right, r.bottom);
    // Only ever raised here, so one request with erase holds until the next paint even if later
    // ones come without.
    if (erase) w->erase = true;
    anyDirty = true;
  }
  // Only child frames lie on the surface; a top-level window's surface holds just its client area.
  if (withFrame && w->isChild() && (w->nc.left || w->nc.top || w->nc.right || w->nc.bottom)) {
    w->ncDirty = true;
    anyDirty = true;
  }
  // Whatever the parent paints there, its children paint over again.
  invalidateChildrenUnder(w, r, erase);
}

void invalidateChildrenUnder(Window* w, const RECT& area, bool erase) {
  if (isEmpty(area)) return;
  for (HWND c : w->children) {
    Window* cw = find(c);
    if (!cw || !(cw->style & WS_VISIBLE)) continue;
    RECT hit = intersection(area, cw->rect);
    if (isEmpty(hit)) continue;
    // From the parent's client coordinates to the child's. A child at 20,20,60,60 with a frame of
    // 1, fully hit, gives -1,-1,39,39, which invalidate then cuts to the client area. That call
    // comes back here for the grandchildren.
    RECT inChild = offset(hit, -(cw->rect.left + cw->nc.left), -(cw->rect.top + cw->nc.top));
    invalidate(cw, &inChild, erase, true);
  }
}

void invalidateParentArea(Window* w) {
  if (!w->isChild()) return;
  Window* p = find(w->parent);
  if (!p) return;
  DWORD saved = w->style;
  // Hidden for the moment, so that invalidating the parent skips w and its children but still
  // reaches the siblings beneath it.
  w->style &= ~WS_VISIBLE;
  RECT r = w->rect;
  invalidate(p, &r, true, false);
  w->style = saved;
}

void forgetPaint(Window* w) {
  w->update.clear();
  w->erase = false;
  w->ncDirty = false;
}

HWND findWindowToPaint(HWND filter) {
  if (filter) {
    Window* w = find(filter);
    // With a filter only that window is tested, not its children.
    return (w && needsPaint(w)) ? filter : HWND();
  }
  // Saves the walk through the windows when nothing is due. The flag may outlast the last paint;
  // the next walk that finds nothing lowers it.
  if (!anyDirty) return HWND();
  for (HWND t : topLevels())
    if (Window* w = find(t))
      if (HWND h = firstToPaint(w)) return h;
  anyDirty = false;
  return HWND();
}

void dispatchPaint(HWND hwnd) {
  Window* w = find(hwnd);
  if (!w) return;
  // BeginPaint raises this count. The update region would be no proof of a paint, since the
  // handler may have invalidated the window anew, and that must not be forgotten.
  unsigned before = w->paintCount;
  SendMessage(hwnd, WM_PAINT, 0, 0);
  w = find(hwnd);
  // A handler that neither painted nor validated would get WM_PAINT forever.
  if (w && w->paintCount == before) forgetPaint(w);
}

void refreshDCs(Window* w) {
  Window* top = topOf(w);
  if (!top || !top->top) return;
  for (DcEntry& e : w->dcs) {
    POINT o;
    // Updates the stored entry too, so the clip reported on release fits the new place.
    placeDC(w, e, o);
    gdi::retargetWindowDC(e.hdc, top->top->surface, o.x, o.y, e.clip);
  }
  for (HWND c : w->children)
    if (Window* cw = find(c)) refreshDCs(cw);
}

void releaseAllDCs(Window* w) {
  for (DcEntry& e : w->dcs) gdi::releaseWindowDC(e.hdc);
  w->dcs.clear();
}

// The rectangle is in surface coordinates; w only serves to find the top-level window.
void damage(Window* w, const RECT& r) {
  if (isEmpty(r)) return;
  Window* top = topOf(w);
  if (top) driver().windowDamaged(top->hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void ensureSurface(Window* w) {
  if (w->isChild()) return;
  // The surface covers at most kMaxSurfaceSide layer pixels each way (an 8K
  // screen); drawing beyond is clipped.
  int cw = std::clamp(w->clientWidth(), 1, kMaxSurfaceSide), ch = std::clamp(w->clientHeight(), 1, kMaxSurfaceSide);
  double scale = driver().deviceScale(w->hwnd);
  // Written as a negation so that NaN also falls back to 1.
  if (!(scale > 0) || scale > 4) scale = 1.0;
  // Nothing changed, so the surface and the picture on it stay.
  if (w->top && w->top->width == cw && w->top->height == ch && w->top->scale == scale) return;
  auto s = std::make_unique<TopSurface>();
  s->width = cw;
  s->height = ch;
  s->scale = scale;
  // Rounded up so the last layer pixel is fully covered: 101 pixels at scale 1.5 need 152, not
  // 151.
  s->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(cw * scale)),
                                          static_cast<int>(std::ceil(ch * scale)));
  if (cairo_surface_status(s->surface) != CAIRO_STATUS_SUCCESS) {  // out of memory: a small one
    cairo_surface_destroy(s->surface);
    // The small size is recorded, so a later call sees a mismatch with the wanted size and tries
    // again.
    s->width = s->height = 1;
    s->scale = scale = 1.0;
    s->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  }
  // From here on drawing is in layer pixels, and cairo multiplies by the scale.
  cairo_surface_set_device_scale(s->surface, scale, scale);
  cairo_t* cr = cairo_create(s->surface);
  gdi::fillSolidRect(cr, 0, 0, cw, ch, GetSysColor(COLOR_WINDOW));
  // The old picture is kept on top of the window colour, so a grown window shows plain colour only
  // in its new part until it repaints.
  if (w->top && w->top->surface) {
    cairo_set_source_surface(cr, w->top->surface, 0, 0);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  const bool replaced = w->top != nullptr;
  w->top = std::move(s);
  // Has to follow the assignment, because it reads the surface from w->top.
  refreshDCs(w);
  if (replaced) driver().surfaceChanged(w->hwnd);
}

// The border of a child window (WS_BORDER, a dialog or a sizing frame),
// drawn straight onto the surface.
void paintChildFrame(Window* w) {
  Window* top = topOf(w);
  if (!top || !top->top || !w->isChild()) return;
  RECT clip = visibleClip(w, true);
  if (isEmpty(clip)) return;
  POINT o = clientOriginInTop(w);
  double x = o.x - w->nc.left, y = o.y - w->nc.top;
  double ww = w->rect.right - w->rect.left, hh = w->rect.bottom - w->rect.top;
  cairo_t* cr = cairo_create(top->top->surface);
  cairo_rectangle(cr, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
  cairo_clip(cr);
  COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  // The top is left out because it includes the caption. With 4 on three sides and 24 on top, b is
  // 4, the caption fill is 24 - 4 - 1 = 19 rows, and its bottom line is row 23.
  int b = std::min({w->nc.left, w->nc.right, w->nc.bottom});
  if (b > 1) {
    gdi::fillSolidRect(cr, x, y, ww, b, GetSysColor(COLOR_ACTIVEBORDER));
    gdi::fillSolidRect(cr, x, y + hh - b, ww, b, GetSysColor(COLOR_ACTIVEBORDER));
    gdi::fillSolidRect(cr, x, y, b, hh, GetSysColor(COLOR_ACTIVEBORDER));
    gdi::fillSolidRect(cr, x + ww - b, y, b, hh, GetSysColor(COLOR_ACTIVEBORDER));
  }
  // The outer line.
  gdi::fillSolidRect(cr, x, y, ww, 1, frame);
  gdi::fillSolidRect(cr, x, y + hh - 1, ww, 1, frame);
  gdi::fillSolidRect(cr, x, y, 1, hh, frame);
  gdi::fillSolidRect(cr, x + ww - 1, y, 1, hh, frame);
  // WS_CAPTION is made of two style bits, so both must be set; a plain border has just one of
  // them.
  if (w->nc.top > b && (w->style & WS_CAPTION) == WS_CAPTION) {
    gdi::fillSolidRect(cr, x + b, y + b, ww - 2 * b, w->nc.top - b - 1, GetSysColor(COLOR_ACTIVECAPTION));
    gdi::fillSolidRect(cr, x + b, y + w->nc.top - 1, ww - 2 * b, 1, frame);
  }
  cairo_destroy(cr);
  damage(w, clip);
}

}  // namespace win16::user

using namespace win16;
using namespace win16::user;

void InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase) {
  if (!hwnd) {
    for (HWND t : topLevels()) invalidate(find(t), nullptr, erase != 0, true);
    return;
  }
  // A null rectangle means the whole window, and only then is the frame painted again too.
  invalidate(find(hwnd), rc, erase != 0, rc == nullptr);
}

BOOL GetUpdateRect(HWND hwnd, RECT* rc, BOOL erase) {
  Window* w = find(hwnd);
  if (!w) {
    if (rc) *rc = RECT{0, 0, 0, 0};
    return FALSE;
  }
  RECT box = intersection(w->update.box(), clientRect(w));
  if (rc) *rc = box;
  if (isEmpty(box)) return FALSE;
  if (erase && w->erase) {
    // Lowered before the handler runs, so BeginPaint does not erase a second time. The update
    // region stays, and WM_PAINT is still due.
    w->erase = false;
    invalidateChildrenUnder(w, box, true);
    DcEntry e;
    e.paint = true;
    e.paintRect = box;
    if (HDC hdc = makeDC(w, e)) {
      SendMessage(hwnd, WM_ERASEBKGND, hdc.h, 0);
      if (Window* again = find(hwnd)) releaseEntry(again, hdc);
    }
  }
  return TRUE;
}

void UpdateWindow(HWND hwnd) {
  Window* w = find(hwnd);
  // Paints at once, ahead of anything posted, and only this window; its children wait for their
  // own WM_PAINT.
  if (w && needsPaint(w)) dispatchPaint(hwnd);
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  Window* w = find(hwnd);
  if (!ps) return HDC();
  *ps = PAINTSTRUCT{};
  // ps is already zeroed, so EndPaint finds a null hdc and does nothing.
  if (!w) return HDC();
  w->paintCount++;
  if (w->ncDirty) {
    // Lowered before the send, so a frame invalidated by the handler is painted again.
    w->ncDirty = false;
    if (w->isChild() && (w->nc.left || w->nc.top || w->nc.right || w->nc.bottom)) {
      SendMessage(hwnd, WM_NCPAINT, 1, 0);
      w = find(hwnd);
      if (!w) return HDC();
    }
  }
  RECT r = intersection(w->update.box(), clientRect(w));
  // Emptied before any drawing, so whatever is invalidated during the paint brings another
  // WM_PAINT.
  w->update.clear();
  // The paint DC clips to the box around the update region, which can be
  // more than the region: the children under the whole box paint again.
  invalidateChildrenUnder(w, r, true);
  const bool erase = w->erase;
  w->erase = false;
  DcEntry e;
  e.paint = true;
  e.paintRect = r;
  HDC hdc = makeDC(w, e);
  ps->hdc = hdc;
  ps->rcPaint = r;
  user::announce::paintBegins(hwnd, hdc, r);
  if (erase && hdc) {
    LRESULT done = SendMessage(hwnd, WM_ERASEBKGND, hdc.h, 0);
    // TRUE tells the program that its handler did not erase the background and that it is left to
    // do so.
    ps->fErase = done ? FALSE : TRUE;
  }
  return hdc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  Window* w = find(hwnd);
  if (!w || !ps || !ps->hdc) return;
  user::announce::paintEnds(hwnd, ps->hdc);
  releaseEntry(w, ps->hdc);
}

HDC GetDC(HWND hwnd) {
  if (!hwnd || hwnd == desktopHandle()) {
    // A picture of one pixel that belongs to no window, so drawing on it shows nowhere.
    HDC hdc = gdi::createRasterDC(1, 1);
    if (hdc) screenDCs.push_back(hdc);
    return hdc;
  }
  Window* w = find(hwnd);
  if (!w) return HDC();
  return makeDC(w, DcEntry{});
}

INT16 ReleaseDC(HWND hwnd, HDC hdc) {
  if (!hdc) return 0;
  // Screen DCs are found by the DC alone, whatever hwnd is; a window DC must come back with the
  // window it was made for.
  if (auto it = std::find(screenDCs.begin(), screenDCs.end(), hdc); it != screenDCs.end()) {
    screenDCs.erase(it);
    DeleteDC(hdc);
    return 1;
  }
  Window* w = find(hwnd);
  return (w && releaseEntry(w, hdc)) ? 1 : 0;
}

namespace win16::input {

void scaleChanged(HWND top) {
  user::Window* w = user::find(top);
  if (!w || w->isChild() || !w->top) return;
  // With the old surface gone first, ensureSurface copies no picture and does not tell the host,
  // so this function does that and has everything repainted.
  w->top.reset();  // made again at the new scale
  user::ensureSurface(w);
  driver().surfaceChanged(top);
  user::invalidate(w, nullptr, true, true);
}

// The surface still belongs to the window and is destroyed when it is replaced, so a host has to
// ask again after surfaceChanged.
cairo_surface_t* surfaceOf(HWND top) {
  user::Window* w = user::find(top);
  if (!w || w->isChild() || !w->top) return nullptr;
  return w->top->surface;
}

}  // namespace win16::input
