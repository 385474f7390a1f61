// The dialog class: every message goes to the dialog procedure first; what
// it leaves (answers FALSE) gets the dialog manager's default handling.
#include "user/controls/controls.h"
#include "user/dialogs/dialog_manager.h"

namespace win16::dialog {
namespace {

constexpr INT16 kMsgResult = 0;  // DWL_MSGRESULT

// Messages whose answer is the procedure's own return value rather than
// "handled or not".
bool answersWithValue(UINT message) {
  return message == WM_INITDIALOG || message == WM_QUERYDRAGICON || message == WM_CTLCOLOR;
}

bool isOurChild(HWND hdlg, HWND w) {
  for (HWND p = w; p; p = GetParent(p)) {
    if (p == hdlg) return w != hdlg;
  }
  return false;
}

// The focus goes back to the control that last had it. Activation only
// moves the focus there; WM_SETFOCUS to the dialog focuses the control as
// the keyboard would, an edit with its whole text selected.
void restoreFocus(HWND hdlg, Info& info, bool justActivated) {
  HWND target = info.lastFocus;
  if (!IsWindow(target) || !isOurChild(hdlg, target) || !IsWindowEnabled(target)) {
    target = GetNextDlgTabItem(hdlg, HWND(), FALSE);
  }
  if (!target) return;
  info.lastFocus = target;
  if (justActivated)
    SetFocus(target);
  else
    focusControl(hdlg, target);
}

void setDefaultId(HWND hdlg, Info& info, WORD id) {
  HWND oldButton = GetDlgItem(hdlg, static_cast<INT16>(info.defId));
  info.defId = id;
  HWND newButton = GetDlgItem(hdlg, static_cast<INT16>(id));
  if (oldButton && oldButton != newButton && (SendMessage(oldButton, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) {
    SendMessage(oldButton, BM_SETSTYLE, static_cast<WPARAM>(BS_PUSHBUTTON), TRUE);
  }
  if (newButton && (SendMessage(newButton, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)) {
    SendMessage(newButton, BM_SETSTYLE, static_cast<WPARAM>(BS_DEFPUSHBUTTON), TRUE);
  }
}

LRESULT defaultHandling(HWND hdlg, Info* info, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE: {
      // The system menu's Close is the Cancel button, if that is usable.
      HWND cancel = GetDlgItem(hdlg, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return 0;
      }
      SendMessage(hdlg, WM_COMMAND, static_cast<WPARAM>(IDCANCEL), MAKELPARAM(cancel.h, BN_CLICKED));
      return 0;
    }
    case WM_SETFONT:
      if (info) info->font = HFONT(static_cast<WORD>(wParam));
      return 0;
    case WM_GETFONT:
      return info ? static_cast<LRESULT>(info->font.h) : 0;
    case DM_GETDEFID:
      if (!info || !info->defId) return 0;
      return static_cast<LRESULT>(MAKELONG(info->defId, DC_HASDEFID));
    case DM_SETDEFID:
      if (info) setDefaultId(hdlg, *info, wParam);
      return TRUE;
    case WM_NEXTDLGCTL: {
      HWND target = LOWORD(lParam) ? HWND(static_cast<WORD>(wParam))
                                   : GetNextDlgTabItem(hdlg, GetFocus(), wParam != 0 ? TRUE : FALSE);
      if (target && isOurChild(hdlg, target)) focusControl(hdlg, target);
      return 0;
    }
    case WM_SETFOCUS:
      if (info) restoreFocus(hdlg, *info, false);
      return 0;
    case WM_ACTIVATE:
      if (!info) break;
      if (LOWORD(wParam) == 0) {
        HWND focus = GetFocus();
        if (isOurChild(hdlg, focus)) info->lastFocus = focus;
      } else if (!HIWORD(lParam)) {
        restoreFocus(hdlg, *info, true);
      }
      return 0;
    case WM_NCDESTROY: {
      LRESULT r = DefWindowProc(hdlg, message, wParam, lParam);
      detach(hdlg);
      return r;
    }
    default:
      break;
  }
  return DefWindowProc(hdlg, message, wParam, lParam);
}

}  // namespace
}  // namespace win16::dialog

namespace win16::user {

LRESULT DialogWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  dialog::Info* info = dialog::infoOf(hwnd);
  if (info && info->proc && message != WM_NCDESTROY) {
    // A procedure that handles a message may leave its answer in the
    // DWL_MSGRESULT slot (offset 0 of the extra bytes).
    SetWindowLong(hwnd, dialog::kMsgResult, 0);
    const BOOL handled = info->proc(hwnd, message, wParam, lParam);
    if (dialog::answersWithValue(message)) {
      if (message == WM_INITDIALOG || handled) return static_cast<LRESULT>(static_cast<WORD>(handled));
    } else if (handled) {
      return IsWindow(hwnd) ? GetWindowLong(hwnd, dialog::kMsgResult) : 0;
    }
    info = dialog::infoOf(hwnd);  // the procedure may have destroyed the dialog
    if (!IsWindow(hwnd)) return 0;
  } else if (info && info->proc && message == WM_NCDESTROY) {
    info->proc(hwnd, message, wParam, lParam);
  }
  return dialog::defaultHandling(hwnd, info, message, wParam, lParam);
}

}  // namespace win16::user
