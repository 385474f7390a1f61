// The window procedures of the system's own classes. USER registers them as
// the classes "BUTTON", "EDIT", "STATIC" and the dialog class (found by
// GetClassInfo with no instance); each lives in its own file.
#pragma once

#include "win16/types.h"

namespace win16::user {

LRESULT ButtonWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The dialog class ("#32770"): DefDlgProc's handling around a dialog procedure.
LRESULT DialogWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace win16::user
