// The base operations of WndObj: what a class gets for what it leaves out.
#include "wndobj/wndobj.h"

void WndObj::AdjustClass(WNDCLASS&) {}

void WndObj::Paint(HDC, PAINTSTRUCT&) {}

void WndObj::HandleMessage(MsgRec& msg) {
  switch (msg.message) {
    case WM_DESTROY:
      SetFlags(WO_DESTROYED);
      if (this == MainObj) PostQuitMessage(0);
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC hdc = BeginPaint(hwnd, &ps);
      if (hdc) Paint(hdc, ps);
      EndPaint(hwnd, &ps);
      break;
    }
    case WM_CLOSE:
      Close();  // may delete the object: nothing of it is touched after
      break;
    case WM_QUERYENDSESSION:
      msg.result = CanClose() ? 1 : 0;
      break;
    default:
      msg.result = DefWindowProc(hwnd, msg.message, msg.wParam, msg.lParam);
      break;
  }
}

void WndObj::HandleCommand(MsgRec& msg) {
  // Straight to the base handler, never through the table.
  WndObj::HandleMessage(msg);
}
