// Where windows are: outer and client rectangles, coordinate conversions,
// the nonclient frame and finding the window under a point.
#include <algorithm>

#include "user/messages/messages.h"
#include "user/nonclient.h"
#include "user/windows/rect_math.h"
#include "user/windows/window.h"

namespace win16::user {
namespace {

// Turns the rectangles and insets stored in window records into client areas, screen positions and
// visible parts. A child's rectangle is relative to its parent's client area, so positions are
// summed up the parent chain: one sum ends at the top-level window's client corner, the other at
// the screen. The insets come from a WM_NCCALCSIZE round trip in recalcInsets, and client sizes
// are right only once that has run for the current rectangle. Coordinates are cut to 16 bits when
// stored.
RECT clientInTop(const Window* w) {
  POINT o = clientOriginInTop(w);
  return RECT{o.x, o.y, static_cast<INT16>(o.x + w->clientWidth()), static_cast<INT16>(o.y + w->clientHeight())};
}

}  // namespace

// This is 20 - 1 = 19, because the border line is counted by insetsFor; a plain bordered caption
// then has a top inset of 1 + 19 = 20.
int captionHeight() { return GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER); }

// The first matching frame wins, so a thick frame hides a dialog frame or border. WS_CAPTION is
// WS_BORDER and WS_DLGFRAME together, hence the comparisons with the whole mask: WS_DLGFRAME alone
// gives 4 on each side and no caption.
Insets insetsFor(DWORD style, DWORD exStyle, bool child) {
  (void)child;
  Insets in;
  int b = 0;
  if (style & WS_THICKFRAME)
    b = GetSystemMetrics(SM_CXFRAME);
  else if ((style & WS_CAPTION) == WS_DLGFRAME || (exStyle & WS_EX_DLGMODALFRAME))
    b = GetSystemMetrics(SM_CXDLGFRAME);
  else if (style & WS_BORDER)
    b = GetSystemMetrics(SM_CXBORDER);
  in.left = in.right = in.top = in.bottom = b;
  if ((style & WS_CAPTION) == WS_CAPTION) in.top += captionHeight();
  return in;
}

