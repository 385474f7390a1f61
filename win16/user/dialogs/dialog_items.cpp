// Reaching a dialog's controls by id: their handles, texts and numbers.
#include <cstdio>
#include <string>

#include "user/dialogs/dialog_manager.h"

namespace {

std::string itemText(HWND ctl) {
  const INT16 n = GetWindowTextLength(ctl);
  // One extra char leaves room for the terminator; the copied count then trims it off, so an empty
  // text gives an empty string.
  std::string s(static_cast<std::size_t>(n > 0 ? n : 0) + 1, '\0');
  const INT16 got = GetWindowText(ctl, s.data(), static_cast<INT16>(s.size()));
  s.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return s;
}

// Blanks, an optional minus sign (signed only) and decimal digits up to the
// end; the value must fit 16 bits, unsigned or signed.
bool parseNumber(const std::string& s, bool isSigned, UINT* out) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (isSigned && i < s.size() && s[i] == '-') {
    negative = true;
    ++i;
  }
  // Blanks alone or a lone minus sign fail here instead of reading as 0.
  if (i >= s.size()) return false;
  long value = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    value = value * 10 + (s[i] - '0');
    // Checking after each digit keeps value below 655360 at its peak, so a long digit string
    // cannot overflow it.
    if (value > 65535) return false;
  }
  if (isSigned) {
    // The negative range reaches one further: "-32768" passes, "32768" fails. "-5" is stored as
    // 65531, its 16-bit pattern.
    if (negative ? value > 32768 : value > 32767) return false;
    *out = static_cast<UINT>(static_cast<std::uint16_t>(static_cast<std::int16_t>(negative ? -value : value)));
  } else {
    *out = static_cast<UINT>(value);
  }
  return true;
}

}  // namespace

// Walks the direct children in sibling order, so the first one wins when ids repeat.
HWND GetDlgItem(HWND hdlg, INT16 id) {
  if (!IsWindow(hdlg)) return HWND();
  for (HWND c = GetWindow(hdlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (GetDlgCtrlID(c) == id) return c;
  }
  return HWND();
}

UINT GetDlgItemInt(HWND hdlg, INT16 id, BOOL* translated, BOOL isSigned) {
  // Cleared first so that both failure returns report it; a returned 0 may also be a real value.
  if (translated) *translated = FALSE;
  HWND ctl = GetDlgItem(hdlg, id);
  if (!ctl) return 0;
  UINT value = 0;
  if (!parseNumber(itemText(ctl), isSigned != 0, &value)) return 0;
  if (translated) *translated = TRUE;
  return value;
}

void SetDlgItemInt(HWND hdlg, INT16 id, UINT value, BOOL isSigned) {
  char buf[8];
  if (isSigned) {
    // Narrowing to 16 bits restores the sign: 65531 prints as "-5".
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(static_cast<std::int16_t>(value)));
  } else {
    std::snprintf(buf, sizeof buf, "%u", static_cast<unsigned>(value));
  }
  SetDlgItemText(hdlg, id, buf);
}

void SetDlgItemText(HWND hdlg, INT16 id, LPCSTR text) {
  HWND ctl = GetDlgItem(hdlg, id);
  if (ctl) SetWindowText(ctl, text ? text : "");
}

LRESULT SendDlgItemMessage(HWND hdlg, INT16 id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND ctl = GetDlgItem(hdlg, id);
  // A missing control gives 0, which looks the same as a control answering 0.
  return ctl ? SendMessage(ctl, message, wParam, lParam) : 0;
}
