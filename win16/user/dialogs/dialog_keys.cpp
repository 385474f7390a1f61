// Keyboard navigation of dialogs: Tab and Shift+Tab through the tab stops,
// arrows within a group, Enter to the default (or focused) push button,
// Escape to IDCANCEL; and the default-button look that follows the focus.
#include <vector>

#include "kernel/codepage.h"
#include "user/controls/controls.h"
#include "user/dialogs/dialog_manager.h"

namespace win16::dialog {
namespace {

std::vector<HWND> childrenOf(HWND hdlg) {
  std::vector<HWND> out;
  for (HWND c = GetWindow(hdlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
  return out;
}

DWORD styleOf(HWND c) { return static_cast<DWORD>(GetWindowLong(c, GWL_STYLE)); }
// Visible by its own style (the dialog itself may not be shown yet) and enabled.
bool usable(HWND c) { return (styleOf(c) & WS_VISIBLE) && !(styleOf(c) & WS_DISABLED); }

// The direct child of hdlg that holds `w` (w itself, or an ancestor of it).
HWND childHolding(HWND hdlg, HWND w) {
  while (w && GetParent(w) != hdlg) w = GetParent(w);
  return w;
}

UINT dlgCode(HWND ctl, MSG* msg) {
  return static_cast<UINT>(SendMessage(ctl, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(msg)));
}

void sendCommand(HWND hdlg, INT16 id) {
  HWND ctl = GetDlgItem(hdlg, id);
  SendMessage(hdlg, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(ctl.h, BN_CLICKED));
}

// Enter: the focused push button, else the default id (IDOK without one).
void pressEnter(HWND hdlg, HWND focus) {
  if (focus && (dlgCode(focus, nullptr) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
    if (IsWindowEnabled(focus)) sendCommand(hdlg, GetDlgCtrlID(focus));
    return;
  }
  LRESULT def = SendMessage(hdlg, DM_GETDEFID, 0, 0);
  INT16 id = HIWORD(def) == DC_HASDEFID ? static_cast<INT16>(LOWORD(def)) : IDOK;
  HWND button = GetDlgItem(hdlg, id);
  if (button && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  sendCommand(hdlg, id);
}

// The control whose text's mnemonic is `key`, searched from the one after
// the focus round to it, so that a repeated key moves on; 0 for none.
HWND findMnemonic(HWND hdlg, unsigned char key, HWND focus) {
  if (!key) return HWND();
  std::vector<HWND> all = childrenOf(hdlg);
  const int n = static_cast<int>(all.size());
  int start = 0;
  for (int i = 0; i < n; ++i) {
    if (all[i] == focus) start = i + 1;
  }
  for (int step = 0; step < n; ++step) {
    HWND c = all[(start + step) % n];
    if (!usable(c)) continue;
    const UINT code = dlgCode(c, nullptr);
    const bool label = (code & DLGC_STATIC) && !(code & DLGC_BUTTON);
    if (!(code & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_STATIC))) continue;
    if (label && (styleOf(c) & SS_NOPREFIX)) continue;
    char buf[256];
    const INT16 len = GetWindowText(c, buf, sizeof buf);
    if (mnemonicKey(std::string(buf, static_cast<std::size_t>(len > 0 ? len : 0))) == key) return c;
  }
  return HWND();
}

// A push button's mnemonic clicks it; a label's moves the focus to the
// next tab stop after it.
void useMnemonic(HWND hdlg, HWND target) {
  const UINT code = dlgCode(target, nullptr);
  if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
    sendCommand(hdlg, GetDlgCtrlID(target));
    return;
  }
  HWND next = target;
  const std::vector<HWND> all = childrenOf(hdlg);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i] != target) continue;
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      if ((styleOf(all[j]) & WS_TABSTOP) && usable(all[j])) {
        next = all[j];
        break;
      }
    }
  }
  if (next != target) focusControl(hdlg, next);
}

void pressEscape(HWND hdlg) {
  HWND cancel = GetDlgItem(hdlg, IDCANCEL);
  if (cancel && !IsWindowEnabled(cancel)) {
    MessageBeep(0);
    return;
  }
  sendCommand(hdlg, IDCANCEL);
}

}  // namespace

void focusMovedTo(HWND control) {
  HWND hdlg = dialogOf(control);
  Info* info = infoOf(hdlg);
  if (!info) return;
  const bool onPushButton = (dlgCode(control, nullptr) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
  HWND wantDefault = onPushButton ? control : GetDlgItem(hdlg, static_cast<INT16>(info->defId));
  for (HWND c : childrenOf(hdlg)) {
    const UINT code = dlgCode(c, nullptr);
    if ((code & DLGC_DEFPUSHBUTTON) && c != wantDefault) {
      SendMessage(c, BM_SETSTYLE, static_cast<WPARAM>(BS_PUSHBUTTON), TRUE);
    } else if ((code & DLGC_UNDEFPUSHBUTTON) && c == wantDefault) {
      SendMessage(c, BM_SETSTYLE, static_cast<WPARAM>(BS_DEFPUSHBUTTON), TRUE);
    }
  }
}

}  // namespace win16::dialog

void win16::user::DialogFocusMoved(HWND focus) { dialog::focusMovedTo(focus); }

using namespace win16;

