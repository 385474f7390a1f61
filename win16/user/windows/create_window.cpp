// Making a window: the messages go out in the order Windows sends them
// (WM_GETMINMAXINFO for a sizable top-level window, WM_NCCREATE,
// WM_NCCALCSIZE, WM_CREATE; for a child then WM_SIZE, WM_MOVE and the
// parent's WM_PARENTNOTIFY; the showing of WS_VISIBLE last), all before
// CreateWindowEx returns; a refusal destroys the half-made window.
#include <algorithm>

#include "kernel/clamp16.h"
#include "kernel/codepage.h"
#include "trace/trace.h"
#include "user/cursors/cursor_icon.h"
#include "user/driver.h"
#include "user/messages/messages.h"
#include "user/painting/painting.h"
#include "user/windows/window.h"
#include "user/windows/window_events.h"

namespace win16::user {
namespace {

// CreateWindowEx checks the class and parent, settles the rectangle, gives the Window to the
// handle table and links it among its siblings before the first message, so handlers can already
// find it by handle. Each later stage can end the window, so it is looked up again between them,
// and a null handle is returned if it is gone. A top-level window gets its surface and is made
// known to the driver before WM_CREATE. The default limits come from fillMinMax, which fitToLimits
// puts to the window procedure.
int cascade = 0;

void defaultTopPosition(int& x, int& y, int& w, int& h, bool defaultPos, bool defaultSize) {
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  if (defaultPos) {
    // Steps down the screen and starts again after eight windows: 20, 44, 68 and so on to 188,
    // then 20.
    x = 20 + (cascade % 8) * 24;
    y = 20 + (cascade % 8) * 24;
    ++cascade;
  }
  if (defaultSize) {
    w = sw * 3 / 4;
    h = sh * 3 / 4;
  }
}

// Destroys a window whose creation failed before WM_CREATE (it gets WM_NCDESTROY only).
void discardHalfMade(HWND h) {
  if (Window* w = find(h)) {
    w->destroying = true;
    SendMessage(h, WM_NCDESTROY, 0, 0);
  }
  // Looked up afresh, since the WM_NCDESTROY handler may already have brought about the release.
  if (Window* w = find(h)) releaseWindow(w);
}

// WM_GETMINMAXINFO, and the size of the window being made held to what it
// answers. False when the window went meanwhile.
bool fitToLimits(HWND h, CREATESTRUCT& cs) {
  Window* w = find(h);
  MINMAXINFO mmi;
  fillMinMax(w, &mmi);
  SendMessage(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  w = find(h);
  if (!w) return false;
  // std::clamp needs its low bound no higher than its high one, so the maximum wins if the handler
  // crosses them: a minimum of 200 and a maximum of 150 give 150.
  int cw = std::clamp<int>(cs.cx, std::min(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x), mmi.ptMaxTrackSize.x);
  int ch = std::clamp<int>(cs.cy, std::min(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y), mmi.ptMaxTrackSize.y);
  w->rect.right = clamp16(w->rect.left + cw);
  w->rect.bottom = clamp16(w->rect.top + ch);
  // Written back so that WM_NCCREATE and WM_CREATE carry the size after the limits.
  cs.cx = static_cast<INT16>(cw);
  cs.cy = static_cast<INT16>(ch);
  return true;
}

}  // namespace

void resetCascade() { cascade = 0; }

void notifyParent(Window* w, UINT event) {
  // The made flag is set only after WM_CREATE succeeds, so a parent hears nothing of a child whose
  // creation was refused.
  if (!w->isChild() || !w->made || (w->exStyle & WS_EX_NOPARENTNOTIFY)) return;
  if (!find(w->parent)) return;
  // The low word of lParam is the child's handle and the high word its id.
  SendMessage(w->parent, WM_PARENTNOTIFY, event, MAKELPARAM(w->hwnd.h, w->id));
}

void traceWindow(const char* kind, const Window* w) {
  if (!trace::enabled()) return;
  RECT r{};
  GetWindowRect(w->hwnd, &r);
  trace::Record(kind)
      .num("hwnd", w->hwnd.h)
      .str("class", w->cls->name)
      .num("id", w->isChild() ? static_cast<INT16>(w->id) : 0)
      .str("text", cp::toUtf8(w->text))
      .num("x", r.left)
      .num("y", r.top)
      .num("w", r.right - r.left)
      .num("h", r.bottom - r.top)
      .emit();
}

void fillMinMax(Window* w, MINMAXINFO* mmi) {
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  Insets in = insetsFor(w->style, w->exStyle, false);
  *mmi = MINMAXINFO{};
  // A maximised window hangs over the screen edges by its side insets: with 4 on each side, a 640
  // by 480 screen gives 648 by 488 at -4, -4. The height uses the side insets as well.
  mmi->ptMaxSize = POINT{clamp16(sw + in.left + in.right), clamp16(sh + in.left + in.right)};
  mmi->ptMaxPosition = POINT{clamp16(-in.left), clamp16(-in.left)};
  mmi->ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi->ptMaxTrackSize = mmi->ptMaxSize;
}

}  // namespace win16::user

using namespace win16;
using namespace win16::user;

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, INT16 x, INT16 y, INT16 width,
                    INT16 height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* createParams) {
  ensureStarted();
  auto cls = findClass(className, instance);
  if (!cls) return HWND();
  const bool child = (style & WS_CHILD) != 0;
  Window* p = nullptr;
  if (child) {
    p = find(parent);
    if (!p || p->destroying) return HWND();
  } else if (parent) {
    p = find(parent);
    if (!p || p->destroying) return HWND();
    // A window that is not a child is owned by the top-level window above the one given, so
    // passing a child as parent still works.
    p = topOf(p);
  }

  int ix = x, iy = y, iw = width, ih = height;
  if (child) {
    if (ix == CW_USEDEFAULT) ix = 0;
    if (iy == CW_USEDEFAULT) iy = 0;
    if (iw == CW_USEDEFAULT) iw = 0;
    if (ih == CW_USEDEFAULT) ih = 0;
  } else {
    // A default x replaces y too, and a default width replaces the height too, whatever was passed
    // for them.
    bool defPos = ix == CW_USEDEFAULT, defSize = iw == CW_USEDEFAULT;
    defaultTopPosition(ix, iy, iw, ih, defPos, defSize);
    // Reached with a default height beside a given width; likewise, a default y beside a given x
    // takes the value of x.
    if (ih == CW_USEDEFAULT) ih = GetSystemMetrics(SM_CYSCREEN) * 3 / 4;
    if (iy == CW_USEDEFAULT) iy = ix;
  }
  iw = std::max(0, iw);
  ih = std::max(0, ih);

  auto owned = std::make_unique<Window>();
  Window* w = owned.get();
  w->cls = cls;
  w->proc = cls->wc.lpfnWndProc;
  w->style = style & ~WS_VISIBLE;  // ShowWindow sets it, after WM_CREATE
  w->exStyle = exStyle;
  w->instance = instance;
  w->extra.assign(static_cast<std::size_t>(std::max<INT16>(0, cls->wc.cbWndExtra)), 0);
  w->rect = RECT{clamp16(ix), clamp16(iy), clamp16(ix + iw), clamp16(iy + ih)};
  if (child) {
    w->parent = p->hwnd;
    w->id = menuOrId.h;
  } else if (p) {
    w->owner = p->hwnd;
  }
  // Ownership passes to the handle table here; w is only a borrowed pointer from now on.
  HWND h = newHandle(std::move(owned));
  if (!h) return HWND();
  cls->windows++;
  if (child)
    p->children.push_back(h);
  else {
    addTopLevel(h);
    bringToFront(h);
  }

  CREATESTRUCT cs{};
  cs.lpCreateParams = createParams;
  cs.hInstance = instance;
  cs.hMenu = menuOrId;
  cs.hwndParent = parent;
  // Taken from the settled rectangle, so handlers see real numbers in place of CW_USEDEFAULT.
  cs.x = w->rect.left;
  cs.y = w->rect.top;
  cs.cx = static_cast<INT16>(w->rect.right - w->rect.left);
  cs.cy = static_cast<INT16>(w->rect.bottom - w->rect.top);
  // The caller's full style, WS_VISIBLE included, although the window itself does not have that
  // bit yet.
  cs.style = style;
  cs.lpszName = title;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;

  // A top-level window that can be sized learns its limits first.
  if (!child && (style & WS_THICKFRAME) && !fitToLimits(h, cs)) return HWND();
  w = find(h);

  if (!SendMessage(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    discardHalfMade(h);
    return HWND();
  }
  w = find(h);
  if (!w || w->destroying) return HWND();
  recalcInsets(w);
  w = find(h);
  if (!w || w->destroying) return HWND();

  if (!child) {
    ensureSurface(w);
    // Needs the insets from recalcInsets: the driver is given the client area's place and size,
    // not the outer rectangle.
    POINT o = clientOriginOnScreen(w);
    driver().windowCreated(h, cp::toUtf8(w->text), o.x, o.y, w->clientWidth(), w->clientHeight(),
                           (style & WS_THICKFRAME) != 0);
    if (w->owner) driver().windowModalFor(h, w->owner);
    if (cairo_surface_t* icon = iconImage(cls->wc.hIcon)) driver().windowIcon(h, icon);
  }

  if (SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    // The handler may have destroyed the window itself before it returned -1.
    if (find(h)) DestroyWindow(h);
    return HWND();
  }
  w = find(h);
  if (!w || w->destroying) return HWND();
  // From here on notifyParent lets messages about this window through.
  w->made = true;
  traceWindow("CreateWindow", w);
  user::announce::created(h);
  w = find(h);
  if (!w || w->destroying) return HWND();
  // A child learns its size and place now, and its parent hears of it; a
  // top-level window learns them when it is first shown.
  if (child) {
    sendSizeMove(w);
    w = find(h);
    if (!w || w->destroying) return HWND();
    notifyParent(w, WM_CREATE);
    w = find(h);
    if (!w || w->destroying) return HWND();
  }

  if (style & WS_VISIBLE) {
    // WS_MINIMIZE wins when both it and WS_MAXIMIZE are set.
    INT16 cmd = (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW;
    showWindow(w, cmd);
  }
  // Showing runs handlers as well, so the handle is returned only if the window outlived them.
  return find(h) ? h : HWND();
}

HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, INT16 x, INT16 y, INT16 width, INT16 height, HWND parent,
                  HMENU menuOrId, HINSTANCE instance, void* createParams) {
  return CreateWindowEx(0, className, title, style, x, y, width, height, parent, menuOrId, instance, createParams);
}
