// Showing, hiding, moving, sizing, minimising and enabling windows, with the
// messages and repainting that Windows gives them.
#include <algorithm>

#include "host/host.h"
#include "kernel/clamp16.h"
#include "kernel/codepage.h"
#include "user/accessible_notes.h"
#include "user/wnd.h"

namespace win16::user {
namespace {

// The public calls here turn an HWND into a Window, change its rect, style or iconic and zoomed
// flags, then see to repainting, the host and the messages. ShowWindow works through showWindow,
// which may call setIconic or setZoomed; MoveWindow works through SetWindowPos, which leaves
// placing to moveResize unless a top-level window is minimised. A message handler can destroy the
// window, so the code keeps the HWND and calls find again before it uses the pointer after a send.
// The sizeSent flag, set here, records that the first WM_SIZE and WM_MOVE have gone out.
void sendSizeMove(Window* w) {
  HWND h = w->hwnd;
  // Set before the send, so that a handler that calls ShowWindow does not start this first pair of
  // messages again.
  w->sizeSent = true;
  WPARAM type = w->iconic ? SIZE_MINIMIZED : w->zoomed ? SIZE_MAXIMIZED : SIZE_RESTORED;
  SendMessage(h, WM_SIZE, type, MAKELPARAM(static_cast<WORD>(w->clientWidth()), static_cast<WORD>(w->clientHeight())));
  w = find(h);
  if (!w) return;
  // A child's client origin is given in its parent's coordinates, rect plus the frame insets; a
  // top-level window's is given on the screen.
  POINT o = w->isChild()
                ? POINT{static_cast<INT16>(w->rect.left + w->nc.left), static_cast<INT16>(w->rect.top + w->nc.top)}
                : clientOriginOnScreen(w);
  SendMessage(h, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(o.x), static_cast<WORD>(o.y)));
}

// The minimum client size a user may drag a sizable top-level window to.
void minClientSize(Window* w, int* cw, int* ch) {
  MINMAXINFO mmi;
  fillMinMax(w, &mmi);
  HWND h = w->hwnd;
  SendMessage(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  w = find(h);
  *cw = *ch = 0;
  if (!w) return;
  // The track size counts the whole window, so the insets come off: a minimum width of 100 with
  // insets of 4 on each side leaves 92. A negative result becomes 0.
  Insets in = insetsFor(w->style, w->exStyle, false);
  *cw = std::max(0, mmi.ptMinTrackSize.x - in.left - in.right);
  *ch = std::max(0, mmi.ptMinTrackSize.y - in.top - in.bottom);
}

void tellHostMinSize(Window* w) {
  if (w->isChild() || !(w->style & WS_THICKFRAME)) return;
  int cw, ch;
  HWND h = w->hwnd;
  minClientSize(w, &cw, &ch);
  // The WM_GETMINMAXINFO handler may have destroyed the window, and then the host is told nothing.
  if (find(h)) host::current().windowMinSize(h, cw, ch);
}

}  // namespace

// Returned by reference, so a caller can set the flag as well as read it. While it is true,
// moveResize and setIconic still change the window and send its messages, but do not pass the
// move, resize or minimising on to the host.
bool& hostDriven() {
  static bool flag = false;
  return flag;
}

// The size is that of the whole window, frame included. Handlers run in here, so a caller must
// look its window up again afterwards.
void moveResize(Window* w, int x, int y, int cx, int cy, UINT flags) {
  HWND h = w->hwnd;
  cx = std::max(0, cx);
  cy = std::max(0, cy);
  RECT old = w->rect;
  // The old client size and origin are kept because the messages and the host calls depend on
  // changes to the client area, not to the outer rectangle.
  int oldCW = w->clientWidth(), oldCH = w->clientHeight();
  POINT oldOrigin = w->isChild()
                        ? POINT{static_cast<INT16>(old.left + w->nc.left), static_cast<INT16>(old.top + w->nc.top)}
                        : clientOriginOnScreen(w);
  RECT r = old;
  if (!(flags & SWP_NOMOVE)) {
    r.left = clamp16(x);
    r.top = clamp16(y);
  }
  int width = (flags & SWP_NOSIZE) ? old.right - old.left : cx;
  int height = (flags & SWP_NOSIZE) ? old.bottom - old.top : cy;
  // The far edges follow from the new corner, so a move alone keeps the size: 10 to 110 moved to x
  // = 50 becomes 50 to 150.
  r.right = clamp16(r.left + width);
  r.bottom = clamp16(r.top + height);
  const bool moved = r.left != old.left || r.top != old.top;
  const bool sized = (r.right - r.left) != (old.right - old.left) || (r.bottom - r.top) != (old.bottom - old.top);
  // SWP_FRAMECHANGED goes on even with an unchanged rectangle, since the insets may now differ.
  if (!moved && !sized && !(flags & SWP_FRAMECHANGED)) return;

  const bool redraw = !(flags & SWP_NOREDRAW);
  // This must come before the new rect is stored: it is the place the child is leaving that the
  // parent has to paint again.
  if (redraw && w->isChild() && (w->style & WS_VISIBLE)) invalidateParentArea(w);
  w->rect = r;
  if (sized || (flags & SWP_FRAMECHANGED)) {
    recalcInsets(w);
    w = find(h);
    if (!w) return;
  }
  int cw = w->clientWidth(), ch = w->clientHeight();
  if (!w->isChild()) {
    ensureSurface(w);
    if (!hostDriven()) {
      POINT o = clientOriginOnScreen(w);
      if (moved) host::current().windowMoved(h, o.x, o.y);
      if (cw != oldCW || ch != oldCH) host::current().windowResized(h, cw, ch);
    }
  }
  // Comes after ensureSurface, because the DCs given out draw on the surface, which may just have
  // been remade.
  refreshDCs(w);
  if (redraw) {
    const UINT cs = w->cls->wc.style;
    // A child repaints whole after any move or resize. A top-level window does so only when its
    // client width changed under CS_HREDRAW or its client height under CS_VREDRAW.
    const bool whole =
        w->isChild() ? (moved || sized) : ((cw != oldCW && (cs & CS_HREDRAW)) || (ch != oldCH && (cs & CS_VREDRAW)));
    if (whole || (flags & SWP_FRAMECHANGED)) {
      invalidate(w, nullptr, true, true);
    } else if (sized) {
      // Only what the new size uncovered.
      RECT right{static_cast<INT16>(std::min(oldCW, cw)), 0, static_cast<INT16>(cw), static_cast<INT16>(ch)};
      // Growing from 100 by 80 to 150 by 100 gives a right strip from x 100 to 150 and a bottom
      // strip from y 80 to 100. A side that shrank gives an empty strip.
      RECT bottom{0, static_cast<INT16>(std::min(oldCH, ch)), static_cast<INT16>(cw), static_cast<INT16>(ch)};
      invalidate(w, &right, true, false);
      invalidate(w, &bottom, true, false);
      if (w->isChild()) w->ncDirty = true;
    }
  }
  if (sized) traceWindow("MoveWindow", w);
  // A hidden window that has not had its first WM_SIZE hears nothing yet; sendSizeMove reports its
  // final place when it is first shown.
  if (w->sizeSent || (w->style & WS_VISIBLE)) {
    POINT o = w->isChild()
                  ? POINT{static_cast<INT16>(w->rect.left + w->nc.left), static_cast<INT16>(w->rect.top + w->nc.top)}
                  : clientOriginOnScreen(w);
    if (o.x != oldOrigin.x || o.y != oldOrigin.y)
      SendMessage(h, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(o.x), static_cast<WORD>(o.y)));
    w = find(h);
    if (!w) return;
    if (cw != oldCW || ch != oldCH) {
      WPARAM type = w->iconic ? SIZE_MINIMIZED : w->zoomed ? SIZE_MAXIMIZED : SIZE_RESTORED;
      SendMessage(h, WM_SIZE, type, MAKELPARAM(static_cast<WORD>(cw), static_cast<WORD>(ch)));
    }
  }
}