HWND GetNextDlgTabItem(HWND hdlg, HWND ctl, BOOL previous) {
  if (!IsWindow(hdlg)) return HWND();
  if (ctl == hdlg) ctl = HWND();
  // Backwards from nowhere finds nothing; forwards, the first tab stop.
  if (!ctl && previous) return HWND();
  std::vector<HWND> all = dialog::childrenOf(hdlg);
  const int n = static_cast<int>(all.size());
  if (n == 0) return HWND();
  int start = -1;
  for (int i = 0; i < n; ++i) {
    if (all[i] == ctl) start = i;
  }
  if (start < 0) start = n - 1;
  for (int step = 1; step <= n; ++step) {
    int i = previous ? (start - step + n * 2) % n : (start + step) % n;
    HWND c = all[i];
    if ((dialog::styleOf(c) & WS_TABSTOP) && dialog::usable(c)) return c;
  }
  return HWND();
}

HWND GetNextDlgGroupItem(HWND hdlg, HWND ctl, BOOL previous) {
  if (!IsWindow(hdlg)) return HWND();
  std::vector<HWND> all = dialog::childrenOf(hdlg);
  const int n = static_cast<int>(all.size());
  if (!ctl || ctl == hdlg) {
    // From nowhere: forwards, the first control that can take the focus;
    // backwards, nothing (as GetNextDlgTabItem).
    if (previous) return HWND();
    for (HWND c : all)
      if (dialog::usable(c)) return c;
    return HWND();
  }
  int at = -1;
  for (int i = 0; i < n; ++i) {
    if (all[i] == ctl) at = i;
  }
  if (at < 0) return HWND();
  // The group of `at` runs round the end of the list: from the nearest
  // WS_GROUP at or before it to the control before the next WS_GROUP, so
  // the controls before the first WS_GROUP belong to the last group.
  int first = at;
  for (int step = 0; step < n; ++step) {
    const int i = (at - step + n) % n;
    if (dialog::styleOf(all[i]) & WS_GROUP) {
      first = i;
      break;
    }
    if (step == n - 1) first = 0;  // no WS_GROUP at all: one group
  }
  int size = 1;
  while (size < n && !(dialog::styleOf(all[(first + size) % n]) & WS_GROUP)) ++size;
  const int pos = (at - first + n) % n;
  for (int step = 1; step < size; ++step) {
    const int i = (first + (previous ? (pos - step + size * 2) % size : (pos + step) % size)) % n;
    if (dialog::usable(all[i])) return all[i];
  }
  return ctl;
}

BOOL IsDialogMessage(HWND hdlg, MSG* msg) {
  if (!msg || !IsWindow(hdlg)) return FALSE;
  if (msg->hwnd != hdlg && !dialog::childHolding(hdlg, msg->hwnd)) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_CHAR && msg->message != WM_SYSCHAR &&
      msg->message != WM_SYSKEYDOWN) {
    return FALSE;  // everything else goes the usual way
  }
  const UINT code = msg->hwnd == hdlg ? 0 : dialog::dlgCode(msg->hwnd, msg);
  auto pass = [&] {
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
  };
  if (code & DLGC_WANTALLKEYS) return pass();

  if (msg->message == WM_KEYDOWN) {
    switch (msg->wParam) {
      case VK_TAB: {
        if (code & DLGC_WANTTAB) return pass();
        const bool back = GetKeyState(VK_SHIFT) < 0;
        HWND from = dialog::childHolding(hdlg, GetFocus());
        HWND to = GetNextDlgTabItem(hdlg, from, back ? TRUE : FALSE);
        if (to) dialog::focusControl(hdlg, to);
        return TRUE;
      }
      case VK_LEFT:
      case VK_UP:
      case VK_RIGHT:
      case VK_DOWN: {
        if (code & DLGC_WANTARROWS) return pass();
        HWND from = dialog::childHolding(hdlg, GetFocus());
        if (!from) return TRUE;
        const bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
        // The next control of the group that can use the focus: labels,
        // frames and group boxes are passed over.
        HWND to = from;
        for (int guard = 0; guard < 256; ++guard) {
          to = GetNextDlgGroupItem(hdlg, to, back ? TRUE : FALSE);
          if (!to || to == from || !(dialog::dlgCode(to, nullptr) & DLGC_STATIC)) break;
        }
        if (to && to != from) dialog::focusControl(hdlg, to);
        return TRUE;
      }
      case VK_RETURN:
        dialog::pressEnter(hdlg, dialog::childHolding(hdlg, GetFocus()));
        return TRUE;
      case VK_ESCAPE:
        dialog::pressEscape(hdlg);
        return TRUE;
      default:
        return pass();
    }
  }
  if (msg->message == WM_CHAR) {
    // The characters of the keys the dialog took never reach a control that
    // did not ask for them.
    const WPARAM ch = msg->wParam;
    if ((ch == '\t' && !(code & DLGC_WANTTAB)) || ch == '\r' || ch == 0x1B) return TRUE;
  }
  // Alt with a letter, or the letter alone where the focus takes no
  // characters: the control whose mnemonic it is.
  if (msg->message == WM_SYSCHAR || (msg->message == WM_CHAR && !(code & DLGC_WANTCHARS))) {
    const unsigned char key = cp::lowerCase(static_cast<unsigned char>(msg->wParam));
    if (HWND target = dialog::findMnemonic(hdlg, key, dialog::childHolding(hdlg, GetFocus()))) {
      dialog::useMnemonic(hdlg, target);
      return TRUE;
    }
  }
  return pass();
}
