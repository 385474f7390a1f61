// Host events become messages: the mouse goes to the window under it (or the
// capture), after WM_NCHITTEST and WM_SETCURSOR; keys go to the focus.
#include "user/input.h"

#include <algorithm>
#include <cstdlib>

#include "user/cursors/cursor_icon.h"
#include "user/driver.h"
#include "user/messages/messages.h"
#include "user/windows/rect_math.h"
#include "user/windows/window.h"

namespace win16::user {
namespace {

constexpr DWORD kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 4;

struct LastDown {
  HWND hwnd;
  UINT message = 0;
  DWORD time = 0;
  int x = 0, y = 0;
} lastDown;

// The deepest visible, enabled window under a point (x, y in w's client
// coordinates) that does not answer HTTRANSPARENT to WM_NCHITTEST; windows
// that do (group boxes) let the point through to the siblings beneath them.
HWND windowAt(Window* w, int x, int y, POINT screen, INT16* hit) {
  HWND self = w->hwnd;
  std::vector<HWND> kids = w->children;
  for (HWND c : kids) {
    Window* cw = find(c);
    if (!cw || !(cw->style & WS_VISIBLE) || (cw->style & WS_DISABLED) || !contains(cw->rect, x, y)) continue;
    HWND got = windowAt(cw, x - cw->rect.left - cw->nc.left, y - cw->rect.top - cw->nc.top, screen, hit);
    if (got) return got;
  }
  if (!find(self)) return HWND();
  LPARAM where = MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
  *hit = static_cast<INT16>(SendMessage(self, WM_NCHITTEST, 0, where));
  if (*hit == HTTRANSPARENT || !find(self)) return HWND();
  return self;
}

WPARAM mouseKeys() {
  BYTE* k = keyStateTable();
  WPARAM f = 0;
  if (k[VK_LBUTTON] & 0x80) f |= MK_LBUTTON;
  if (k[VK_RBUTTON] & 0x80) f |= MK_RBUTTON;
  if (k[VK_SHIFT] & 0x80) f |= MK_SHIFT;
  if (k[VK_CONTROL] & 0x80) f |= MK_CONTROL;
  return f;
}

// A button pressed over a child: WM_PARENTNOTIFY(the button message) to its
// parent, and on up through the parents that are children themselves, with
// the point in each one's client coordinates; a window with
// WS_EX_NOPARENTNOTIFY stops it.
void notifyParentsOfClick(HWND child, UINT button, POINT screen) {
  for (Window* w = find(child); w && w->isChild() && !(w->exStyle & WS_EX_NOPARENTNOTIFY);) {
    const HWND parent = w->parent;
    if (!find(parent)) return;
    POINT p = screen;
    ScreenToClient(parent, &p);
    SendMessage(parent, WM_PARENTNOTIFY, button, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    w = find(parent);
  }
}

// Routes one mouse event: the target and its hit code, WM_SETCURSOR, then the message.
void mouseEvent(HWND topHandle, int x, int y, UINT message) {
  Window* top = find(topHandle);
  if (!top || top->isChild()) return;
  POINT topOrigin = clientOriginOnScreen(top);
  POINT screen{static_cast<INT16>(topOrigin.x + x), static_cast<INT16>(topOrigin.y + y)};
  HWND target;
  INT16 hit = HTCLIENT;
  if (HWND cap = GetCapture()) {
    target = cap;
  } else {
    if ((top->style & WS_DISABLED) || !(top->style & WS_VISIBLE)) return;
    target = windowAt(top, x, y, screen, &hit);
    if (!target) {
      if (!find(topHandle)) return;
      target = topHandle;  // even a top-level window that lets the point through gets it
      hit = HTCLIENT;
    }
    SendMessage(target, WM_SETCURSOR, target.h, MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
    pushCursorToHost();
  }
  Window* t = find(target);
  if (!t) return;
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
    Window* tt = topOf(t);
    if (tt && GetActiveWindow() != tt->hwnd && !(tt->style & WS_DISABLED)) SetActiveWindow(tt->hwnd);
    t = find(target);
    if (!t) return;
  }
  if (hit != HTCLIENT) return;  // the frame of a child: nothing for the client
  POINT c = screen;
  ScreenToClient(target, &c);
  UINT msg = message;
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
    DWORD now = messageTime();
    if ((t->cls->wc.style & CS_DBLCLKS) && lastDown.hwnd == target && lastDown.message == message &&
        now - lastDown.time <= kDoubleClickMs && std::abs(lastDown.x - screen.x) <= kDoubleClickSlop &&
        std::abs(lastDown.y - screen.y) <= kDoubleClickSlop) {
      msg = message == WM_LBUTTONDOWN ? WM_LBUTTONDBLCLK : static_cast<UINT>(0x0206);  // WM_RBUTTONDBLCLK
      lastDown = LastDown{};
    } else {
      lastDown = LastDown{target, message, now, screen.x, screen.y};
    }
  }
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
    notifyParentsOfClick(target, message, screen);
    if (!find(target)) return;
  }
  postInput(target, msg, mouseKeys(), MAKELPARAM(static_cast<WORD>(c.x), static_cast<WORD>(c.y)),
            message == WM_MOUSEMOVE);
}

HWND keyTarget(HWND topHandle) {
  HWND f = GetFocus();
  if (f) return f;
  if (HWND a = GetActiveWindow()) return a;
  Window* top = find(topHandle);
  return (top && !(top->style & WS_DISABLED)) ? topHandle : HWND();
}

}  // namespace