void setIconic(Window* w, bool iconic) {
  if (w->isChild() || w->iconic == iconic) return;
  HWND h = w->hwnd;
  const int icon = GetSystemMetrics(SM_CXICON) + 4;
  if (iconic) {
    // When the window is maximised, normalRect already holds its place from before that, which
    // must not be overwritten.
    if (!w->zoomed) w->normalRect = w->rect;
    w->iconic = true;
    // With no insets the whole square is client area; an icon width of 32 gives 36 by 36.
    w->nc = Insets{};
    w->rect.right = clamp16(w->rect.left + icon);
    w->rect.bottom = clamp16(w->rect.top + icon);
    if (!hostDriven()) host::current().windowMinimized(h, true);
  } else {
    w->iconic = false;
    w->rect = w->normalRect;
    recalcInsets(w);
    w = find(h);
    if (!w) return;
    if (!hostDriven()) host::current().windowMinimized(h, false);
  }
  ensureSurface(w);
  refreshDCs(w);
  invalidate(w, nullptr, true, true);
  SendMessage(h, WM_SIZE, iconic ? SIZE_MINIMIZED : (w->zoomed ? SIZE_MAXIMIZED : SIZE_RESTORED),
              MAKELPARAM(static_cast<WORD>(w->clientWidth()), static_cast<WORD>(w->clientHeight())));
}

