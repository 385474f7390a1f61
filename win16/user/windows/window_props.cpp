// What a window is: its relatives, its longs and words, its procedure, its
// extra bytes and its text.
#include <algorithm>
#include <cstring>

#include "user/messages/messages.h"
#include "user/windows/window.h"
#include "user/windows/window_events.h"

using namespace win16::user;

namespace {

// Null when a child's parent handle no longer resolves. The pointer is to the live list, not a
// copy, so use it before anything can change that list.
const std::vector<HWND>* siblingsOf(Window* w) {
  if (w->isChild()) {
    Window* p = find(w->parent);
    return p ? &p->children : nullptr;
  }
  return &zOrder();
}

template <class T>
bool readExtra(const Window* w, INT16 index, T* out) {
  // The sign is tested before the cast, which would turn a negative index into a huge offset. With
  // 8 extra bytes, a four-byte value fits at index 4 (4 + 4 = 8) but not at 5.
  if (index < 0 || static_cast<std::size_t>(index) + sizeof(T) > w->extra.size()) return false;
  // Copied bytewise because the index need not be aligned for T.
  std::memcpy(out, w->extra.data() + index, sizeof(T));
  return true;
}

template <class T>
bool writeExtra(Window* w, INT16 index, T value) {
  if (index < 0 || static_cast<std::size_t>(index) + sizeof(T) > w->extra.size()) return false;
  std::memcpy(w->extra.data() + index, &value, sizeof(T));
  return true;
}

}  // namespace

BOOL IsWindow(HWND hwnd) { return find(hwnd) ? TRUE : FALSE; }

HWND GetParent(HWND hwnd) {
  Window* w = find(hwnd);
  if (!w) return HWND();
  return w->isChild() ? w->parent : w->owner;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  Window* w = find(hwnd);
  if (!w) return HWND();
  // Children and owner come from the window itself, so both are answered before the sibling list,
  // which may be missing, is needed.
  if (relation == GW_CHILD) return w->children.empty() ? HWND() : w->children.front();
  if (relation == GW_OWNER) return w->isChild() ? HWND() : w->owner;
  const std::vector<HWND>* sib = siblingsOf(w);
  if (!sib || sib->empty()) return HWND();
  auto it = std::find(sib->begin(), sib->end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST:
      return sib->front();
    case GW_HWNDLAST:
      return sib->back();
    case GW_HWNDNEXT:
      // The end test must come first: stepping past end() is undefined.
      return (it == sib->end() || it + 1 == sib->end()) ? HWND() : *(it + 1);
    case GW_HWNDPREV:
      return (it == sib->end() || it == sib->begin()) ? HWND() : *(it - 1);
    default:
      return HWND();
  }
}

LONG GetWindowLong(HWND hwnd, INT16 index) {
  Window* w = find(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_STYLE:
      return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
      return static_cast<LONG>(w->exStyle);
    case GWL_WNDPROC:
      return 0;  // a pointer does not fit: GetWindowProc gives it
    default: {
      LONG v = 0;
      // An index out of range leaves v at 0, which the caller cannot tell from a stored zero.
      readExtra(w, index, &v);
      return v;
    }
  }
}

LONG SetWindowLong(HWND hwnd, INT16 index, LONG value) {
  Window* w = find(hwnd);
  if (!w) return 0;
  LONG old = 0;
  switch (index) {
    case GWL_STYLE: {
      old = static_cast<LONG>(w->style);
      // Visibility, childhood and disabling change only through their calls.
      const DWORD keep = WS_VISIBLE | WS_CHILD | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE;
      // Bits in keep come from the old style, all others from value: WS_CHILD | WS_VISIBLE set to
      // WS_BORDER gives all three.
      w->style = (static_cast<DWORD>(value) & ~keep) | (w->style & keep);
      // Compared after masking, so a call that tried to alter only kept bits announces nothing.
      if (w->style != static_cast<DWORD>(old)) win16::user::announce::state(hwnd);
      return old;
    }
    case GWL_EXSTYLE:
      old = static_cast<LONG>(w->exStyle);
      w->exStyle = static_cast<DWORD>(value);
      return old;
    case GWL_WNDPROC:
      return 0;
    default:
      // The read also checks the range for the write, which has the same index and size.
      if (!readExtra(w, index, &old)) return 0;
      writeExtra(w, index, value);
      return old;
  }
}

INT16 GetDlgCtrlID(HWND hwnd) {
  Window* w = find(hwnd);
  return (w && w->isChild()) ? static_cast<INT16>(w->id) : 0;
}

WNDPROC GetWindowProc(HWND hwnd) {
  Window* w = find(hwnd);
  return w ? w->proc : nullptr;
}

WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc) {
  Window* w = find(hwnd);
  // A null procedure is refused and the current one stays in place.
  if (!w || !proc) return nullptr;
  WNDPROC old = w->proc;
  w->proc = proc;
  return old;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  if (!find(hwnd)) return FALSE;
  // The text goes through the window's own procedure, which decides how it is kept.
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

INT16 GetWindowText(HWND hwnd, LPSTR buffer, INT16 size) {
  if (!buffer || size <= 0) return 0;
  // Emptied before the handle is checked, so the caller has a terminated string even when the
  // window is gone.
  buffer[0] = '\0';
  if (!find(hwnd)) return 0;
  return static_cast<INT16>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

INT16 GetWindowTextLength(HWND hwnd) {
  if (!find(hwnd)) return 0;
  return static_cast<INT16>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL IsWindowVisible(HWND hwnd) {
  // WS_VISIBLE on the window and every ancestor (a minimised parent still counts).
  for (Window* w = find(hwnd); w; w = find(w->parent)) {
    if (!(w->style & WS_VISIBLE)) return FALSE;
    // The climb ends at the first window that is not a child; its owner's visibility plays no
    // part.
    if (!w->isChild()) return TRUE;
  }
  // Reached when the handle, or a parent on the way up, does not resolve.
  return FALSE;
}

BOOL IsIconic(HWND hwnd) {
  Window* w = find(hwnd);
  return (w && w->iconic) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = find(hwnd);
  // Only the window's own bit counts; a disabled parent is not consulted.
  return (w && !(w->style & WS_DISABLED)) ? TRUE : FALSE;
}
