// EDIT, single line: a caret (drawn steady), typing, Backspace and Delete,
// caret keys with Shift selection, mouse selection, the clipboard, a text
// limit that beeps, EN_ notifications, and horizontal scrolling that keeps
// the caret in view. Without ES_AUTOHSCROLL typing stops where the field is
// full; ES_PASSWORD shows every character as '*' and gives nothing to the
// clipboard; ES_READONLY keeps the user from changing the text;
// ES_NOHIDESEL shows the selection without the focus. Texts are code page 1251 bytes, one byte a character.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "kernel/codepage.h"
#include "user/controls/control_paint.h"
#include "user/controls/control_state.h"
#include "user/controls/controls.h"
#include "user/driver.h"
#include "user/windows/window_events.h"

namespace win16::user {
namespace {

constexpr int kMargin = 1;  // pixels between the client edge and the text
// The most text an edit holds: positions and lengths travel in 16-bit
// integers, and a longer text set from outside is cut here.
constexpr int kMaxText = 32767;

struct EditState : ControlState {
  std::string text;
  int caret = 0;   // where typing goes; one end of the selection
  int anchor = 0;  // the other end
  int limit = 30000;
  int scroll = 0;  // pixels of text scrolled out at the left
  bool focused = false;
  bool dragging = false;
  int toldCaret = -1, toldAnchor = -1;  // where the accessible model last heard the caret was

  int selStart() const { return std::min(caret, anchor); }
  int selEnd() const { return std::max(caret, anchor); }
  bool hasSelection() const { return caret != anchor; }
  void paint(HWND hwnd, HDC hdc) const override;
};

DWORD styleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
bool isPassword(HWND hwnd) { return (styleOf(hwnd) & ES_PASSWORD) != 0; }
// ES_READONLY: the user may select and copy, not change the text; the
// program still may (WM_SETTEXT, EM_REPLACESEL).
bool userMayEdit(HWND hwnd) { return !(styleOf(hwnd) & ES_READONLY); }

// What the field shows of its text: the text, or as many '*' for a password.
std::string shownText(HWND hwnd, const std::string& text) {
  return isPassword(hwnd) ? std::string(text.size(), '*') : text;
}

// Text widths in the control's font, through a DC of the control.
class Measure {
 public:
  Measure(HWND hwnd, HFONT font) : hwnd_(hwnd), hdc_(GetDC(hwnd)), sel_(hdc_, font) {}
  ~Measure() = default;
  int width(const std::string& s, int n) const {
    if (n <= 0 || !hdc_) return 0;
    return LOWORD(GetTextExtent(hdc_, s.data(), static_cast<INT16>(n)));
  }
  int height() const {
    TEXTMETRIC tm{};
    if (!hdc_ || !GetTextMetrics(hdc_, &tm)) return 16;
    return tm.tmHeight;
  }

