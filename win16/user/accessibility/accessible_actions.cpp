// The accessible model's actions. Each goes through the message queue as
// the input it stands for would, so that what it starts (a message box, a
// redraw) runs in the program's own loop after the host's call returned.
#include <algorithm>

#include "kernel/codepage.h"
#include "user/accessibility/accessible_shared.h"
#include "user/dialogs/dialog_manager.h"
#include "user/messages/messages.h"

namespace win16::a11y {
namespace {

// Whether input can reach the window: it and every window it lies in are
// enabled. The owner of a modal dialog or box is disabled while it is up, and
// its controls take no mouse or keyboard then, nor an action from here.
bool reachable(HWND hwnd) {
  for (const user::Window* w = user::find(hwnd); w; w = w->isChild() ? user::find(w->parent) : nullptr)
    if (w->style & WS_DISABLED) return false;
  return true;
}

std::optional<Node> fieldNode(HWND hwnd) {
  std::optional<Node> n = describe(hwnd);
  if (!n || n->role != Role::Text || !(n->states & kEditable) || !reachable(hwnd)) return std::nullopt;
  return n;
}

int lengthOf(const Node& n) { return static_cast<int>(cp::fromUtf8(n.text).size()); }

// A mouse click at a client point of the window: down, then up.
void postClick(HWND hwnd, int x, int y) {
  const LPARAM at = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
  PostMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessage(hwnd, WM_LBUTTONUP, 0, at);
}

void postSelection(HWND hwnd, int start, int end) {
  PostMessage(hwnd, EM_SETSEL, 0, MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end)));
}

// Characters typed, one WM_CHAR each, as TranslateMessage would make them,
// into a field with room for `room` more. Control characters are no text
// (a Backspace among them would erase). A text longer than the room is cut
// before anything is posted: what fits, then the first character left out,
// which the full field refuses with its one beep, as it does a paste too long.
void postTyped(HWND hwnd, const std::string& utf8, int room) {
  std::string typed = cp::fromUtf8(utf8);
  typed.erase(std::remove_if(typed.begin(), typed.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }),
              typed.end());
  const auto fits = static_cast<std::size_t>(std::max(0, room));
  if (typed.size() > fits) typed.resize(fits + 1);
  for (unsigned char c : typed) PostMessage(hwnd, WM_CHAR, c, 1);
}

}  // namespace

bool doAction(HWND hwnd) {
  const std::optional<Node> n = describe(hwnd);
  if (!n || n->action.empty() || !reachable(hwnd)) return false;
  RECT rc{};
  GetClientRect(hwnd, &rc);
  if (n->role == Role::Link) {
    // On the text, where the program looks for its clicks.
    const Painted* p = paintedOf(hwnd);
    if (!p || p->texts.empty()) return false;
    const RECT& cell = p->texts.front().cell;
    postClick(hwnd, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    return true;
  }
  postClick(hwnd, rc.right / 2, rc.bottom / 2);
  return true;
}

bool grabFocus(HWND hwnd) {
  const std::optional<Node> n = describe(hwnd);
  if (!n || !(n->states & kFocusable) || !reachable(hwnd)) return false;
  // In a dialog as the dialog manager moves it (a field's text is selected).
  if (HWND dlg = dialog::dialogOf(hwnd)) {
    PostMessage(dlg, WM_NEXTDLGCTL, hwnd.h, TRUE);
    return true;
  }
  SetFocus(hwnd);
  return true;
}

bool setTextContents(HWND hwnd, const std::string& utf8) {
  const std::optional<Node> n = fieldNode(hwnd);
  if (!n) return false;
  // All of it, as it is when the program gets there (input of an earlier
  // call may still be on its way).
  postSelection(hwnd, 0, -1);
  PostMessage(hwnd, WM_CHAR, 0x08, 1);
  postTyped(hwnd, utf8, n->limit);
  return true;
}

bool insertText(HWND hwnd, int position, const std::string& utf8) {
  const std::optional<Node> n = fieldNode(hwnd);
  if (!n) return false;
  const int at = std::clamp(position, 0, lengthOf(*n));
  // With input still on its way (a deletion, say) the field may have more
  // room when the program gets there than it has now.
  const int room = user::anyQueuedFor(hwnd) ? n->limit : n->limit - lengthOf(*n);
  postSelection(hwnd, at, at);
  postTyped(hwnd, utf8, room);
  return true;
}

bool deleteText(HWND hwnd, int start, int end) {
  const std::optional<Node> n = fieldNode(hwnd);
  if (!n) return false;
  const int length = lengthOf(*n);
  if (end < 0 || end > length) end = length;
  start = std::clamp(start, 0, length);
  if (end <= start) return true;
  postSelection(hwnd, start, end);
  PostMessage(hwnd, WM_CHAR, 0x08, 1);  // Backspace takes the selection
  return true;
}

bool setSelection(HWND hwnd, int start, int end) {
  const std::optional<Node> n = describe(hwnd);
  if (!n || n->role != Role::Text || !reachable(hwnd)) return false;
  const int length = lengthOf(*n);
  postSelection(hwnd, std::clamp(start, 0, length), std::clamp(end < 0 ? length : end, 0, length));
  return true;
}

}  // namespace win16::a11y
