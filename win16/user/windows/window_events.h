// What happens to USER's windows, told to the one room that follows it (the
// accessible model, which subscribes as the process starts). The rooms of
// USER announce through here and name no follower; with none subscribed,
// an announcement costs a test of one pointer.
#pragma once

#include "win16/types.h"

namespace win16::user {

class WindowEvents {
 public:
  virtual void created(HWND hwnd) = 0;            // a window finished WM_CREATE
  virtual void gone(HWND hwnd, HWND parent) = 0;  // it leaves the tree (its last step); parent: its window parent or 0
  virtual void focus(HWND hwnd) = 0;              // it took the focus
  virtual void text(HWND hwnd) = 0;               // its text changed (WM_SETTEXT reached DefWindowProc)
  virtual void state(HWND hwnd) = 0;              // shown, hidden, enabled, disabled, or its style changed
  virtual void caret(HWND hwnd) = 0;              // a field's caret or selection moved (also after its text changed)
  virtual void paintBegins(HWND hwnd, HDC hdc, const RECT& rc) = 0;  // BeginPaint gave out hdc
  virtual void paintEnds(HWND hwnd, HDC hdc) = 0;                    // EndPaint took it back
  virtual void alert(HWND hdlg, UINT type) = 0;                      // the dialog is a message box of this MB_ type
  virtual void reset() = 0;                                          // USER's state is put back (user/state_reset.h)

 protected:
  ~WindowEvents() = default;
};

namespace detail {
inline WindowEvents* follower = nullptr;
}  // namespace detail

// The follower from now on (one at a time; null for none).
inline void followWindows(WindowEvents* follower) { detail::follower = follower; }

namespace announce {
inline void created(HWND hwnd) {
  if (detail::follower) detail::follower->created(hwnd);
}
inline void gone(HWND hwnd, HWND parent) {
  if (detail::follower) detail::follower->gone(hwnd, parent);
}
inline void focus(HWND hwnd) {
  if (detail::follower) detail::follower->focus(hwnd);
}
inline void text(HWND hwnd) {
  if (detail::follower) detail::follower->text(hwnd);
}
inline void state(HWND hwnd) {
  if (detail::follower) detail::follower->state(hwnd);
}
inline void caret(HWND hwnd) {
  if (detail::follower) detail::follower->caret(hwnd);
}
inline void paintBegins(HWND hwnd, HDC hdc, const RECT& rc) {
  if (detail::follower) detail::follower->paintBegins(hwnd, hdc, rc);
}
inline void paintEnds(HWND hwnd, HDC hdc) {
  if (detail::follower) detail::follower->paintEnds(hwnd, hdc);
}
inline void alert(HWND hdlg, UINT type) {
  if (detail::follower) detail::follower->alert(hdlg, type);
}
inline void reset() {
  if (detail::follower) detail::follower->reset();
}
}  // namespace announce

}  // namespace win16::user
