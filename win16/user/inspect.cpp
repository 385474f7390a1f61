/*
 * Answers a host's questions about windows mostly through the same calls a program makes, so both
 * see the same state; only the window list, the pending work, the clock and the icon image come
 * from USER's own functions. Nothing is cached, so each answer holds only until the next message
 * is handled.
 */
#include "user/inspect.h"

#include "user/cursors/cursor_icon.h"
#include "user/messages/message_loop.h"
#include "user/messages/messages.h"
#include "user/windows/window.h"

namespace win16::inspect {

std::vector<HWND> topLevelWindows() {
  std::vector<HWND> out;
  for (HWND h : user::topLevels())
    if (IsWindow(h)) out.push_back(h);
  return out;
}

void dispatchPending() { user::dispatchPending(); }

void advanceClock(DWORD ms) { user::advanceClock(ms); }

bool isWindow(HWND hwnd) { return IsWindow(hwnd) != FALSE; }

bool isChild(HWND hwnd) { return (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & WS_CHILD) != 0; }

// Stops at the first window without WS_CHILD, so an owned popup counts as its own top level and
// the walk doesn't go on to its owner.
HWND topLevelOf(HWND hwnd) {
  while (hwnd && isChild(hwnd)) hwnd = GetParent(hwnd);
  return hwnd;
}

bool isVisible(HWND hwnd) { return IsWindowVisible(hwnd) != FALSE; }
bool isEnabled(HWND hwnd) { return IsWindowEnabled(hwnd) != FALSE; }
HWND focus() { return GetFocus(); }
HWND activeWindow() { return GetActiveWindow(); }

std::string windowText(HWND hwnd) {
  // Room for 255 characters and the terminator; longer text comes back cut.
  char text[256];
  GetWindowText(hwnd, text, sizeof text);
  return text;
}

RECT clientRect(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return r;
}

HWND findControl(HWND parent, int id) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    // A child is tested before its own descendants, and those before its next sibling.
    if (GetDlgCtrlID(c) == id) return c;
    if (HWND deeper = findControl(c, id)) return deeper;
  }
  return HWND();
}

POINT centreIn(HWND top, HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  POINT centre{static_cast<INT16>((r.left + r.right) / 2), static_cast<INT16>((r.top + r.bottom) / 2)};
  ScreenToClient(top, &centre);
  return centre;
}

POINT clientToScreen(HWND hwnd, POINT p) {
  ClientToScreen(hwnd, &p);
  return p;
}

cairo_surface_t* dragIcon(HWND top) {
  const LRESULT answer = SendMessage(top, WM_QUERYDRAGICON, 0, 0);
  return user::iconImage(HICON(static_cast<WORD>(answer)));
}

}  // namespace win16::inspect
