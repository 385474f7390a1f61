// Showing, hiding, moving, sizing, minimising and enabling windows. Every
// change of a window's place, size, z-order or visibility goes through
// setWindowPos, as SetWindowPos does it in Windows: WM_WINDOWPOSCHANGING
// first (the handler may change what is asked), then the change, the
// activation of a top-level window that is shown, and WM_WINDOWPOSCHANGED,
// from which DefWindowProc makes WM_MOVE and WM_SIZE.
#include <algorithm>

#include "kernel/clamp16.h"
#include "kernel/codepage.h"
#include "user/driver.h"
#include "user/messages/messages.h"
#include "user/painting/painting.h"
#include "user/windows/window.h"
#include "user/windows/window_events.h"

namespace win16::user {
namespace {

// The minimum client size a user may drag a sizable top-level window to.
void minClientSize(Window* w, int* cw, int* ch) {
  // The structure holds the defaults before the handler sees it, so a handler that changes nothing
  // leaves them in force. The track size is an outer size: a minimum of 200 by 120 on a captioned
  // thick frame leaves 192 by 93 for the client.
  MINMAXINFO mmi;
  fillMinMax(w, &mmi);
  HWND h = w->hwnd;
  SendMessage(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  w = find(h);
  *cw = *ch = 0;
  // If the handler ended the window, both sizes stay 0.
  if (!w) return;
  Insets in = insetsFor(w->style, w->exStyle, false);
  *cw = std::max(0, mmi.ptMinTrackSize.x - in.left - in.right);
  *ch = std::max(0, mmi.ptMinTrackSize.y - in.top - in.bottom);
}

// Only a top-level window with a thick frame has a limit to report. The handle is tested again
// before the driver call because WM_GETMINMAXINFO may have ended the window.
void tellHostMinSize(Window* w) {
  if (w->isChild() || !(w->style & WS_THICKFRAME)) return;
  int cw, ch;
  HWND h = w->hwnd;
  minClientSize(w, &cw, &ch);
  if (find(h)) driver().windowMinSize(h, cw, ch);
}

// HWND_TOP (0) first among the siblings, HWND_BOTTOM (1) last, or just
// after a sibling. Whether the order changed.
bool reorder(Window* w, HWND insertAfter) {
  const HWND h = w->hwnd;
  if (!w->isChild()) {
    // For top-level windows only HWND_TOP is carried out; another position leaves the order alone
    // and reports no change.
    if (insertAfter.h != 0) return false;
    const bool front = !zOrder().empty() && zOrder().front() == h;
    bringToFront(h);
    return !front;
  }
  Window* p = find(w->parent);
  if (!p || insertAfter == h) return false;
  auto& kids = p->children;
  // The sibling is checked before the list is touched, so an unknown one cannot cost the window
  // its place.
  const bool known = insertAfter.h <= 1 || std::find(kids.begin(), kids.end(), insertAfter) != kids.end();
  if (!known) return false;
  const std::vector<HWND> before = kids;
  // Taking the window out first makes the insert position count without it: with A, B, C, moving A
  // behind B gives B, C and then B, A, C.
  std::erase(kids, h);
  if (insertAfter.h == 0)
    kids.insert(kids.begin(), h);
  else if (insertAfter.h == 1)
    kids.push_back(h);
  else
    kids.insert(std::find(kids.begin(), kids.end(), insertAfter) + 1, h);
  invalidate(w, nullptr, true, true);
  return kids != before;
}

// Iconic is tested first because a window minimised while maximised has both flags set.
WPARAM sizeType(const Window* w) { return w->iconic ? SIZE_MINIMIZED : w->zoomed ? SIZE_MAXIMIZED : SIZE_RESTORED; }

// Puts the window at its new rectangle, with the repainting that the change
// needs; the messages are the caller's. A minimised top-level window keeps
// its icon and takes the rectangle as where it restores to.
struct Placed {
  bool moved = false, sized = false, gone = false;
};
Placed place(Window* w, int x, int y, int cx, int cy, UINT flags, bool stateChange) {
  Placed r;
  const HWND h = w->hwnd;
  const RECT old = w->rect;
  const int oldCW = w->clientWidth(), oldCH = w->clientHeight();
  // With stateChange the rectangle passed in is the one for the new state, so it goes to w->rect
  // below and not to normalRect.
  if (w->iconic && !w->isChild() && !stateChange) {
    // A minimised window keeps its icon; the new place is where it restores to.
    RECT& n = w->normalRect;
    if (!(flags & SWP_NOMOVE)) {
      // The old size is carried along: 10,10,210,110 moved to 50,60 becomes 50,60,250,160. This
      // branch leaves moved and sized false, since nothing on the screen changes.
      const int dw = n.right - n.left, dh = n.bottom - n.top;
      n = RECT{clamp16(x), clamp16(y), clamp16(x + dw), clamp16(y + dh)};
    }
    if (!(flags & SWP_NOSIZE)) {
      n.right = clamp16(n.left + cx);
      n.bottom = clamp16(n.top + cy);
    }
  } else {
    RECT nr = old;
    if (!(flags & SWP_NOMOVE)) {
      nr.left = clamp16(x);
      nr.top = clamp16(y);
    }
    // Without a new size the old width and height are added to the new corner, so a pure move does
    // not stretch the window.
    const int width = (flags & SWP_NOSIZE) ? old.right - old.left : cx;
    const int height = (flags & SWP_NOSIZE) ? old.bottom - old.top : cy;
    nr.right = clamp16(nr.left + width);
    nr.bottom = clamp16(nr.top + height);
    // The comparison uses the clamped values, so a request that ends at the present rectangle
    // counts as no change.
    r.moved = nr.left != old.left || nr.top != old.top;
    r.sized = (nr.right - nr.left) != (old.right - old.left) || (nr.bottom - nr.top) != (old.bottom - old.top);
    if (r.moved || r.sized || (flags & SWP_FRAMECHANGED)) {
      const bool redraw = !(flags & SWP_NOREDRAW);
      // This must come before w->rect is replaced, as the parent has to repaint the place the
      // child is leaving.
      if (redraw && w->isChild() && (w->style & WS_VISIBLE)) invalidateParentArea(w);
      w->rect = nr;
      if (r.sized || (flags & SWP_FRAMECHANGED)) {
        // recalcInsets measures against w->rect, so the new rectangle is stored first. Its
        // WM_NCCALCSIZE handler may end the window, which the caller learns through gone.
        recalcInsets(w);
        w = find(h);
        if (!w) {
          r.gone = true;
          return r;
        }
      }
      const int cw = w->clientWidth(), ch = w->clientHeight();
      if (!w->isChild()) {
        ensureSurface(w);
        // The host is told only of changes that did not come from it, and in client terms: the
        // client origin on the screen and the client size.
        if (!hostDriven() && !stateChange) {
          const POINT o = clientOriginOnScreen(w);
          if (r.moved) driver().windowMoved(h, o.x, o.y);
          if (cw != oldCW || ch != oldCH) driver().windowResized(h, cw, ch);
        }
      }
      refreshDCs(w);
      if (redraw) {
        const UINT cs = w->cls->wc.style;
        // A child is repainted whole after a move or resize. A top-level window is repainted whole
        // only if its class asks for that in the direction that changed.
        const bool whole = w->isChild() ? (r.moved || r.sized)
                                        : ((cw != oldCW && (cs & CS_HREDRAW)) || (ch != oldCH && (cs & CS_VREDRAW)));
        if (whole || (flags & SWP_FRAMECHANGED)) {
          invalidate(w, nullptr, true, true);
        } else if (r.sized) {
          // Only what the new size uncovered.
          RECT right{static_cast<INT16>(std::min(oldCW, cw)), 0, static_cast<INT16>(cw), static_cast<INT16>(ch)};
          // Growing from 100 by 50 to 150 by 80 gives a right strip of 100 to 150 over the full
          // height and a bottom strip of 50 to 80 over the full width. When a side shrinks, its
          // strip starts at its own end and is empty.
          RECT bottom{0, static_cast<INT16>(std::min(oldCH, ch)), static_cast<INT16>(cw), static_cast<INT16>(ch)};
          invalidate(w, &right, true, false);
          invalidate(w, &bottom, true, false);
          if (w->isChild()) w->ncDirty = true;
        }
      }
      if (r.sized && !stateChange) traceWindow("MoveWindow", w);
    }
  }
  return r;
}

}  // namespace

POINT clientOrigin(const Window* w) {
  return w->isChild()
             ? POINT{static_cast<INT16>(w->rect.left + w->nc.left), static_cast<INT16>(w->rect.top + w->nc.top)}
             : clientOriginOnScreen(w);
}

void sendSizeMove(Window* w) {
  HWND h = w->hwnd;
  // Set before the message goes out, so a WM_SIZE handler that shows the window again does not
  // start a second round.
  w->sizeSent = true;
  SendMessage(h, WM_SIZE, sizeType(w),
              MAKELPARAM(static_cast<WORD>(w->clientWidth()), static_cast<WORD>(w->clientHeight())));
  w = find(h);
  if (!w) return;
  const POINT o = clientOrigin(w);
  SendMessage(h, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(o.x), static_cast<WORD>(o.y)));
}

void windowPosChanged(HWND hwnd, const WINDOWPOS& wp) {
  Window* w = find(hwnd);
  if (!w) return;
  // Position and size are read from the window when each message is sent, not from wp, so a
  // WM_MOVE handler that resizes the window is reflected in the WM_SIZE that follows.
  if (!(wp.flags & kSwpNoClientMove)) {
    const POINT o = clientOrigin(w);
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(o.x), static_cast<WORD>(o.y)));
    w = find(hwnd);
    if (!w) return;
  }
  if (!(wp.flags & kSwpNoClientSize))
    SendMessage(hwnd, WM_SIZE, sizeType(w),
                MAKELPARAM(static_cast<WORD>(w->clientWidth()), static_cast<WORD>(w->clientHeight())));
}