// The window procedure shrinks a copy of the outer rectangle, and the distance each edge moved
// becomes the inset. The handler may end the window, so callers must look it up again.
void recalcInsets(Window* w) {
  if (w->iconic) {
    w->nc = Insets{};
    return;
  }
  RECT r = w->rect;
  HWND h = w->hwnd;
  SendMessage(h, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
  if (Window* again = find(h)) {
    // An edge that the handler pushed outwards counts as 0, so insets never go negative.
    again->nc.left = std::max(0, r.left - again->rect.left);
    again->nc.top = std::max(0, r.top - again->rect.top);
    again->nc.right = std::max(0, again->rect.right - r.right);
    again->nc.bottom = std::max(0, again->rect.bottom - r.bottom);
  }
}

POINT clientOriginInTop(const Window* w) {
  // The surface starts at the top-level window's client corner, so its own insets do not count
  // here.
  if (!w->isChild()) return POINT{0, 0};
  const Window* p = find(w->parent);
  POINT o = p ? clientOriginInTop(p) : POINT{0, 0};
  return POINT{static_cast<INT16>(o.x + w->rect.left + w->nc.left), static_cast<INT16>(o.y + w->rect.top + w->nc.top)};
}

POINT clientOriginOnScreen(const Window* w) {
  if (!w->isChild())
    return POINT{static_cast<INT16>(w->rect.left + w->nc.left), static_cast<INT16>(w->rect.top + w->nc.top)};
  const Window* p = find(w->parent);
  POINT o = p ? clientOriginOnScreen(p) : POINT{0, 0};
  return POINT{static_cast<INT16>(o.x + w->rect.left + w->nc.left), static_cast<INT16>(o.y + w->rect.top + w->nc.top)};
}

RECT visibleClip(const Window* w, bool outer) {
  RECT r = clientInTop(w);
  if (outer) {
    r.left = static_cast<INT16>(r.left - w->nc.left);
    r.top = static_cast<INT16>(r.top - w->nc.top);
    r.right = static_cast<INT16>(r.right + w->nc.right);
    r.bottom = static_cast<INT16>(r.bottom + w->nc.bottom);
  }
  // Each ancestor cuts with its client area, not its frame. A child spanning 10 to 110 in a parent
  // 80 wide keeps 10 to 80.
  for (const Window* a = w; a && a->isChild();) {
    a = find(a->parent);
    if (!a) break;
    r = clippedTo(r, clientInTop(a));
  }
  return r;
}

bool visibleTree(const Window* w) {
  // Remembered before w climbs, since the icon rule depends on where the walk began.
  const bool child = w && w->isChild();
  while (w) {
    if (!(w->style & WS_VISIBLE)) return false;
    // A minimised window shows its icon, none of its children.
    if (!w->isChild()) return !(child && w->iconic);
    w = find(w->parent);
  }
  return false;
}

FrameColors frameColors(bool active) {
  FrameColors c;
  c.caption = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  c.captionText = GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
  c.border = GetSysColor(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
  c.line = GetSysColor(COLOR_WINDOWFRAME);
  c.face = GetSysColor(COLOR_BTNFACE);
  c.highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  c.shadow = GetSysColor(COLOR_BTNSHADOW);
  return c;
}

Frame frameOf(HWND hwnd) {
  Frame f;
  Window* w = find(hwnd);
  if (!w) return f;
  f.left = w->nc.left;
  f.top = w->nc.top;
  f.right = w->nc.right;
  f.bottom = w->nc.bottom;
  // The top is left out because it also holds the caption.
  f.border = std::min({w->nc.left, w->nc.right, w->nc.bottom});
  f.caption = !w->iconic && (w->style & WS_CAPTION) == WS_CAPTION;
  f.thick = !w->iconic && (w->style & WS_THICKFRAME);
  f.sysMenu = f.caption && (w->style & WS_SYSMENU);
  f.minBox = f.caption && (w->style & WS_MINIMIZEBOX);
  f.maxBox = f.caption && (w->style & WS_MAXIMIZEBOX);
  f.active = GetActiveWindow() == hwnd;
  return f;
}

}  // namespace win16::user

using namespace win16::user;

void GetWindowRect(HWND hwnd, RECT* rc) {
  if (!rc) return;
  Window* w = find(hwnd);
  if (!w) {
    *rc = RECT{0, 0, 0, 0};
    return;
  }
  RECT r = w->rect;
  // A child's rectangle is shifted by its parent's client origin; a top-level one is in screen
  // coordinates already.
  if (w->isChild()) {
    Window* p = find(w->parent);
    POINT o = p ? clientOriginOnScreen(p) : POINT{0, 0};
    r.left = static_cast<INT16>(r.left + o.x);
    r.right = static_cast<INT16>(r.right + o.x);
    r.top = static_cast<INT16>(r.top + o.y);
    r.bottom = static_cast<INT16>(r.bottom + o.y);
  }
  *rc = r;
}

void GetClientRect(HWND hwnd, RECT* rc) {
  if (!rc) return;
  Window* w = find(hwnd);
  *rc = w ? RECT{0, 0, static_cast<INT16>(w->clientWidth()), static_cast<INT16>(w->clientHeight())} : RECT{0, 0, 0, 0};
}

void ScreenToClient(HWND hwnd, POINT* pt) {
  Window* w = find(hwnd);
  if (!w || !pt) return;
  POINT o = clientOriginOnScreen(w);
  // Points left of or above the client area come out negative, and hitTest relies on that to find
  // the caption.
  pt->x = static_cast<INT16>(pt->x - o.x);
  pt->y = static_cast<INT16>(pt->y - o.y);
}

void ClientToScreen(HWND hwnd, POINT* pt) {
  Window* w = find(hwnd);
  if (!w || !pt) return;
  POINT o = clientOriginOnScreen(w);
  pt->x = static_cast<INT16>(pt->x + o.x);
  pt->y = static_cast<INT16>(pt->y + o.y);
}
