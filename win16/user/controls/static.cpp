// STATIC: left (centred, right) text with word wrap, black, grey and white
// frames and rectangles, and SS_ICON, which shows the icon its text names
// (loaded from the dialog's instance) and takes the icon's size.
#include <string>

#include "user/controls/control_paint.h"
#include "user/controls/control_state.h"
#include "user/controls/controls.h"

namespace win16::user {
namespace {

struct StaticState : ControlState {
  HICON icon;          // SS_ICON's own, destroyed with the control
  HINSTANCE instance;  // where SS_ICON looks its icon up
  StaticState() = default;
  StaticState(const StaticState&) = delete;
  StaticState& operator=(const StaticState&) = delete;
  ~StaticState() override {
    if (icon) DestroyIcon(icon);
  }
  void paint(HWND hwnd, HDC hdc) const override;
};

std::string textOf(HWND hwnd) {
  const INT16 n = GetWindowTextLength(hwnd);
  std::string s(static_cast<std::size_t>(n > 0 ? n : 0) + 1, '\0');
  const INT16 got = GetWindowText(hwnd, s.data(), static_cast<INT16>(s.size()));
  s.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return s;
}

// Each LoadIcon of a resource makes an icon of its own: the control
// destroys the one it holds when it loads another or goes.
void loadIcon(HWND hwnd, StaticState& s, LPCSTR name) {
  if (s.icon) DestroyIcon(s.icon);
  s.icon = name ? LoadIcon(s.instance, name) : HICON();
  if (s.icon) {
    SetWindowPos(hwnd, HWND(), 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void paintText(HWND hwnd, HDC hdc, const StaticState& s, DWORD kind) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  eraseWithParentColours(hwnd, hdc, kCtlColorStatic);
  // An "&" marks the mnemonic, unless SS_NOPREFIX; it is underlined when
  // the text stands on one line.
  const bool prefix = !(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & SS_NOPREFIX);
  const std::string raw = textOf(hwnd);
  const Mnemonic label = prefix ? stripPrefix(raw) : Mnemonic{raw, -1};
  const std::string& text = label.shown;
  if (text.empty()) return;
  FontSelection sel(hdc, s.font);
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  const int lineHeight = tm.tmHeight > 0 ? tm.tmHeight : 16;
  SetBkMode(hdc, TRANSPARENT);
  if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  std::vector<std::string> lines;
  if (kind == SS_LEFTNOWORDWRAP || kind == SS_SIMPLE) {
    lines.push_back(text);
  } else {
    lines = wrapText(hdc, text, rc.right);
  }
  int y = 0;
  for (const std::string& line : lines) {
    if (y >= rc.bottom) break;
    const int w = line.empty() ? 0 : LOWORD(GetTextExtent(hdc, line.c_str(), static_cast<INT16>(line.size())));
    int x = 0;
    if (kind == SS_CENTER) x = (rc.right - w) / 2;
    if (kind == SS_RIGHT) x = rc.right - w;
    if (lines.size() == 1) {
      drawWithMnemonic(hdc, x, y, label);
    } else if (!line.empty()) {
      TextOut(hdc, static_cast<INT16>(x), static_cast<INT16>(y), line.c_str(), static_cast<INT16>(line.size()));
    }
    y += lineHeight;
  }
}

void StaticState::paint(HWND hwnd, HDC hdc) const {
  const StaticState& s = *this;
  RECT rc;
  GetClientRect(hwnd, &rc);
  const DWORD kind = controlType(hwnd);
  const int w = rc.right, h = rc.bottom;
  auto frame = [&](COLORREF c) {
    fillSolid(hdc, 0, 0, w, 1, c);
    fillSolid(hdc, 0, h - 1, w, h, c);
    fillSolid(hdc, 0, 0, 1, h, c);
    fillSolid(hdc, w - 1, 0, w, h, c);
  };
  switch (kind) {
    case SS_ICON:
      if (s.icon) DrawIcon(hdc, 0, 0, s.icon);
      return;
    case SS_BLACKRECT:
      fillSolid(hdc, 0, 0, w, h, GetSysColor(COLOR_WINDOWFRAME));
      return;
    case SS_GRAYRECT:
      fillSolid(hdc, 0, 0, w, h, GetSysColor(COLOR_BACKGROUND));
      return;
    case SS_WHITERECT:
      fillSolid(hdc, 0, 0, w, h, GetSysColor(COLOR_WINDOW));
      return;
    case SS_BLACKFRAME:
      frame(GetSysColor(COLOR_WINDOWFRAME));
      return;
    case SS_GRAYFRAME:
      frame(GetSysColor(COLOR_BACKGROUND));
      return;
    case SS_WHITEFRAME:
      frame(GetSysColor(COLOR_WINDOW));
      return;
    default:
      paintText(hwnd, hdc, s, kind);
      return;
  }
}

}  // namespace

LRESULT StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  StaticState* state = controlStateFor<StaticState>(hwnd, message);
  if (!state) return DefWindowProc(hwnd, message, wParam, lParam);
  StaticState& s = *state;
  switch (message) {
    case WM_CREATE:
      if (controlType(hwnd) == SS_ICON) {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        if (cs) s.instance = cs->hInstance;
        loadIcon(hwnd, s, cs ? cs->lpszName : nullptr);
      }
      return 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_NCHITTEST:
      // A static takes no mouse input: the point belongs to what lies beneath.
      return HTTRANSPARENT;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
      if (controlType(hwnd) == SS_ICON) loadIcon(hwnd, s, reinterpret_cast<LPCSTR>(lParam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    default:
      break;
  }
  if (auto answer = commonControlMessage(hwnd, s, message, wParam, lParam)) return *answer;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace win16::user
