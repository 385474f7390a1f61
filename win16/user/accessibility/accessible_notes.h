// What USER's windows tell the accessible model as they change (through its
// follower of user/windows/window_events.h, in accessible_events.cpp). Each
// call costs a test of one flag while the model is off, except for the
// records that outlive that (forget, markAlert, the program's place names).
#pragma once

#include "win16/types.h"

namespace win16::a11y {

namespace detail {
extern bool on;
void created(HWND hwnd);
void focus(HWND hwnd);
void text(HWND hwnd);
void state(HWND hwnd);
void caret(HWND hwnd);
void paintBegins(HWND hwnd, HDC hdc, const RECT& rc);
void paintEnds(HWND hwnd, HDC hdc);
}  // namespace detail

// A window finished WM_CREATE.
inline void noteCreated(HWND hwnd) {
  if (detail::on) detail::created(hwnd);
}
// A window leaves the tree (its last step); `parent` is its window parent or 0.
void noteGone(HWND hwnd, HWND parent);
inline void noteFocus(HWND hwnd) {
  if (detail::on) detail::focus(hwnd);
}
// The window text changed (WM_SETTEXT reached DefWindowProc).
inline void noteText(HWND hwnd) {
  if (detail::on) detail::text(hwnd);
}
// Shown, hidden, enabled, disabled, or its style changed.
inline void noteState(HWND hwnd) {
  if (detail::on) detail::state(hwnd);
}
// A field's caret or selection moved (also after its text changed).
inline void noteCaret(HWND hwnd) {
  if (detail::on) detail::caret(hwnd);
}
inline void notePaintBegins(HWND hwnd, HDC hdc, const RECT& rc) {
  if (detail::on) detail::paintBegins(hwnd, hdc, rc);
}
inline void notePaintEnds(HWND hwnd, HDC hdc) {
  if (detail::on) detail::paintEnds(hwnd, hdc);
}
// The dialog is a message box of this MB_ type.
void markAlert(HWND hdlg, UINT type);

// The model off, its listeners gone, their ids from the first again
// (user/state_reset.h).
void resetModel();

}  // namespace win16::a11y