 private:
  struct Release {
    HWND hwnd;
    HDC hdc;
    ~Release() {
      if (hdc) ReleaseDC(hwnd, hdc);
    }
  };
  HWND hwnd_;
  HDC hdc_;
  Release release_{hwnd_, hdc_};
  FontSelection sel_;
};

int clientWidth(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  return rc.right - rc.left;
}

// Scrolls so that the caret is inside the client area, by a third of the
// width at a time as Windows does.
void keepCaretVisible(HWND hwnd, EditState& s, const Measure& m) {
  const std::string shown = shownText(hwnd, s.text);
  const int width = std::max(1, clientWidth(hwnd) - 2 * kMargin);
  const int caretX = m.width(shown, s.caret);
  if (caretX < s.scroll) {
    s.scroll = std::max(0, caretX - width / 3);
  } else if (caretX - s.scroll >= width) {
    s.scroll = caretX - width + width / 3;
  }
  const int total = m.width(shown, static_cast<int>(shown.size()));
  if (total - s.scroll < width) s.scroll = std::max(0, std::min(s.scroll, total - width + 1));
}

// Tells the accessible model that the caret or the selection moved, when it did.
void noteCaret(HWND hwnd, EditState& s) {
  if (s.caret == s.toldCaret && s.anchor == s.toldAnchor) return;
  s.toldCaret = s.caret;
  s.toldAnchor = s.anchor;
  user::announce::caret(hwnd);
}

void keepCaretVisible(HWND hwnd, EditState& s) { keepCaretVisible(hwnd, s, Measure(hwnd, s.font)); }

// A measure made when first needed and let go as soon as it is done with,
// so that an edit holds a DC of its own no longer than it must.
using LazyMeasure = std::optional<Measure>;
const Measure& measureOf(HWND hwnd, const EditState& s, LazyMeasure& m) {
  if (!m) m.emplace(hwnd, s.font);
  return *m;
}

void changed(HWND hwnd, EditState& s, LazyMeasure& m) {
  keepCaretVisible(hwnd, s, measureOf(hwnd, s, m));
  m.reset();
  InvalidateRect(hwnd, nullptr, FALSE);
  noteCaret(hwnd, s);
  notifyCommand(hwnd, EN_UPDATE);
  if (IsWindow(hwnd)) notifyCommand(hwnd, EN_CHANGE);
}

void moved(HWND hwnd, EditState& s) {
  keepCaretVisible(hwnd, s);
  InvalidateRect(hwnd, nullptr, FALSE);
  noteCaret(hwnd, s);
}

// Mirrors the text into USER's copy, which the trace and GetWindowText of
// other layers may read.
void mirror(HWND hwnd, const EditState& s) {
  DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.text.c_str()));
}

// How many characters of `in` fit in place of the selection when the
// field does not scroll: the text may not grow wider than the field.
std::size_t fitting(HWND hwnd, const EditState& s, const std::string& in, LazyMeasure& lazy) {
  if ((styleOf(hwnd) & ES_AUTOHSCROLL) || in.empty()) return in.size();
  const Measure& m = measureOf(hwnd, s, lazy);
  const int width = clientWidth(hwnd) - 2 * kMargin;
  std::string text = s.text;
  text.replace(static_cast<std::size_t>(s.selStart()), static_cast<std::size_t>(s.selEnd() - s.selStart()), in);
  std::size_t n = in.size();
  for (;;) {
    const std::string shown = shownText(hwnd, text);
    if (n == 0 || m.width(shown, static_cast<int>(shown.size())) <= width) return n;
    text.erase(static_cast<std::size_t>(s.selStart()) + n - 1, 1);
    --n;
  }
}

// Replaces the selection with as much of `in` as the limit (and a field
// that does not scroll, its width) lets in; something refused sends
// EN_MAXTEXT, and beeps when the user typed or pasted it. Gives whether the
// text changed. WM_SETTEXT does not come this way: it takes the whole text.
bool replaceSelection(HWND hwnd, EditState& s, std::string in, bool userInput) {
  LazyMeasure m;
  const int keep = static_cast<int>(s.text.size()) - (s.selEnd() - s.selStart());
  const int room = std::max(0, s.limit - keep);
  bool refused = false;
  if (static_cast<int>(in.size()) > room) {
    in.resize(static_cast<std::size_t>(room));
    refused = true;
  }
  if (const std::size_t fit = fitting(hwnd, s, in, m); fit < in.size()) {
    in.resize(fit);
    refused = true;
  }
  if (refused) {
    if (userInput) MessageBeep(0);
    if (IsWindow(hwnd)) notifyCommand(hwnd, EN_MAXTEXT);
    if (!IsWindow(hwnd) || !recordOf<EditState>(hwnd)) return false;
  }
  if (in.empty() && !s.hasSelection()) return false;
  const int at = s.selStart();
  s.text.replace(static_cast<std::size_t>(at), static_cast<std::size_t>(s.selEnd() - at), in);
  s.caret = s.anchor = at + static_cast<int>(in.size());
  mirror(hwnd, s);
  changed(hwnd, s, m);
  return true;
}