void setZoomed(Window* w, bool zoomed) {
  if (w->isChild()) return;
  if (w->iconic) {
    HWND h = w->hwnd;
    // Restoring comes first, so that the rectangle saved below is not that of the icon.
    setIconic(w, false);
    w = find(h);
    if (!w) return;
  }
  if (w->zoomed == zoomed) return;
  if (zoomed) {
    w->normalRect = w->rect;
    // Changed before moveResize, which reads the flag to choose between SIZE_MAXIMIZED and
    // SIZE_RESTORED for its WM_SIZE.
    w->zoomed = true;
    MINMAXINFO mmi;
    fillMinMax(w, &mmi);
    moveResize(w, mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxSize.x, mmi.ptMaxSize.y, SWP_NOZORDER);
  } else {
    w->zoomed = false;
    RECT n = w->normalRect;
    moveResize(w, n.left, n.top, n.right - n.left, n.bottom - n.top, SWP_NOZORDER);
  }
}

// Returns whether the window was visible before the call, even when a handler destroys it on the
// way.
bool showWindow(Window* w, INT16 cmd) {
  HWND h = w->hwnd;
  const bool was = (w->style & WS_VISIBLE) != 0;
  if (cmd == SW_HIDE) {
    if (!was) return false;
    SendMessage(h, WM_SHOWWINDOW, FALSE, 0);
    w = find(h);
    if (!w) return true;
    if (w->isChild()) invalidateParentArea(w);
    w->style &= ~WS_VISIBLE;
    if (!w->isChild()) {
      host::current().windowShown(h, false);
      windowGoing(w);
      activateNext(h);
    } else {
      windowGoing(w);
    }
    a11y::noteState(h);
    return true;
  }
  if (!was) {
    SendMessage(h, WM_SHOWWINDOW, TRUE, 0);
    w = find(h);
    if (!w) return false;
    // Set before the state changes below, because moveResize sends its messages to a window that
    // is visible.
    w->style |= WS_VISIBLE;
  }
  const bool activate = cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE && cmd != SW_SHOWMINNOACTIVE;
  if (cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED || cmd == SW_SHOWMINNOACTIVE)
    setIconic(w, true);
  else if (cmd == SW_SHOWMAXIMIZED)
    setZoomed(w, true);
  else if (cmd == SW_RESTORE || cmd == SW_SHOWNORMAL) {
    // One restore undoes one step: a minimised window comes back from its icon, and only one that
    // is not minimised leaves the maximised state.
    if (w->iconic)
      setIconic(w, false);
    else if (w->zoomed)
      setZoomed(w, false);
  }
  w = find(h);
  if (!w) return was;
  if (!w->sizeSent) sendSizeMove(w);
  w = find(h);
  if (!w) return was;
  if (!was) {
    invalidate(w, nullptr, true, true);
    if (!w->isChild()) {
      host::current().windowShown(h, true);
      tellHostMinSize(w);
      w = find(h);
      if (!w) return was;
    }
    a11y::noteState(h);
    w = find(h);
    if (!w) return was;
  }
  // SW_MINIMIZE needs its own test, because the activate flag above does not rule it out.
  if (!w->isChild() && activate && cmd != SW_MINIMIZE) SetActiveWindow(h);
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

// Works in a fixed order: place among the siblings, hide, move or size, show. Once the first
// checks pass it returns TRUE, even if a handler destroys the window.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, INT16 x, INT16 y, INT16 cx, INT16 cy, UINT flags) {
  Window* w = find(hwnd);
  if (!w || w->destroying || hwnd == desktopHandle()) return FALSE;
  if (!(flags & SWP_NOZORDER)) {
    // HWND_TOP (0) first among the siblings, HWND_BOTTOM (1) last, or just after a sibling.
    if (w->isChild()) {
      // A window cannot go after itself: it is erased from the list first, so the search for it
      // would then find nothing to insert after.
      if (Window* p = find(w->parent); p && insertAfter != hwnd) {
        auto& kids = p->children;
        // Checked before anything is erased, so an unknown sibling leaves the order alone. With A,
        // B, C, putting A after C first leaves B, C and then gives B, C, A.
        const bool known = insertAfter.h <= 1 || std::find(kids.begin(), kids.end(), insertAfter) != kids.end();
        if (known) {
          std::erase(kids, hwnd);
          if (insertAfter.h == 0)
            kids.insert(kids.begin(), hwnd);
          else if (insertAfter.h == 1)
            kids.push_back(hwnd);
          else
            kids.insert(std::find(kids.begin(), kids.end(), insertAfter) + 1, hwnd);
          invalidate(w, nullptr, true, true);
        }
      }
    } else if (insertAfter.h == 0) {
      // For a top-level window only HWND_TOP changes the order here; another insertAfter is
      // ignored.
      bringToFront(hwnd);
    }
  }
  if (flags & SWP_HIDEWINDOW) {
    showWindow(w, SW_HIDE);
    w = find(hwnd);
    if (!w) return TRUE;
  }
  if (w->iconic && !w->isChild()) {
    // A minimised window keeps its icon; the new place is where it restores to.
    RECT& n = w->normalRect;
    if (!(flags & SWP_NOMOVE)) {
      int dw = n.right - n.left, dh = n.bottom - n.top;
      n.left = x;
      n.top = y;
      n.right = static_cast<INT16>(x + dw);
      n.bottom = static_cast<INT16>(y + dh);
    }
    if (!(flags & SWP_NOSIZE)) {
      n.right = static_cast<INT16>(n.left + std::max<int>(0, cx));
      n.bottom = static_cast<INT16>(n.top + std::max<int>(0, cy));
    }
  } else {
    moveResize(w, x, y, cx, cy, flags);
  }
  w = find(hwnd);
  if (w && (flags & SWP_SHOWWINDOW)) showWindow(w, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, INT16 x, INT16 y, INT16 width, INT16 height, BOOL repaint) {
  // SWP_NOZORDER makes the null insertAfter count for nothing; without it, null would mean
  // HWND_TOP.
  return SetWindowPos(hwnd, HWND(), x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = find(hwnd);
  if (!w) return FALSE;
  const bool wasDisabled = (w->style & WS_DISABLED) != 0;
  // No change of state means no messages; the result is still whether the window was disabled
  // before.
  if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    // A disabled window gives up the keyboard and the mouse.
    HWND f = GetFocus();
    // Walks from the focus window up through its parents, so focus in a descendant of the disabled
    // window is taken away too. The walk ends at a top-level window.
    for (Window* a = find(f); a; a = a->isChild() ? find(a->parent) : nullptr)
      if (a == w) {
        SetFocus(HWND());
        break;
      }
    if (GetCapture() == hwnd) ReleaseCapture();
    w = find(hwnd);  // the focus handlers may have ended it
    if (!w) return FALSE;
  }
  if (!w->isChild()) host::current().windowEnabled(hwnd, enable != 0);
  SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  a11y::noteState(hwnd);
  return wasDisabled ? TRUE : FALSE;
}