// One flag for the whole process, false at the start; place and switchIconic read it before they
// tell the driver of a change.
bool& hostDriven() {
  static bool flag = false;
  return flag;
}

// Handlers run at several points, so w may be dead on return and callers have to find it again.
// False means only that the window ended during WM_WINDOWPOSCHANGING; if it ends later the result
// is still true.
bool setWindowPos(Window* w, HWND insertAfter, int x, int y, int cx, int cy, UINT flags, bool stateChange) {
  const HWND h = w->hwnd;
  // Showing what is shown, or hiding what is hidden, asks nothing.
  auto fixVisibility = [](const Window* win, UINT f) -> UINT {
    return (win->style & WS_VISIBLE) ? (f & ~SWP_SHOWWINDOW) : (f & ~SWP_HIDEWINDOW);
  };
  flags = fixVisibility(w, flags);
  // Values that the flags leave alone are filled in from the window, so the handler sees the
  // complete rectangle. Negative sizes become 0.
  WINDOWPOS wp{h,
               insertAfter,
               static_cast<INT16>((flags & SWP_NOMOVE) ? w->rect.left : x),
               static_cast<INT16>((flags & SWP_NOMOVE) ? w->rect.top : y),
               static_cast<INT16>((flags & SWP_NOSIZE) ? w->rect.right - w->rect.left : std::max(0, cx)),
               static_cast<INT16>((flags & SWP_NOSIZE) ? w->rect.bottom - w->rect.top : std::max(0, cy)),
               flags};
  SendMessage(h, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
  w = find(h);
  if (!w) return false;
  // The handler may have changed the flags, and the visibility itself may have changed meanwhile,
  // so both are settled again. USER's two private bits are dropped because they are worked out at
  // the end.
  flags = fixVisibility(w, wp.flags & ~(kSwpNoClientMove | kSwpNoClientSize));
  x = wp.x;
  y = wp.y;
  cx = std::max<int>(0, wp.cx);
  cy = std::max<int>(0, wp.cy);

  // The state to compare with is taken after the handler has run, so changes it made by nested
  // calls are not reported a second time.
  const int oldCW = w->clientWidth(), oldCH = w->clientHeight();
  const POINT oldOrigin = clientOrigin(w);
  const bool zChanged = !(flags & SWP_NOZORDER) && reorder(w, wp.hwndInsertAfter);

  if (flags & SWP_HIDEWINDOW) {
    // The area is marked before place can move the rectangle, while it still says where the child
    // was seen.
    if (w->isChild()) invalidateParentArea(w);
    w->style &= ~WS_VISIBLE;
    if (!w->isChild()) {
      driver().windowShown(h, false);
      windowGoing(w);
      // Takes the handle, not w, because windowGoing may already have led to the window's end.
      activateNext(h);
    }
    user::announce::state(h);
    w = find(h);
    if (!w) return true;
  }

  const Placed placed = place(w, x, y, cx, cy, flags, stateChange);
  if (placed.gone || !(w = find(h))) return true;
  const bool moved = placed.moved, sized = placed.sized;

  if (flags & SWP_SHOWWINDOW) {
    // Showing comes after place, so the window appears at its final rectangle.
    w->style |= WS_VISIBLE;
    invalidate(w, nullptr, true, true);
    if (!w->isChild()) {
      driver().windowShown(h, true);
      tellHostMinSize(w);
      w = find(h);
      if (!w) return true;
    }
    user::announce::state(h);
    w = find(h);
    if (!w) return true;
  }
  // A top-level window is activated unless the caller says not to.
  if (!w->isChild() && !(flags & (SWP_NOACTIVATE | SWP_HIDEWINDOW)) && (w->style & WS_VISIBLE)) {
    SetActiveWindow(h);
    w = find(h);
    if (!w) return true;
  }

  // What WM_WINDOWPOSCHANGED tells: the rectangle now, and what stayed.
  const POINT origin = clientOrigin(w);
  // Flags are added for whatever stayed the same. A move that passes the old size gains SWP_NOSIZE
  // and kSwpNoClientSize, so DefWindowProc sends WM_MOVE alone.
  UINT done = flags;
  if (!moved) done |= SWP_NOMOVE;
  if (!sized) done |= SWP_NOSIZE;
  if (!zChanged) done |= SWP_NOZORDER;
  // The client area is compared apart from the outer rectangle, because a frame change can shift
  // or resize it while the outer edges stay.
  if (origin.x == oldOrigin.x && origin.y == oldOrigin.y) done |= kSwpNoClientMove;
  if (w->clientWidth() == oldCW && w->clientHeight() == oldCH && !stateChange) done |= kSwpNoClientSize;
  const bool changed = moved || sized || zChanged || (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED));
  if (!changed) return true;
  WINDOWPOS after{h,
                  wp.hwndInsertAfter,
                  w->rect.left,
                  w->rect.top,
                  static_cast<INT16>(w->rect.right - w->rect.left),
                  static_cast<INT16>(w->rect.bottom - w->rect.top),
                  done};
  SendMessage(h, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&after));
  return true;
}