// A password field gives nothing to the clipboard; what a cut would take
// stays in it.
void copySelection(HWND hwnd, const EditState& s) {
  if (!s.hasSelection() || isPassword(hwnd)) return;
  driver().setClipboardText(cp::toUtf8(std::string_view(s.text).substr(
      static_cast<std::size_t>(s.selStart()), static_cast<std::size_t>(s.selEnd() - s.selStart()))));
}

void cutSelection(HWND hwnd, EditState& s) {
  if (isPassword(hwnd)) return;
  copySelection(hwnd, s);
  if (userMayEdit(hwnd)) replaceSelection(hwnd, s, "", false);
}

void paste(HWND hwnd, EditState& s) {
  if (!userMayEdit(hwnd)) return;
  std::string text = cp::fromUtf8(driver().clipboardText());
  // One line only: the text up to the first line break.
  const std::size_t nl = text.find_first_of("\r\n");
  if (nl != std::string::npos) text.resize(nl);
  if (text.empty()) return;
  replaceSelection(hwnd, s, text, true);
}

int charFromX(HWND hwnd, const EditState& s, int x) {
  Measure m(hwnd, s.font);
  const std::string shown = shownText(hwnd, s.text);
  const int target = x - kMargin + s.scroll;
  const int n = static_cast<int>(shown.size());
  int prev = 0;
  for (int i = 1; i <= n; ++i) {
    const int w = m.width(shown, i);
    if (target < (prev + w + 1) / 2) return i - 1;
    prev = w;
  }
  return n;
}

void EditState::paint(HWND hwnd, HDC hdc) const {
  const EditState& s = *this;
  const std::string shown = shownText(hwnd, s.text);
  RECT rc;
  GetClientRect(hwnd, &rc);
  const bool enabled = IsWindowEnabled(hwnd);
  eraseWithParentColours(hwnd, hdc, kCtlColorEdit);
  FontSelection sel(hdc, s.font);
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  const int th = tm.tmHeight > 0 ? tm.tmHeight : 16;
  const int y = std::max(0, (rc.bottom - th) / 2);
  const int x0 = kMargin - s.scroll;
  auto widthTo = [&](int n) {
    return n <= 0 ? 0 : static_cast<int>(LOWORD(GetTextExtent(hdc, shown.data(), static_cast<INT16>(n))));
  };
  SetBkMode(hdc, TRANSPARENT);
  if (!enabled) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  if (!shown.empty())
    TextOut(hdc, static_cast<INT16>(x0), static_cast<INT16>(y), shown.data(), static_cast<INT16>(shown.size()));
  // The selection shows only while the control has the focus, or always
  // with ES_NOHIDESEL.
  if ((s.focused || (styleOf(hwnd) & ES_NOHIDESEL)) && s.hasSelection()) {
    const int a = widthTo(s.selStart()), b = widthTo(s.selEnd());
    fillSolid(hdc, x0 + a, y, x0 + b, y + th, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    TextOut(hdc, static_cast<INT16>(x0 + a), static_cast<INT16>(y), shown.data() + s.selStart(),
            static_cast<INT16>(s.selEnd() - s.selStart()));
  }
  if (s.focused) {
    const int cx = x0 + widthTo(s.caret);
    fillSolid(hdc, cx, y, cx + 1, y + th, GetSysColor(COLOR_WINDOWTEXT));
  }
}

void setText(HWND hwnd, EditState& s, LPCSTR text) {
  s.text = text ? text : "";
  if (s.text.size() > static_cast<std::size_t>(kMaxText)) s.text.resize(kMaxText);
  s.caret = s.anchor = 0;
  s.scroll = 0;
  mirror(hwnd, s);
  InvalidateRect(hwnd, nullptr, FALSE);
  noteCaret(hwnd, s);
}

void keyDown(HWND hwnd, EditState& s, WPARAM vk) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const int n = static_cast<int>(s.text.size());
  auto moveTo = [&](int pos) {
    s.caret = std::clamp(pos, 0, n);
    if (!shift) s.anchor = s.caret;
    moved(hwnd, s);
  };
  switch (vk) {
    case VK_LEFT:
      if (!shift && s.hasSelection()) {
        moveTo(s.selStart());
      } else {
        moveTo(s.caret - 1);
      }
      return;
    case VK_RIGHT:
      if (!shift && s.hasSelection()) {
        moveTo(s.selEnd());
      } else {
        moveTo(s.caret + 1);
      }
      return;
    case VK_HOME:
      moveTo(0);
      return;
    case VK_END:
      moveTo(n);
      return;
    case VK_DELETE:
      if (!userMayEdit(hwnd) && !shift) return;
      if (shift) {  // Shift+Del: cut
        cutSelection(hwnd, s);
      } else if (s.hasSelection()) {
        replaceSelection(hwnd, s, "", false);
      } else if (s.caret < n) {
        s.anchor = s.caret + 1;
        replaceSelection(hwnd, s, "", false);
      }
      return;
    case VK_INSERT:
      if (ctrl)
        copySelection(hwnd, s);  // Ctrl+Ins: copy
      else if (shift)
        paste(hwnd, s);  // Shift+Ins: paste
      return;
    // Ctrl+C, Ctrl+V and Ctrl+X are taken here, with the Ctrl key as it was
    // when the key went down; their control characters are then ignored.
    case 'C':
      if (ctrl) copySelection(hwnd, s);
      return;
    case 'V':
      if (ctrl) paste(hwnd, s);
      return;
    case 'X':
      if (ctrl) cutSelection(hwnd, s);
      return;
    default:
      return;
  }
}

