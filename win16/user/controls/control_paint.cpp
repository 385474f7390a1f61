// Helpers that the controls share: solid fills, their font, notifications.
#include "user/controls/control_paint.h"

namespace win16::user {

// Fills rectangles, erases a control with the brush its parent answers, and reports to that parent
// by WM_COMMAND. The erase falls back on the solid fill, which skips empty rectangles.
void fillSolid(HDC hdc, int left, int top, int right, int bottom, COLORREF color) {
  if (right <= left || bottom <= top) return;
  HBRUSH brush = CreateSolidBrush(color);
  if (!brush) return;
  RECT rc{static_cast<INT16>(left), static_cast<INT16>(top), static_cast<INT16>(right), static_cast<INT16>(bottom)};
  FillRect(hdc, &rc, brush);
  DeleteObject(brush);
}

void eraseWithParentColours(HWND control, HDC hdc, WORD type) {
  RECT rc;
  GetClientRect(control, &rc);
  // Set before the parent is asked, so that its WM_CTLCOLOR handler can override them.
  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
  HWND parent = GetParent(control);
  const HBRUSH brush(static_cast<WORD>(
      parent ? SendMessage(parent, WM_CTLCOLOR, static_cast<WPARAM>(hdc.h), MAKELPARAM(control.h, type)) : 0));
  // The brush stays the parent's, so it is not deleted here; no parent, a zero answer or a failed
  // FillRect leads to the window colour.
  if (!brush || !FillRect(hdc, &rc, brush)) fillSolid(hdc, 0, 0, rc.right, rc.bottom, GetSysColor(COLOR_WINDOW));
}

void notifyCommand(HWND control, UINT code) {
  HWND parent = GetParent(control);
  if (!parent) return;
  SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)), MAKELPARAM(control.h, code));
}

FontSelection::FontSelection(HDC hdc, HFONT font) : hdc_(hdc), old_(font ? SelectObject(hdc, font) : HGDIOBJ()) {}

FontSelection::~FontSelection() {
  // Null when no font was given, so nothing is put back.
  if (old_) SelectObject(hdc_, old_);
}

}  // namespace win16::user
