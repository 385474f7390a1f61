// The link label: blue underlined text that shows the hand cursor over it
// and opens its target through the shell when the text is clicked.
#include "link/href_wnd.h"

#include <cstring>

HCURSOR hHandCursor;
HFONT hLinkFont;

namespace {

const char kClassName[] = "HREF_wnd";
const char kOpenVerb[] = "open";
constexpr COLORREF kLinkBlue = 0x00FF0000;  // RGB(0, 0, 255)

}  // namespace

// The width stays 0 until the first paint measures the text, so that
// nothing counts as on the text before it has been drawn.
HrefWnd::HrefWnd(const char* linkText, const char* linkTarget, std::uint8_t alignRight)
    : WndObj(nullptr),
      text(linkText),
      target(linkTarget != nullptr ? linkTarget : linkText),
      textWidth(0),
      rightAlign(alignRight) {}

HrefWnd::~HrefWnd() = default;

void HrefWnd::AdjustClass(WNDCLASS& wc) { wc.hbrBackground = HBRUSH(GetStockObject(NULL_BRUSH)); }

void HrefWnd::GetCreateParams(CreateParams& cp) { cp.style = WS_CHILD | WS_VISIBLE; }

const char* HrefWnd::ClassName() { return kClassName; }

bool HrefWnd::HitTest(std::int16_t px, std::int16_t py) const {
  (void)py;  // the whole height of the label counts
  if (rightAlign == 0) return px < textWidth;
  return static_cast<std::int16_t>(width - textWidth) < px;
}

void HrefWnd::HandleMessage(MsgRec& msg) {
  switch (msg.message) {
    case WM_SETCURSOR: {
      POINT pt{};
      GetCursorPos(&pt);
      ScreenToClient(hwnd, &pt);
      if (HitTest(pt.x, pt.y)) {
        SetCursor(hHandCursor);
        msg.result = 0;
        return;
      }
      WndObj::HandleMessage(msg);
      return;
    }
    case WM_LBUTTONDOWN: {
      const auto px = static_cast<std::int16_t>(LOWORD(msg.lParam));
      const auto py = static_cast<std::int16_t>(HIWORD(msg.lParam));
      if (HitTest(px, py)) ShellExecute(HWND(), kOpenVerb, target, nullptr, nullptr, SW_SHOWNORMAL);
      msg.result = 0;
      return;
    }
    default:
      WndObj::HandleMessage(msg);
      return;
  }
}

void HrefWnd::Paint(HDC hdc, PAINTSTRUCT& ps) {
  (void)ps;
  const char* shown = text != nullptr ? text : "";
  const auto length = static_cast<INT16>(std::strlen(shown));
  SetTextColor(hdc, kLinkBlue);
  SetBkMode(hdc, TRANSPARENT);
  SelectObject(hdc, hLinkFont);
  textWidth = static_cast<std::int16_t>(LOWORD(GetTextExtent(hdc, shown, length)));
  const auto left = static_cast<INT16>(rightAlign != 0 ? width - textWidth : 0);
  TextOut(hdc, left, 0, shown, length);
}

HFONT CreateLinkFont() {
  LOGFONT lf{};
  lf.lfHeight = -12;
  lf.lfWidth = 0;
  lf.lfEscapement = 0;
  lf.lfOrientation = 0;
  lf.lfWeight = FW_DONTCARE;
  lf.lfItalic = 0;
  lf.lfUnderline = 1;
  lf.lfStrikeOut = 0;
  lf.lfCharSet = RUSSIAN_CHARSET;
  lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = 0;
  std::strcpy(lf.lfFaceName, "Arial");
  return CreateFontIndirect(&lf);
}