// WM_GETTEXT: the text, cut to fit `size` bytes with its terminating NUL.
LRESULT copyText(const EditState& s, char* buf, WPARAM size) {
  if (!buf || size == 0) return 0;
  const std::size_t n = std::min<std::size_t>(s.text.size(), size - 1u);
  std::copy_n(s.text.data(), n, buf);
  buf[n] = '\0';
  return static_cast<LRESULT>(n);
}

// EM_SETSEL: start -1 removes the selection, end -1 selects to the end.
void setSelection(HWND hwnd, EditState& s, INT16 start, INT16 end) {
  const int n = static_cast<int>(s.text.size());
  if (start == -1) {
    s.anchor = s.caret;  // no selection
  } else {
    s.anchor = std::clamp<int>(start, 0, n);
    s.caret = end == -1 ? n : std::clamp<int>(end, 0, n);
  }
  moved(hwnd, s);
}

// WM_LBUTTONDOWN: the caret to the character under x, and a drag begins;
// with Shift the selection reaches from the anchor.
void buttonDown(HWND hwnd, INT16 x, bool shift) {
  if (GetFocus() != hwnd) SetFocus(hwnd);
  // Taking the focus may have destroyed the control.
  EditState* again = recordOf<EditState>(hwnd);
  if (!again) return;
  EditState& e = *again;
  e.caret = charFromX(hwnd, e, x);
  if (!shift) e.anchor = e.caret;
  e.dragging = true;
  SetCapture(hwnd);
  moved(hwnd, e);
}

void character(HWND hwnd, EditState& s, WPARAM ch) {
  if (!userMayEdit(hwnd)) return;
  switch (ch) {
    case 0x08:  // Backspace
      if (!s.hasSelection()) {
        if (s.caret == 0) return;
        s.anchor = s.caret - 1;
      }
      replaceSelection(hwnd, s, "", false);
      return;
    default:
      break;
  }
  if (ch < 0x20 || ch > 0xFF || ch == 0x7F) return;  // other control characters
  replaceSelection(hwnd, s, std::string(1, static_cast<char>(ch)), true);
}

}  // namespace

std::optional<EditContents> editContents(HWND hwnd) {
  const EditState* s = recordOf<EditState>(hwnd);
  if (!s) return std::nullopt;
  // A reader outside hears a password field as it shows.
  return EditContents{shownText(hwnd, s->text), s->caret, s->selStart(), s->selEnd(), s->focused, s->limit};
}

