// What a window does with a message its procedure leaves alone.
#include <algorithm>
#include <cstring>

#include "kernel/codepage.h"
#include "user/driver.h"
#include "user/nonclient.h"
#include "user/painting/painting.h"
#include "user/windows/window.h"
#include "user/windows/window_events.h"
#include "win16/gdi.h"
#include "win16/user.h"

namespace win16::user {
namespace {

// Supplies the standard reaction to messages that a window procedure hands on; a message it does
// not list, or a handle that find does not know, gets 0. DefWindowProc looks the window up once
// and switches on the message, with helpers for erasing the background, choosing the cursor and
// naming the part under a point. Several cases send messages or destroy the window, so the record
// pointer may be dead afterwards and must be looked up again before further use.
constexpr INT16 kHtBorder = 18;
constexpr INT16 kCtlColorBtn = 3;
constexpr INT16 kCtlColorDlg = 4;

LRESULT eraseBackground(Window* w, HDC hdc) {
  HBRUSH brush = w->cls->wc.hbrBackground;
  // With no class brush or no DC nothing is painted, and 0 tells the sender that the background is
  // still to be erased.
  if (!brush || !hdc) return 0;
  RECT rc;
  GetClientRect(w->hwnd, &rc);
  // A class brush of a system colour index + 1 paints that colour.
  if (brush.h >= 1 && brush.h <= COLOR_BTNHIGHLIGHT + 1) {
    // The brush lives for this one fill only. A handle of 6, for example, means index 5,
    // COLOR_WINDOW, and paints white.
    HBRUSH solid = CreateSolidBrush(GetSysColor(static_cast<INT16>(brush.h - 1)));
    FillRect(hdc, &rc, solid);
    DeleteObject(solid);
  } else {
    FillRect(hdc, &rc, brush);
  }
  return 1;
}

LRESULT setCursorFor(Window* w, WPARAM wParam, LPARAM lParam) {
  // The parent has its say first.
  if (w->isChild()) {
    HWND self = w->hwnd, parent = w->parent;
    if (find(parent) && SendMessage(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
    w = find(self);  // the parent may have ended it
    if (!w) return FALSE;
  }
  // A parent asked on behalf of a child leaves the shape to the child.
  if (wParam != w->hwnd.h) return FALSE;
  INT16 hit = static_cast<INT16>(LOWORD(lParam));
  if (hit == HTCLIENT) {
    if (w->cls->wc.hCursor) {
      SetCursor(w->cls->wc.hCursor);
      return TRUE;
    }
    return FALSE;
  }
  if (hit == HTERROR) return FALSE;
  // The frame and the caption show the arrow.
  SetCursor(LoadCursor(HINSTANCE(), IDC_ARROW));
  return FALSE;
}

LRESULT hitTest(Window* w, LPARAM lParam) {
  // The halves are read as signed because screen coordinates can be negative: 0xFFF6 has to become
  // -10, not 65526.
  POINT pt{static_cast<INT16>(LOWORD(lParam)), static_cast<INT16>(HIWORD(lParam))};
  RECT outer;
  GetWindowRect(w->hwnd, &outer);
  if (pt.x < outer.left || pt.x >= outer.right || pt.y < outer.top || pt.y >= outer.bottom) return HTNOWHERE;
  POINT c = pt;
  ScreenToClient(w->hwnd, &c);
  if (c.x >= 0 && c.y >= 0 && c.x < w->clientWidth() && c.y < w->clientHeight()) return HTCLIENT;
  Frame f = frameOf(w->hwnd);
  // Above the client area c.y is negative. With a captionHeight of 19, rows -19 to -1 are the
  // caption and row -20 falls through to the border.
  if (f.caption && c.y < 0 && c.y >= -captionHeight() && c.x >= 0 && c.x < w->clientWidth()) return HTCAPTION;
  return kHtBorder;
}

}  // namespace
}  // namespace win16::user

using namespace win16;
using namespace win16::user;

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = find(hwnd);
  if (!w) return 0;
  switch (message) {
    case WM_NCCREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return 0;
      // A captioned window with a thick frame has insets of 4 and a top of 23, so 0,0,200,100
      // becomes 4,23,196,96. The max calls below stop a rectangle smaller than its frame from
      // turning inside out.
      Insets in = w->iconic ? Insets{} : insetsFor(w->style, w->exStyle, w->isChild());
      r->left = static_cast<INT16>(r->left + in.left);
      r->top = static_cast<INT16>(r->top + in.top);
      r->right = static_cast<INT16>(std::max<int>(r->left, r->right - in.right));
      r->bottom = static_cast<INT16>(std::max<int>(r->top, r->bottom - in.bottom));
      return 0;
    }
    case WM_NCHITTEST:
      return hitTest(w, lParam);
    case WM_NCPAINT:
      paintChildFrame(w);
      return 0;
    case WM_NCACTIVATE:
      return TRUE;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != 0 && !HIWORD(lParam)) SetFocus(hwnd);
      return 0;
    case WM_SETTEXT: {
      const auto* text = reinterpret_cast<LPCSTR>(lParam);
      w->text = (text && !IS_INTRESOURCE(text)) ? text : "";  // no text where no address can be
      if (!w->isChild()) driver().windowTitle(hwnd, cp::toUtf8(w->text));
      user::announce::text(hwnd);
      return TRUE;
    }
    case WM_GETTEXT: {
      auto* buf = reinterpret_cast<char*>(lParam);
      if (!buf || IS_INTRESOURCE(buf) || wParam == 0) return 0;
      // One byte of the caller's buffer is kept for the terminator: "Hello" with wParam 4 copies
      // "Hel", puts the zero in buf[3] and returns 3. The test for wParam 0 above keeps the
      // subtraction from wrapping round.
      std::size_t n = std::min<std::size_t>(w->text.size(), wParam - 1u);
      std::memcpy(buf, w->text.data(), n);
      buf[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND:
      return eraseBackground(w, HDC(wParam));
    case WM_SETCURSOR:
      return setCursorFor(w, wParam, lParam);
    case WM_MOUSEACTIVATE:
      return 1;  // MA_ACTIVATE
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      // Handlers that run during BeginPaint may end the window, so the icon is drawn only if the
      // handle still resolves.
      Window* again = find(hwnd);
      if (hdc && again && again->iconic && again->cls->wc.hIcon) DrawIcon(hdc, 2, 2, again->cls->wc.hIcon);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SYSCOMMAND:
      // The low four bits do not belong to the command, so 0xF063 is still SC_CLOSE (0xF060).
      switch (wParam & 0xFFF0) {
        case SC_CLOSE:
          SendMessage(hwnd, WM_CLOSE, 0, 0);
          return 0;
        case SC_MINIMIZE:
          ShowWindow(hwnd, SW_MINIMIZE);
          return 0;
        case SC_MAXIMIZE:
          ShowWindow(hwnd, SW_SHOWMAXIMIZED);
          return 0;
        case SC_RESTORE:
          ShowWindow(hwnd, SW_RESTORE);
          return 0;
        default:
          return 0;
      }
    // Bit 13 of the high word is bit 29 of lParam, set while Alt is down. The command goes to the
    // top-level window even when a child has the keyboard, and it is posted, so closing starts
    // only after this message has been dealt with.
    case WM_SYSKEYDOWN:
      // Alt+F4 closes the top-level window.
      if (wParam == VK_F4 && (HIWORD(lParam) & 0x2000))
        if (Window* top = topOf(w)) PostMessage(top->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_WINDOWPOSCHANGED:
      // WM_MOVE and WM_SIZE come out of this call, so a procedure that keeps WM_WINDOWPOSCHANGED
      // to itself receives neither for that change.
      if (const auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam)) windowPosChanged(hwnd, *wp);
      return 0;
    case WM_SETREDRAW:
      w->redraw = wParam != 0;
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_QUERYDRAGICON:
      return static_cast<LRESULT>(w->cls->wc.hIcon.h);
    case WM_CTLCOLOR: {
      HDC hdc = HDC(wParam);
      INT16 type = static_cast<INT16>(HIWORD(lParam));
      SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
      if (type == kCtlColorBtn) {
        SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
        return static_cast<LRESULT>(GetStockObject(LTGRAY_BRUSH).h);
      }
      (void)kCtlColorDlg;
      SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
      return static_cast<LRESULT>(GetStockObject(WHITE_BRUSH).h);
    }
    default:
      return 0;
  }
}
