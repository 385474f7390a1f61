// The messages that BUTTON, EDIT and STATIC answer alike.
#include "user/controls/control_state.h"

#include <typeinfo>

namespace win16::user {

// Answers shared messages once a control's own window procedure has let them through; an empty
// optional hands the message back to that procedure.
DWORD controlType(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & kControlTypeMask; }

std::optional<LRESULT> commonControlMessage(HWND hwnd, ControlState& state, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  switch (message) {
    case WM_NCDESTROY:
      // typeid looks through the reference to the derived type, such as EditState, which names the
      // record to drop; state must not be used afterwards.
      dropRecord(hwnd, typeid(state));
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SETFONT:
      state.font = HFONT(static_cast<WORD>(wParam));
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return static_cast<LRESULT>(state.font.h);
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_ERASEBKGND:
      // Nonzero tells BeginPaint that no erasing is left to do.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      if (hdc) state.paint(hwnd, hdc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace win16::user
