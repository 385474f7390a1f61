// Sent messages are nested calls; posted ones wait in the one queue; WM_PAINT
// is made when the queue is empty and a window needs painting.
#include "user/messages/messages.h"

#include <algorithm>
#include <deque>

#include "user/driver.h"
#include "user/input.h"
#include "user/messages/message_loop.h"
#include "user/painting/painting.h"
#include "user/windows/window.h"

namespace win16::user {
namespace {

// Gathers posted messages and input in one deque, which takeReady serves in a fixed order: posted
// messages, then WM_QUIT, then a WM_PAINT made on the spot. GetMessage, PeekMessage, nextMessage
// and dispatchPending draw from it and differ in whether they wait, remove and take the quit.
// Removing a key or button message also moves the program's key state on, so TranslateMessage,
// which asks for Ctrl, has to run after the key was taken. Sent messages skip the deque and call
// the window procedure directly.
struct Queue {
  std::deque<MSG> posted;
  bool quit = false;
  INT16 quitCode = 0;
  int modal = 0;
};

Queue& queue() {
  static Queue q;
  return q;
}

// A null filter accepts any window, otherwise only that exact handle matches, not its children. A
// range of 0 to 0 accepts any message.
bool matches(const MSG& m, HWND filter, UINT first, UINT last) {
  if (filter && m.hwnd != filter) return false;
  if (first == 0 && last == 0) return true;
  return m.message >= first && m.message <= last;
}

bool inRange(UINT message, UINT first, UINT last) {
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

MSG makeMsg(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG m{};
  m.hwnd = hwnd;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  // Time and cursor position are those of posting, not of taking; for WM_QUIT and WM_PAINT the two
  // coincide, as they are made when asked for.
  m.time = messageTime();
  m.pt = driver().cursorPos();
  return m;
}

// GetKeyState answers for the message being handled: a key's state changes
// as its message is taken from the queue, not as the host reports it.
void syncKeyState(const MSG& m) {
  UINT vk = 0;
  bool down = false;
  switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      vk = m.wParam;
      down = true;
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      vk = m.wParam;
      break;
    case WM_LBUTTONDOWN:
    // The double click stands in for the second press, so it has to mark the button down as well.
    case WM_LBUTTONDBLCLK:
      vk = VK_LBUTTON;
      down = true;
      break;
    case WM_LBUTTONUP:
      vk = VK_LBUTTON;
      break;
    case WM_RBUTTONDOWN:
    case 0x0206:
      vk = VK_RBUTTON;
      down = true;
      break;
    case WM_RBUTTONUP:
      vk = VK_RBUTTON;
      break;
    default:
      return;
  }
  if (vk > 255) return;
  setSyncKey(vk, down);
}

// The next posted message, WM_QUIT or WM_PAINT, without waiting.
bool takeReady(MSG* msg, HWND filter, UINT first, UINT last, bool remove, bool takeQuit) {
  Queue& q = queue();
  // The oldest match wins, and messages that do not match keep their places.
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if (!matches(*it, filter, first, last)) continue;
    *msg = *it;
    if (remove) {
      q.posted.erase(it);
      // Only removal changes the key state: peeking at a key without PM_REMOVE leaves GetKeyState
      // as it was.
      syncKeyState(*msg);
    }
    return true;
  }
  // The quit flag is looked at only when no posted message matches, so messages posted after
  // PostQuitMessage still come first. The message range does not hold it back, but a window filter
  // does.
  if (takeQuit && q.quit && !filter) {
    *msg = makeMsg(HWND(), WM_QUIT, static_cast<WPARAM>(q.quitCode), 0);
    if (remove) q.quit = false;
    return true;
  }
  if (inRange(WM_PAINT, first, last)) {
    // Taking WM_PAINT removes nothing. It comes again until BeginPaint or forgetPaint clears the
    // window's update state.
    if (HWND h = findWindowToPaint(filter)) {
      *msg = makeMsg(h, WM_PAINT, 0, 0);
      return true;
    }
  }
  return false;
}

}  // namespace

// Sets the modal count to 0 too, so no ModalLoop may be alive here: its destructor would bring the
// count to -1.
void resetQueue() { queue() = Queue{}; }

