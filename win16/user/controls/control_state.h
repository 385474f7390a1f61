// What every system control (BUTTON, EDIT, STATIC) keeps on its window, and
// the messages they all answer alike.
#pragma once

#include <optional>

#include "user/windows/window_records.h"
#include "win16/user.h"

namespace win16::user {

// The low four style bits say which kind of its class a control is
// (BS_DEFPUSHBUTTON, BS_GROUPBOX, SS_ICON, SS_BLACKFRAME...).
inline constexpr DWORD kControlTypeMask = 0x0F;
DWORD controlType(HWND hwnd);

struct ControlState : WindowRecord {
  HFONT font;  // from WM_SETFONT; 0 for the system font
  // Draws the whole control; WM_PAINT calls it between BeginPaint and EndPaint.
  virtual void paint(HWND hwnd, HDC hdc) const = 0;
};

// The control's state for a message: a fresh one at WM_NCCREATE, and null
// before that and after WM_NCDESTROY (the control then answers as
// DefWindowProc does).
template <class S>
S* controlStateFor(HWND hwnd, UINT message) {
  if (message == WM_NCCREATE) return attachRecord<S>(hwnd);
  return recordOf<S>(hwnd);
}

// The answer to a message that every control answers alike: WM_SETFONT
// (kept, redrawn when lParam asks), WM_GETFONT, WM_ENABLE (redrawn),
// WM_ERASEBKGND (the paint covers what needs covering), WM_PAINT and
// WM_NCDESTROY (the state goes, then DefWindowProc). Nothing for the rest.
std::optional<LRESULT> commonControlMessage(HWND hwnd, ControlState& state, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace win16::user
