// BUTTON: push buttons (plain and default) and group boxes in the look of
// Windows 3.1, each kind driven by its entry in a table (how it paints,
// what it answers to WM_GETDLGCODE, whether it can be pressed). A push
// button is pressed with the mouse or with Space while it has the focus
// (captured either way until the release; a click only when released over
// it) and tells its parent with BN_CLICKED.
#include <string>

#include "user/controls/control_paint.h"
#include "user/controls/control_state.h"
#include "user/controls/controls.h"

namespace win16::user {
namespace {

struct ButtonState : ControlState {
  bool pushed = false;     // drawn pressed in
  bool tracking = false;   // the mouse pressed it and holds the capture
  bool spaceDown = false;  // Space pressed it
  bool focused = false;
  void paint(HWND hwnd, HDC hdc) const override;
};

std::string textOf(HWND hwnd) {
  char buf[256];
  INT16 n = GetWindowText(hwnd, buf, sizeof buf);
  return std::string(buf, static_cast<std::size_t>(n > 0 ? n : 0));
}

bool inside(HWND hwnd, LPARAM lParam) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  const INT16 x = static_cast<INT16>(LOWORD(lParam)), y = static_cast<INT16>(HIWORD(lParam));
  return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}

void paintPushButton(HWND hwnd, HDC hdc, const ButtonState& s) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  const int w = rc.right, h = rc.bottom;
  if (w <= 0 || h <= 0) return;
  const bool isDefault = controlType(hwnd) == BS_DEFPUSHBUTTON;
  const int b = isDefault ? 2 : 1;  // the black border; the default button's is heavier
  const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME), face = GetSysColor(COLOR_BTNFACE),
                 shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT),
                 back = GetSysColor(COLOR_WINDOW);
  fillSolid(hdc, 0, 0, w, h, face);
  // The border with its corners cut off, so that it looks rounded.
  fillSolid(hdc, 1, 0, w - 1, b, frame);
  fillSolid(hdc, 1, h - b, w - 1, h, frame);
  fillSolid(hdc, 0, 1, b, h - 1, frame);
  fillSolid(hdc, w - b, 1, w, h - 1, frame);
  for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
    fillSolid(hdc, x, y, x + 1, y + 1, back);
  const int l = b, t = b, r = w - b, bt = h - b;
  int offset = 0;
  if (s.pushed) {
    fillSolid(hdc, l, t, r, t + 1, shadow);
    fillSolid(hdc, l, t, l + 1, bt, shadow);
    offset = 1;
  } else {
    fillSolid(hdc, l, t, r - 1, t + 1, light);
    fillSolid(hdc, l, t, l + 1, bt - 1, light);
    fillSolid(hdc, l, bt - 1, r, bt, shadow);
    fillSolid(hdc, l + 1, bt - 2, r, bt - 1, shadow);
    fillSolid(hdc, r - 1, t, r, bt, shadow);
    fillSolid(hdc, r - 2, t + 1, r - 1, bt, shadow);
  }
  const Mnemonic label = stripPrefix(textOf(hwnd));
  const std::string& text = label.shown;
  FontSelection sel(hdc, s.font);
  const DWORD ext =
      GetTextExtent(hdc, text.empty() ? " " : text.c_str(), static_cast<INT16>(text.empty() ? 1 : text.size()));
  const int tw = text.empty() ? 0 : LOWORD(ext), th = HIWORD(ext);
  const int tx = (w - tw) / 2 + offset, ty = (h - th) / 2 + offset;
  if (!text.empty()) {
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, IsWindowEnabled(hwnd) ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT));
    drawWithMnemonic(hdc, tx, ty, label);
  }
  if (s.focused) {
    RECT f{static_cast<INT16>(std::max(l + 1, tx - 2)), static_cast<INT16>(std::max(t + 1, ty)),
           static_cast<INT16>(std::min(r - 2, tx + tw + 2)), static_cast<INT16>(std::min(bt - 2, ty + th))};
    if (text.empty())
      f = RECT{static_cast<INT16>(l + 2), static_cast<INT16>(t + 2), static_cast<INT16>(r - 3),
               static_cast<INT16>(bt - 3)};
    if (f.right > f.left && f.bottom > f.top) DrawFocusRect(hdc, &f);
  }
}

// A frame with its caption over a gap in the top line; the inside is left
// alone, since the group's controls lie there.
void paintGroupBox(HWND hwnd, HDC hdc, const ButtonState& s) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  const int w = rc.right, h = rc.bottom;
  const Mnemonic label = stripPrefix(textOf(hwnd));
  const std::string& text = label.shown;
  FontSelection sel(hdc, s.font);
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  const int th = tm.tmHeight > 0 ? tm.tmHeight : 16;
  const int tx = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 6;
  const int tw = text.empty() ? 0 : LOWORD(GetTextExtent(hdc, text.c_str(), static_cast<INT16>(text.size())));
  const int top = th / 2;
  const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME), back = GetSysColor(COLOR_WINDOW);
  if (text.empty()) {
    fillSolid(hdc, 0, top, w, top + 1, frame);
  } else {
    fillSolid(hdc, 0, top, tx - 2, top + 1, frame);
    fillSolid(hdc, tx + tw + 2, top, w, top + 1, frame);
    fillSolid(hdc, tx - 2, 0, std::min(w, tx + tw + 2), th, back);
  }
  fillSolid(hdc, 0, h - 1, w, h, frame);
  fillSolid(hdc, 0, top, 1, h, frame);
  fillSolid(hdc, w - 1, top, w, h, frame);
  if (!text.empty()) {
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, IsWindowEnabled(hwnd) ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT));
    drawWithMnemonic(hdc, tx, 0, label);
  }
}