std::vector<RECT> editCharacterCells(HWND hwnd) {
  std::vector<RECT> cells;
  const EditState* s = recordOf<EditState>(hwnd);
  if (!s) return cells;
  RECT rc;
  GetClientRect(hwnd, &rc);
  Measure m(hwnd, s->font);
  const int th = m.height() > 0 ? m.height() : 16;
  const int y = std::max(0, (rc.bottom - th) / 2);
  const int x0 = kMargin - s->scroll;
  const int n = static_cast<int>(s->text.size());
  int prev = 0;
  for (int i = 1; i <= n; ++i) {
    const int w = m.width(s->text, i);
    cells.push_back(RECT{static_cast<INT16>(x0 + prev), static_cast<INT16>(y), static_cast<INT16>(x0 + w),
                         static_cast<INT16>(y + th)});
    prev = w;
  }
  return cells;
}

LRESULT EditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  EditState* state = controlStateFor<EditState>(hwnd, message);
  if (!state) return DefWindowProc(hwnd, message, wParam, lParam);
  EditState& s = *state;
  if (message == WM_NCCREATE) {
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) s.text = std::string(cs->lpszName).substr(0, kMaxText);
  }
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_SETFONT:
      s.scroll = 0;  // and the font, as every control keeps it
      break;
    case WM_SETTEXT:
      setText(hwnd, s, reinterpret_cast<LPCSTR>(lParam));
      notifyCommand(hwnd, EN_UPDATE);
      if (IsWindow(hwnd)) notifyCommand(hwnd, EN_CHANGE);
      return TRUE;
    case WM_GETTEXT:
      return copyText(s, reinterpret_cast<char*>(lParam), wParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(s.text.size());
    case EM_LIMITTEXT:
      s.limit = wParam == 0 || wParam > kMaxText ? kMaxText : wParam;
      return 0;
    case EM_GETSEL:
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(s.selStart()), static_cast<WORD>(s.selEnd())));
    case EM_SETSEL:
      setSelection(hwnd, s, static_cast<INT16>(LOWORD(lParam)), static_cast<INT16>(HIWORD(lParam)));
      return TRUE;
    case EM_REPLACESEL:
      replaceSelection(hwnd, s, lParam ? reinterpret_cast<LPCSTR>(lParam) : "", false);
      return 0;
    case WM_CUT:
      cutSelection(hwnd, s);
      return 0;
    case WM_COPY:
      copySelection(hwnd, s);
      return 0;
    case WM_PASTE:
      paste(hwnd, s);
      return 0;
    case WM_CLEAR:
      if (s.hasSelection() && userMayEdit(hwnd)) replaceSelection(hwnd, s, "", false);
      return 0;
    case WM_SETFOCUS:
      s.focused = true;
      moved(hwnd, s);
      notifyCommand(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s.focused = false;
      s.dragging = false;
      InvalidateRect(hwnd, nullptr, FALSE);
      notifyCommand(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, FALSE);  // no erasing: the paint fills the whole control
      return 0;
    case WM_LBUTTONDOWN:
      buttonDown(hwnd, static_cast<INT16>(LOWORD(lParam)), (wParam & MK_SHIFT) != 0);
      return 0;
    case WM_MOUSEMOVE:
      if (s.dragging) {
        s.caret = charFromX(hwnd, s, static_cast<INT16>(LOWORD(lParam)));
        moved(hwnd, s);
      }
      return 0;
    case WM_LBUTTONUP:
      if (s.dragging) {
        s.dragging = false;
        ReleaseCapture();
      }
      return 0;
    case WM_LBUTTONDBLCLK:
      s.anchor = 0;
      s.caret = static_cast<int>(s.text.size());
      moved(hwnd, s);
      return 0;
    case WM_KEYDOWN:
      keyDown(hwnd, s, wParam);
      return 0;
    case WM_KEYUP:
      return 0;
    case WM_CHAR:
      character(hwnd, s, wParam);
      return 0;
    default:
      break;
  }
  if (auto answer = commonControlMessage(hwnd, s, message, wParam, lParam)) return *answer;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace win16::user