void resetInput() { lastDown = LastDown{}; }
}  // namespace win16::user

namespace win16::input {

using namespace win16::user;

void mouseMove(HWND top, int x, int y) { mouseEvent(top, x, y, WM_MOUSEMOVE); }

void mouseButton(HWND top, int x, int y, Button button, bool down) {
  if (button == Button::Middle) return;
  UINT vk = button == Button::Left ? VK_LBUTTON : VK_RBUTTON;
  BYTE* k = keyStateTable();
  if (down)
    k[vk] = static_cast<BYTE>((k[vk] ^ 0x01) | 0x80);
  else
    k[vk] = static_cast<BYTE>(k[vk] & ~0x80);
  UINT msg = button == Button::Left ? (down ? WM_LBUTTONDOWN : WM_LBUTTONUP) : (down ? WM_RBUTTONDOWN : WM_RBUTTONUP);
  mouseEvent(top, x, y, msg);
}

void key(HWND top, UINT vk, bool down) {
  if (vk > 255) return;
  BYTE* k = keyStateTable();
  const bool wasDown = (k[vk] & 0x80) != 0;
  if (down)
    k[vk] = static_cast<BYTE>((wasDown ? k[vk] : (k[vk] ^ 0x01)) | 0x80);
  else
    k[vk] = static_cast<BYTE>(k[vk] & ~0x80);
  HWND target = keyTarget(top);
  if (!target) {
    setSyncKey(vk, down);  // no message will carry it
    return;
  }
  const bool alt = (k[VK_MENU] & 0x80) != 0;
  const bool ctrl = (k[VK_CONTROL] & 0x80) != 0;
  const bool sys = vk == 0x79 /* F10 */ || vk == VK_MENU || (alt && !ctrl);
  UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  DWORD l = 1;
  if (alt) l |= 1u << 29;
  if (down && wasDown) l |= 1u << 30;
  if (!down) l |= (1u << 30) | (1u << 31);
  postInput(target, msg, static_cast<WPARAM>(vk), static_cast<LPARAM>(l), false);
}

void character(HWND top, unsigned char ch) {
  if (ch < 0x20 || ch == 0x7F) return;  // made by TranslateMessage from the key
  HWND target = keyTarget(top);
  if (target) postInput(target, WM_CHAR, ch, 1, false);
}

void resized(HWND top, int clientW, int clientH) {
  Window* w = find(top);
  if (!w || w->isChild() || w->iconic) return;
  int minW = 0, minH = 0;
  if (w->style & WS_THICKFRAME) {
    MINMAXINFO mmi;
    fillMinMax(w, &mmi);
    SendMessage(top, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    w = find(top);
    if (!w) return;
    minW = std::max(0, mmi.ptMinTrackSize.x - w->nc.left - w->nc.right);
    minH = std::max(0, mmi.ptMinTrackSize.y - w->nc.top - w->nc.bottom);
    driver().windowMinSize(top, minW, minH);
  }
  const int cw = std::max(clientW, minW), ch = std::max(clientH, minH);
  const bool clamped = cw != clientW || ch != clientH;
  hostDriven() = true;
  setWindowPos(w, HWND(), 0, 0, cw + w->nc.left + w->nc.right, ch + w->nc.top + w->nc.bottom,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  hostDriven() = false;
  // Smaller than the window allows: the host is told the size it keeps.
  if (clamped && find(top)) driver().windowResized(top, cw, ch);
}

void moved(HWND top, int x, int y) {
  Window* w = find(top);
  if (!w || w->isChild()) return;
  hostDriven() = true;
  setWindowPos(w, HWND(), x - w->nc.left, y - w->nc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  hostDriven() = false;
}

void minimized(HWND top, bool minimized) {
  Window* w = find(top);
  if (!w || w->isChild() || w->iconic == minimized) return;
  hostDriven() = true;
  SendMessage(top, WM_SYSCOMMAND, minimized ? SC_MINIMIZE : SC_RESTORE, 0);
  hostDriven() = false;
}

void closeRequested(HWND top) {
  Window* w = find(top);
  if (!w || w->isChild() || (w->style & WS_DISABLED)) return;
  PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void focusChanged(HWND top, bool focused) {
  Window* w = find(top);
  if (!w || w->isChild()) return;
  // While another window had the keyboard, keys went down and up there
  // unseen (Alt of Alt+Tab): none of them stays held here.
  releaseHeldKeys();
  if (focused) {
    if (!(w->style & WS_DISABLED)) SetActiveWindow(top);
  }
}

}  // namespace win16::input