// What a kind of button is.
struct ButtonKind {
  void (*paint)(HWND, HDC, const ButtonState&);
  UINT dlgCode;      // WM_GETDLGCODE
  bool pressable;    // takes the mouse, Space and the focus
  bool transparent;  // lets the mouse through to what lies under it
};

constexpr ButtonKind kPushButton{paintPushButton, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON, true, false};
constexpr ButtonKind kDefPushButton{paintPushButton, DLGC_BUTTON | DLGC_DEFPUSHBUTTON, true, false};
constexpr ButtonKind kGroupBox{paintGroupBox, DLGC_STATIC, false, true};

// The kinds this BUTTON draws. Any other type number (a template may give
// one) is a plain button: pressable and drawn as a push button, but with no
// push-button code, so that the dialog manager never makes it the default.
constexpr ButtonKind kPlainButton{paintPushButton, DLGC_BUTTON, true, false};

const ButtonKind& kindOf(HWND hwnd) {
  switch (controlType(hwnd)) {
    case BS_PUSHBUTTON:
      return kPushButton;
    case BS_DEFPUSHBUTTON:
      return kDefPushButton;
    case BS_GROUPBOX:
      return kGroupBox;
    default:
      return kPlainButton;
  }
}

void ButtonState::paint(HWND hwnd, HDC hdc) const { kindOf(hwnd).paint(hwnd, hdc, *this); }

void setPushed(HWND hwnd, ButtonState& s, bool pushed) {
  if (s.pushed == pushed) return;
  s.pushed = pushed;
  InvalidateRect(hwnd, nullptr, FALSE);
}

// The click: the parent may destroy the button while it handles it.
void click(HWND hwnd) { notifyCommand(hwnd, BN_CLICKED); }

// The press ends (the mouse button or Space went up, or the focus left).
void endPress(HWND hwnd, ButtonState& s) {
  s.tracking = false;
  s.spaceDown = false;
  setPushed(hwnd, s, false);
  if (GetCapture() == hwnd) ReleaseCapture();
}

}  // namespace

LRESULT ButtonWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ButtonState* state = controlStateFor<ButtonState>(hwnd, message);
  if (!state) return DefWindowProc(hwnd, message, wParam, lParam);
  ButtonState& s = *state;
  const ButtonKind& kind = kindOf(hwnd);
  switch (message) {
    case WM_NCHITTEST:
      // A group box lets the mouse through to the controls inside it.
      if (kind.transparent) return HTTRANSPARENT;
      break;
    case WM_GETDLGCODE:
      return kind.dlgCode;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case BM_SETSTYLE: {
      const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
      SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((style & ~kControlTypeMask) | (wParam & kControlTypeMask)));
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case BM_GETSTATE:
      return (s.pushed ? BST_PUSHED : 0) | (s.focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
      // Every kind keeps the state; a group box has no pressed look to show.
      setPushed(hwnd, s, wParam != 0);
      return 0;
    case WM_SETFOCUS:
      if (!kind.pressable) break;
      s.focused = true;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_KILLFOCUS:
      if (!kind.pressable) break;
      s.focused = false;
      if (s.spaceDown) endPress(hwnd, s);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (!kind.pressable || s.spaceDown) break;
      SetCapture(hwnd);
      s.tracking = true;
      if (GetFocus() != hwnd) SetFocus(hwnd);
      setPushed(hwnd, s, true);
      return 0;
    case WM_MOUSEMOVE:
      if (s.tracking) setPushed(hwnd, s, inside(hwnd, lParam));
      return 0;
    case WM_LBUTTONUP: {
      if (!s.tracking) return 0;
      const bool wasPushed = s.pushed;
      endPress(hwnd, s);
      if (wasPushed && inside(hwnd, lParam)) click(hwnd);
      return 0;
    }
    case WM_KEYDOWN:
      // Space presses the button and captures the mouse until it is released.
      if (kind.pressable && wParam == VK_SPACE && !s.tracking) {
        if (!s.spaceDown) {
          s.spaceDown = true;
          SetCapture(hwnd);
          setPushed(hwnd, s, true);
        }
        return 0;
      }
      break;
    case WM_KEYUP:
      if (kind.pressable && wParam == VK_SPACE && s.spaceDown) {
        endPress(hwnd, s);
        click(hwnd);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == ' ') return 0;
      break;
    default:
      break;
  }
  if (auto answer = commonControlMessage(hwnd, s, message, wParam, lParam)) return *answer;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace win16::user