void dropQueued(HWND hwnd) {
  std::erase_if(queue().posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
}

void noteQueueChange() {}

// A count rather than a flag, because modal loops nest: a message box opened from a dialog makes
// it 2, and closing the box leaves 1.
ModalLoop::ModalLoop() { queue().modal++; }
ModalLoop::~ModalLoop() { queue().modal--; }
int modalDepth() { return queue().modal; }

Next nextMessage(MSG* msg) {
  for (;;) {
    if (takeReady(msg, HWND(), 0, 0, true, true)) return msg->message == WM_QUIT ? Next::Quit : Next::Message;
    // Idle point: the host delivers its events, or (headless) acts.
    if (!driver().pumpEvents(true)) {
      // The pump may have queued something before it answered false, so the queue gets one more
      // look before the loop is broken off.
      if (takeReady(msg, HWND(), 0, 0, true, true)) return msg->message == WM_QUIT ? Next::Quit : Next::Message;
      return Next::BrokenOff;
    }
  }
}

void dispatchPending() {
  MSG m;
  // The bound ends the loop even when handlers post a new message for each one they handle.
  for (int guard = 0; guard < 1000000; ++guard) {
    driver().pumpEvents(false);
    // WM_QUIT is left in place for the program's own loop to find.
    if (!takeReady(&m, HWND(), 0, 0, true, false)) return;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

// Inserts a message to be taken next (the characters that TranslateMessage makes).
void postFront(const MSG& m) { queue().posted.push_front(m); }

void postInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool coalesce) {
  Queue& q = queue();
  // Only the very last entry is replaced, so the order around clicks holds: move, move, button
  // down, move leaves three entries. The replacement carries the newer time and position.
  if (coalesce && !q.posted.empty() && q.posted.back().message == message && q.posted.back().hwnd == hwnd) {
    q.posted.back() = makeMsg(hwnd, message, wParam, lParam);
    return;
  }
  q.posted.push_back(makeMsg(hwnd, message, wParam, lParam));
  driver().wake();
}

bool queueEmpty() { return queue().posted.empty(); }

bool anyQueuedFor(HWND hwnd) {
  const auto& posted = queue().posted;
  return std::any_of(posted.begin(), posted.end(), [&](const MSG& m) { return m.hwnd == hwnd; });
}

}  // namespace win16::user

using namespace win16;
using namespace win16::user;

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = find(hwnd);
  if (!w || !w->proc) return 0;
  WNDPROC proc = w->proc;
  // The handler may destroy the window, so w must not be used after this call.
  return proc(hwnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null handle is accepted; such a message reaches the loop, but DispatchMessage drops it.
  if (hwnd && !find(hwnd)) return FALSE;
  queue().posted.push_back(makeMsg(hwnd, message, wParam, lParam));
  driver().wake();
  return TRUE;
}

void PostQuitMessage(INT16 exitCode) {
  queue().quit = true;
  // A second call before the quit is taken replaces the exit code and does not queue another
  // WM_QUIT.
  queue().quitCode = exitCode;
  driver().wake();
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
  if (!msg) return FALSE;
  // A stale filter is widened to any window, as waiting on a dead one could go on without end.
  // PeekMessage, which does not wait, answers FALSE instead.
  if (hwnd && !find(hwnd)) hwnd = HWND();
  for (;;) {
    if (takeReady(msg, hwnd, first, last, true, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
    if (!driver().pumpEvents(true)) {
      if (takeReady(msg, hwnd, first, last, true, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
      // Nothing will ever come: end the loop as WM_QUIT would.
      *msg = makeMsg(HWND(), WM_QUIT, 0, 0);
      return FALSE;
    }
  }
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags) {
  if (!msg) return FALSE;
  if (hwnd && !find(hwnd)) return FALSE;
  if (takeReady(msg, hwnd, first, last, (flags & PM_REMOVE) != 0, true)) return TRUE;
  driver().pumpEvents(false);
  return takeReady(msg, hwnd, first, last, (flags & PM_REMOVE) != 0, true) ? TRUE : FALSE;
}

// Keys give characters here only where no host delivers one: Enter, Escape,
// Tab, Backspace, and Ctrl with a letter (1 to 26). Printable characters
// arrive from the hosts through input::character.
BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  const bool sys = msg->message == WM_SYSKEYDOWN;
  // GetKeyState sets the top bit of a 16-bit value for a held key, which makes it negative.
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  UINT vk = msg->wParam;
  int ch = -1;
  if (!sys) {
    if (vk == VK_RETURN)
      ch = ctrl ? 0x0A : 0x0D;
    else if (vk == VK_ESCAPE)
      ch = 0x1B;
    else if (vk == VK_TAB && !ctrl)
      ch = 0x09;
    else if (vk == VK_BACK)
      ch = ctrl ? 0x7F : 0x08;
    else if (ctrl && vk >= 'A' && vk <= 'Z')
      ch = static_cast<int>(vk - 'A' + 1);
  } else if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
    // Letters come out in lower case: Alt+F has vk 0x46 and gives 0x66. Other system keys, such as
    // F10, leave ch at -1 and make no character.
    ch = (vk >= 'A' && vk <= 'Z') ? static_cast<int>(vk - 'A' + 'a') : static_cast<int>(vk);
  }
  if (ch < 0) return FALSE;
  MSG m = *msg;
  m.message = sys ? WM_SYSCHAR : WM_CHAR;
  m.wParam = static_cast<WPARAM>(ch);
  // Put in front, so the character is handled before anything already waiting, such as the key's
  // own release.
  postFront(m);
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg || !msg->hwnd) return 0;
  Window* w = find(msg->hwnd);
  if (!w) return 0;
  if (msg->message == WM_PAINT) {
    dispatchPaint(msg->hwnd);
    return 0;
  }
  return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

namespace win16::input {

// A waiting WM_QUIT alone does not count as work.
bool hasPendingWork() { return user::modalDepth() > 0 || !user::queueEmpty() || user::findWindowToPaint(HWND()); }

}  // namespace win16::input