namespace {

// Switches a top-level window into or out of its minimised state and gives
// the rectangle it then takes (setWindowPos puts it there).
RECT switchIconic(Window* w, bool iconic) {
  const HWND h = w->hwnd;
  if (iconic) {
    // The icon's box is 32 + 4 = 36 on each side, which leaves 2 pixels round the icon that
    // DefWindowProc draws at 2,2.
    const int icon = GetSystemMetrics(SM_CXICON) + 4;
    // For a maximised window normalRect already holds the place from before maximising, and
    // w->rect would overwrite it with the maximised one.
    if (!w->zoomed) w->normalRect = w->rect;
    w->iconic = true;
    if (!hostDriven()) driver().windowMinimized(h, true);
    return RECT{w->rect.left, w->rect.top, clamp16(w->rect.left + icon), clamp16(w->rect.top + icon)};
  }
  w->iconic = false;
  if (!hostDriven()) driver().windowMinimized(h, false);
  return w->normalRect;
}

}  // namespace

void setIconic(Window* w, bool iconic, UINT flags) {
  if (w->isChild() || w->iconic == iconic) return;
  const RECT r = switchIconic(w, iconic);
  // SWP_FRAMECHANGED makes place recalculate the insets even if the size is the same, because an
  // iconic window has none.
  setWindowPos(w, HWND(), r.left, r.top, r.right - r.left, r.bottom - r.top, flags | SWP_NOZORDER | SWP_FRAMECHANGED,
               true);
}

