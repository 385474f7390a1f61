// Early form: forwards everything to DefWindowProc until the control's own
// behaviour lands.
#include "user/controls.h"
#include "win16/user.h"

namespace win16::user {

LRESULT DialogWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace win16::user
