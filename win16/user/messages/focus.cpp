// The keyboard focus, the active window and the mouse capture.
#include <algorithm>

#include "user/driver.h"
#include "user/messages/messages.h"
#include "user/windows/window.h"
#include "user/windows/window_events.h"

namespace win16::user {
namespace {

// Records which window has the keyboard, which top-level window is active and which has the mouse,
// plus the front-to-back order. Stored handles can go stale, so the getters and zOrder test them
// with find before giving them out. SetFocus activates the target's top-level window first when it
// is not the active one, and SetActiveWindow takes the focus away from the window it deactivates.
// Both send messages halfway through, and a handler may move the focus or destroy windows, so
// state is checked again after sends.
HWND focus;
HWND active;
HWND capture;
std::vector<HWND> order;  // top-level windows, frontmost first
std::vector<FocusWatcher> watchers;

// Climbs from w, itself included, through parents and stops at the first window that is no child;
// owners are not followed. A null root gives false, which activateNext relies on when except is
// already gone.
bool within(Window* w, Window* root) {
  for (; w; w = w->isChild() ? find(w->parent) : nullptr)
    if (w == root) return true;
  return false;
}

}  // namespace

void resetFocus() {
  focus = active = capture = HWND();
  order.clear();
  watchers.clear();
}

void watchFocus(FocusWatcher watcher) {
  if (std::find(watchers.begin(), watchers.end(), watcher) == watchers.end()) watchers.push_back(watcher);
}

const std::vector<HWND>& zOrder() {
  // The reference returned is to the live list, which bringToFront reorders, so a loop over it
  // must finish before it activates a window.
  std::erase_if(order, [](HWND h) { return !find(h); });
  return order;
}

void bringToFront(HWND top) {
  std::erase(order, top);
  order.insert(order.begin(), top);
}

void windowGoing(Window* w) {
  if (Window* f = find(focus); f && within(f, w)) {
    // The focus goes back to the top-level window when that stays.
    Window* top = topOf(w);
    HWND next = (top && top != w && !top->destroying) ? top->hwnd : HWND();
    SetFocus(next);
    // A handler run by SetFocus may have put the focus back inside w, so it is cleared here
    // without more messages.
    if (find(focus) && within(find(focus), w)) focus = HWND();
  }
  if (Window* c = find(capture); c && within(c, w)) ReleaseCapture();
}

void activateNext(HWND except) {
  if (active && active != except && find(active)) return;
  if (active == except) active = HWND();
  Window* gone = find(except);
  HWND candidate;
  if (gone && gone->owner) {
    Window* o = find(gone->owner);
    // The owner comes first; if it is hidden, disabled or going, the frontmost window that passes
    // the same tests is taken.
    if (o && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED) && !o->destroying) candidate = o->hwnd;
  }
  if (!candidate) {
    for (HWND t : zOrder()) {
      Window* o = find(t);
      if (t != except && o && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED) && !o->destroying) {
        candidate = t;
        break;
      }
    }
  }
  if (candidate)
    SetActiveWindow(candidate);
  else if (Window* f = find(focus); f && within(f, gone))
    focus = HWND();
}

}  // namespace win16::user

using namespace win16;
using namespace win16::user;

HWND GetFocus() { return find(focus) ? focus : HWND(); }

HWND SetFocus(HWND hwnd) {
  const HWND prev = GetFocus();
  if (hwnd && !find(hwnd)) return HWND();
  if (hwnd == prev) return prev;
  if (Window* w = find(hwnd)) {
    // Focusing a window of another top-level window activates that one.
    Window* top = topOf(w);
    if (top && top->hwnd != active && !top->destroying) {
      SetActiveWindow(top->hwnd);
      // Activation ran handlers: one may have focused hwnd already, or destroyed it.
      if (GetFocus() == hwnd || !find(hwnd)) return prev;
    }
  }
  HWND old = GetFocus();
  if (hwnd == old) return prev;
  // Set before WM_KILLFOCUS goes out, so that a handler asking GetFocus gets the new window, and
  // so that a focus change made there shows in the test that follows.
  focus = hwnd;
  if (old) SendMessage(old, WM_KILLFOCUS, hwnd.h, 0);
  if (focus == hwnd && find(hwnd)) SendMessage(hwnd, WM_SETFOCUS, old.h, 0);
  for (FocusWatcher watcher : watchers)
    if (hwnd && GetFocus() == hwnd) watcher(hwnd);
  if (hwnd && GetFocus() == hwnd) user::announce::focus(hwnd);
  return prev;
}

HWND GetActiveWindow() { return find(active) ? active : HWND(); }

HWND SetActiveWindow(HWND hwnd) {
  Window* w = find(hwnd);
  HWND old = GetActiveWindow();
  if (!w) return old;
  w = topOf(w);
  if (!w) return old;
  hwnd = w->hwnd;
  bringToFront(hwnd);
  if (hwnd == old) return old;
  if (old) {
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    SendMessage(old, WM_ACTIVATE, 0, MAKELPARAM(hwnd.h, 0));
  }
  // Changed only after the old window's messages, whose handlers still find it active.
  active = hwnd;
  // The keyboard leaves the window that lost activation.
  if (Window* f = find(focus); f && old && topOf(f) && topOf(f)->hwnd == old) {
    HWND was = focus;
    focus = HWND();
    SendMessage(was, WM_KILLFOCUS, 0, 0);
  }
  if (find(hwnd) && active == hwnd) {
    SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
    Window* again = find(hwnd);
    SendMessage(hwnd, WM_ACTIVATE, 1, MAKELPARAM(old.h, again && again->iconic ? 1 : 0));
  }
  return old;
}

HWND SetCapture(HWND hwnd) {
  HWND old = GetCapture();
  Window* w = find(hwnd);
  if (!w) return old;
  capture = hwnd;
  if (Window* top = topOf(w)) driver().captureMouse(top->hwnd, true);
  return old;
}

void ReleaseCapture() {
  HWND old = capture;
  capture = HWND();
  if (Window* w = find(old))
    if (Window* top = topOf(w)) driver().captureMouse(top->hwnd, false);
}

HWND GetCapture() { return find(capture) ? capture : HWND(); }