void setZoomed(Window* w, bool zoomed, UINT flags) {
  if (w->isChild()) return;
  const HWND h = w->hwnd;
  // The icon state is left first; otherwise the icon's small rectangle would be saved below as the
  // place to restore to.
  if (w->iconic) {
    setIconic(w, false, SWP_NOACTIVATE);
    w = find(h);
    if (!w) return;
  }
  if (w->zoomed == zoomed) {
    // The size is right already, but a hidden window still has to be shown.
    if (flags & SWP_SHOWWINDOW) setWindowPos(w, HWND(), 0, 0, 0, 0, flags | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    return;
  }
  if (zoomed) {
    MINMAXINFO mmi;
    fillMinMax(w, &mmi);
    SendMessage(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    w = find(h);
    if (!w) return;
    w->normalRect = w->rect;
    // Set before setWindowPos, whose WM_SIZE takes its type from this flag.
    w->zoomed = true;
    setWindowPos(w, HWND(), mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxSize.x, mmi.ptMaxSize.y,
                 flags | SWP_NOZORDER);
  } else {
    w->zoomed = false;
    const RECT n = w->normalRect;
    setWindowPos(w, HWND(), n.left, n.top, n.right - n.left, n.bottom - n.top, flags | SWP_NOZORDER);
  }
}

// The result is whether the window was visible before the call, not whether the command had an
// effect.
bool showWindow(Window* w, INT16 cmd) {
  const HWND h = w->hwnd;
  const bool was = (w->style & WS_VISIBLE) != 0;
  if (cmd == SW_HIDE) {
    if (!was) return false;
    SendMessage(h, WM_SHOWWINDOW, FALSE, 0);
    w = find(h);
    if (!w) return true;
    setWindowPos(w, HWND(), 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A child that had the focus gives it back to its top-level window.
    if ((w = find(h)) && w->isChild()) windowGoing(w);
    return true;
  }
  if (!was) {
    SendMessage(h, WM_SHOWWINDOW, TRUE, 0);
    w = find(h);
    if (!w) return false;
  }
  // Children are never activated here, nor are windows shown by a command that leaves the
  // activation alone.
  const bool activate =
      !w->isChild() && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE && cmd != SW_SHOWMINNOACTIVE && cmd != SW_MINIMIZE;
  const UINT flags = (was ? 0 : SWP_SHOWWINDOW) | (activate ? 0 : SWP_NOACTIVATE);
  const bool minimize = cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED || cmd == SW_SHOWMINNOACTIVE;
  const bool restore = cmd == SW_RESTORE || cmd == SW_SHOWNORMAL;
  // The first match carries the show flag with it, so one setWindowPos both changes the state and
  // shows the window. A child asked to minimise or maximise is just shown, and a visible window
  // with nothing to change skips setWindowPos.
  if (minimize && !w->iconic && !w->isChild())
    setIconic(w, true, flags);
  else if (cmd == SW_SHOWMAXIMIZED && !w->isChild())
    setZoomed(w, true, flags);
  else if (restore && w->iconic)
    setIconic(w, false, flags);
  else if (restore && w->zoomed)
    setZoomed(w, false, flags);
  else if (!was)
    setWindowPos(w, HWND(), 0, 0, 0, 0, flags | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  w = find(h);
  if (!w) return was;
  // A top-level window learns its size when first shown.
  if (!w->sizeSent) sendSizeMove(w);
  w = find(h);
  // Needed for a window that was visible already, since setWindowPos may not have run for it.
  if (w && activate) SetActiveWindow(h);
  return was;
}

}  // namespace win16::user

using namespace win16;
using namespace win16::user;

BOOL ShowWindow(HWND hwnd, INT16 cmd) {
  Window* w = find(hwnd);
  if (!w || hwnd == desktopHandle()) return FALSE;
  return showWindow(w, cmd) ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, INT16 x, INT16 y, INT16 cx, INT16 cy, UINT flags) {
  Window* w = find(hwnd);
  // A window being destroyed is refused here; DestroyWindow hides it through the internal
  // setWindowPos, which has no such test.
  if (!w || w->destroying || hwnd == desktopHandle()) return FALSE;
  setWindowPos(w, insertAfter, x, y, cx, cy, flags & ~(kSwpNoClientMove | kSwpNoClientSize));
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, INT16 x, INT16 y, INT16 width, INT16 height, BOOL repaint) {
  return SetWindowPos(hwnd, HWND(), x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = find(hwnd);
  if (!w) return FALSE;
  const bool wasDisabled = (w->style & WS_DISABLED) != 0;
  // Already in the state asked for, so no WM_ENABLE goes out: enabling an enabled window compares
  // false with false and returns FALSE.
  if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    // The style changes before the focus moves, so focus handlers already find the window
    // disabled.
    w->style |= WS_DISABLED;
    // A disabled window gives up the keyboard (its children keep it) and the mouse.
    if (GetFocus() == hwnd) SetFocus(HWND());
    if (GetCapture() == hwnd) ReleaseCapture();
    w = find(hwnd);  // the focus handlers may have ended it
    if (!w) return FALSE;
  }
  if (!w->isChild()) driver().windowEnabled(hwnd, enable != 0);
  SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  user::announce::state(hwnd);
  return wasDisabled ? TRUE : FALSE;
}
