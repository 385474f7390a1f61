// The window procedures of the system's own classes. USER registers them as
// the classes "BUTTON", "EDIT", "STATIC" and the dialog class (found by
// GetClassInfo with no instance); each lives in its own file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "win16/types.h"

namespace win16::user {

LRESULT ButtonWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The dialog class ("#32770"): DefDlgProc's handling around a dialog procedure.
LRESULT DialogWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The dialog class's watcher of the focus: a focused push button of a
// dialog looks default; otherwise the default id's button does.
void DialogFocusMoved(HWND focus);

// What an edit control holds, for readers outside it (accessibility): the
// text in code page bytes, the caret (the end of the selection that moves)
// and the selection. Nothing for a window that is no live edit.
struct EditContents {
  std::string text;
  int caret = 0;
  int selStart = 0, selEnd = 0;
  bool focused = false;
  int limit = 0;  // EM_LIMITTEXT
};
std::optional<EditContents> editContents(HWND hwnd);
// Where each character of an edit control's text is drawn, in its client
// coordinates (one cell a byte of its code page text); empty for no edit.
std::vector<RECT> editCharacterCells(HWND hwnd);

}  // namespace win16::user
