// MessageBox: a modal dialog of the layer with the wrapped text, an icon
// and a row of buttons; it gives the id of the button that closed it.
// Without an owner no window is disabled. MessageBeep sounds through the host.
#include <algorithm>
#include <string>
#include <vector>

#include "gdi/surface_dc.h"
#include "kernel/codepage.h"
#include "kernel/layer_texts.h"
#include "trace/trace.h"
#include "user/controls/control_paint.h"
#include "user/dialogs/dialog_manager.h"
#include "user/driver.h"
#include "user/windows/window.h"
#include "user/windows/window_events.h"

namespace win16::dialog {
namespace {

constexpr int kMargin = 12;
constexpr int kGap = 8;
constexpr int kIconSize = 32;
constexpr const char* kFace = "MS Sans Serif";
constexpr WORD kPoints = 8;
constexpr UINT kTypeMask = 0x000F;  // MB_OK... of a style
constexpr UINT kIconMask = 0x00F0;  // MB_ICON...
constexpr UINT kDefMask = 0x0F00;   // MB_DEFBUTTON...
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_RETRYCANCEL = 0x0005;

struct Button {
  INT16 id;
  const char* label;
};

// The buttons of each MB_ type, in their order from left to right.
std::vector<Button> buttonsFor(UINT type) {
  using kernel::LayerText;
  const char* kOk = kernel::layerText1251(LayerText::Ok);
  const char* kCancel = kernel::layerText1251(LayerText::Cancel);
  const char* kYes = kernel::layerText1251(LayerText::Yes);
  const char* kNo = kernel::layerText1251(LayerText::No);
  const char* kRetry = kernel::layerText1251(LayerText::Retry);
  const char* kAbort = kernel::layerText1251(LayerText::Abort);
  const char* kIgnore = kernel::layerText1251(LayerText::Ignore);
  switch (type & kTypeMask) {
    case MB_OKCANCEL:
      return {{IDOK, kOk}, {IDCANCEL, kCancel}};
    case MB_ABORTRETRYIGNORE:
      return {{IDABORT, kAbort}, {IDRETRY, kRetry}, {IDIGNORE, kIgnore}};
    case MB_YESNOCANCEL:
      return {{IDYES, kYes}, {IDNO, kNo}, {IDCANCEL, kCancel}};
    case MB_YESNO:
      return {{IDYES, kYes}, {IDNO, kNo}};
    case MB_RETRYCANCEL:
      return {{IDRETRY, kRetry}, {IDCANCEL, kCancel}};
    default:
      return {{IDOK, kOk}};
  }
}

// The system icon that an MB_ICON... style asks for; null for none.
LPCSTR iconFor(UINT type) {
  switch (type & kIconMask) {
    case MB_ICONHAND:
      return IDI_HAND;
    case MB_ICONQUESTION:
      return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
      return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
      return IDI_ASTERISK;
    default:
      return nullptr;
  }
}

struct BoxState {
  UINT type = 0;
  std::vector<Button> buttons;
};

// The index of the default button that MB_DEFBUTTON... asks for; the first
// where the box has no such button.
std::size_t defaultButtonOf(const BoxState& box) {
  const std::size_t asked = (box.type & kDefMask) >> 8;
  return asked < box.buttons.size() ? asked : 0;
}

// What a message box's window keeps while it is up.
struct BoxRecord : user::WindowRecord {
  BoxState box;
};

BOOL MessageBoxProc(HWND hdlg, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto& box = *reinterpret_cast<const BoxState*>(lParam);
      if (BoxRecord* r = user::attachRecord<BoxRecord>(hdlg)) r->box = box;
      // The default button starts with the focus; the first one is also the
      // first tab stop, which the dialog manager focuses itself.
      const std::size_t def = defaultButtonOf(box);
      if (def == 0) return TRUE;
      SetFocus(GetDlgItem(hdlg, box.buttons[def].id));
      return FALSE;
    }
    case WM_NCDESTROY:
      user::detachRecord<BoxRecord>(hdlg);
      return FALSE;
    case WM_PAINT: {
      const BoxRecord* r = user::recordOf<BoxRecord>(hdlg);
      LPCSTR name = r ? iconFor(r->box.type) : nullptr;
      HICON icon = name ? LoadIcon(HINSTANCE(), name) : HICON();  // shared: never destroyed
      if (!icon) return FALSE;
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hdlg, &ps);
      if (hdc) DrawIcon(hdc, kMargin, kMargin, icon);
      EndPaint(hdlg, &ps);
      return TRUE;
    }
    case WM_COMMAND: {
      const BoxRecord* r = user::recordOf<BoxRecord>(hdlg);
      if (!r) return FALSE;
      const std::vector<Button>& b = r->box.buttons;
      const INT16 id = static_cast<INT16>(wParam);
      auto has = [&](INT16 want) {
        return std::any_of(b.begin(), b.end(), [&](const Button& x) { return x.id == want; });
      };
      if (has(id)) {
        EndDialog(hdlg, id);
      } else if (id == IDCANCEL && b.size() == 1) {
        // Escape or Close on a box with one button answers with that button.
        EndDialog(hdlg, b.front().id);
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

int textWidth(HDC hdc, const std::string& s) {
  return s.empty() ? 0 : LOWORD(GetTextExtent(hdc, s.c_str(), static_cast<INT16>(s.size())));
}

// The box's contents as the dialog font measures them, in pixels.
struct Measures {
  BaseUnits units;
  std::vector<std::string> lines;  // the text wrapped to at most 5/8 of the screen
  int textWidth = 0;               // of the widest line
  int lineHeight = 0;
  int titleWidth = 0;  // that the title bar needs for the whole caption
  int labelWidth = 0;  // of the widest button label
};

// The title bar shows the caption in the desktop's title font, which is
// larger than the dialog font, beside the bar's buttons. The box is at least
// as wide as the larger of two measures: the host's own (the caption in its
// title font, with its buttons), and a safe estimate for any host: the
// caption in the dialog font counted one and a half times, three buttons as
// wide as the caption is high, and a margin each side.
int titleWidthOf(HDC hdc, const std::string& title) {
  const int estimate = textWidth(hdc, title) * 3 / 2 + 3 * GetSystemMetrics(SM_CYCAPTION) + 2 * kMargin;
  return std::max(estimate, user::driver().titleBarWidth(cp::toUtf8(title)));
}

Measures measure(const std::string& body, const std::string& title, const std::vector<Button>& buttons) {
  Measures m;
  HFONT font = createTemplateFont(kFace, kPoints);
  m.units = baseUnitsOf(font);
  m.lineHeight = m.units.y;
  if (HDC hdc = gdi::createRasterDC(1, 1)) {
    {
      user::FontSelection sel(hdc, font);
      const int maxWidth = user::driver().screenWidth() * 5 / 8;
      m.lines = user::wrapText(hdc, body, maxWidth);
      for (const std::string& l : m.lines) m.textWidth = std::max(m.textWidth, textWidth(hdc, l));
      m.titleWidth = titleWidthOf(hdc, title);
      for (const auto& b : buttons) m.labelWidth = std::max(m.labelWidth, textWidth(hdc, b.label));
      TEXTMETRIC tm{};
      if (GetTextMetrics(hdc, &tm) && tm.tmHeight > 0) m.lineHeight = tm.tmHeight;
    }
    DeleteDC(hdc);
  }
  if (font) DeleteObject(font);
  return m;
}

// The text's label, at the right of the icon when there is one.
ItemTemplate textItem(const std::vector<std::string>& lines, int x, int y, int width, int height) {
  ItemTemplate label;
  label.className = "STATIC";
  label.id = 0xFFFF;
  label.style = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
  label.text.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) label.text += (i ? "\n" : "") + lines[i];
  label.x = static_cast<INT16>(x);
  label.y = static_cast<INT16>(y);
  label.cx = static_cast<INT16>(width);
  label.cy = static_cast<INT16>(height);
  return label;
}

// One button of the row; the first starts the group of buttons.
ItemTemplate buttonItem(const Button& button, bool first, bool isDefault, int x, int y, int width, int height) {
  ItemTemplate b;
  b.className = "BUTTON";
  b.id = static_cast<WORD>(button.id);
  b.text = button.label;
  b.style =
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | (first ? WS_GROUP : 0) | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
  b.x = static_cast<INT16>(x);
  b.y = static_cast<INT16>(y);
  b.cx = static_cast<INT16>(width);
  b.cy = static_cast<INT16>(height);
  return b;
}

// The box in pixels, centred on the screen: the icon at the top left, the
// text beside it, the buttons centred in a row below; wide enough for the
// text, the row and the caption.
Template layOut(Measures m, const std::string& title, const std::vector<Button>& buttons, std::size_t defaultButton,
                bool hasIcon) {
  // A box never grows past the screen: lines that do not fit are left out.
  const int buttonRowH = toPixelsY(14, m.units) + 2 * kMargin;
  const int maxLines =
      std::max(1, (user::driver().screenHeight() - 60 - buttonRowH - kMargin) / std::max(1, m.lineHeight));
  if (static_cast<int>(m.lines.size()) > maxLines) m.lines.resize(static_cast<std::size_t>(maxLines));
  const int textH = static_cast<int>(m.lines.size()) * m.lineHeight;
  const int buttonW = std::max<int>(toPixelsX(40, m.units), m.labelWidth + 16);
  const int buttonH = toPixelsY(14, m.units);
  const int n = static_cast<int>(buttons.size());
  const int rowW = n * buttonW + (n - 1) * kGap;
  const int textX = kMargin + (hasIcon ? kIconSize + kMargin : 0);
  int textY = kMargin;
  if (hasIcon && textH < kIconSize) textY += (kIconSize - textH) / 2;
  const int contentBottom = std::max(textY + textH, hasIcon ? kMargin + kIconSize : 0);
  const int clientW = std::max({textX + m.textWidth + 2 + kMargin, rowW + 2 * kMargin, m.titleWidth});
  const int clientH = contentBottom + kMargin + buttonH + kMargin;

  Template t;
  t.inPixels = true;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN | DS_SETFONT;
  t.hasFont = true;
  t.face = kFace;
  t.pointSize = kPoints;
  t.caption = title;
  t.cx = static_cast<INT16>(clientW);
  t.cy = static_cast<INT16>(clientH);
  t.x = static_cast<INT16>(std::max(0, (user::driver().screenWidth() - clientW) / 2));
  t.y = static_cast<INT16>(std::max(0, (user::driver().screenHeight() - clientH) / 2));
  int x = (clientW - rowW) / 2;
  const int y = contentBottom + kMargin;
  for (int i = 0; i < n; ++i) {
    const auto at = static_cast<std::size_t>(i);
    t.items.push_back(buttonItem(buttons[at], i == 0, at == defaultButton, x, y, buttonW, buttonH));
    x += buttonW + kGap;
  }
  t.items.push_back(textItem(m.lines, textX, textY, m.textWidth + 2, std::max(textH, m.lineHeight)));
  return t;
}

// Runs the box modally and gives the id of the button that answered.
INT16 run(const Template& t, HWND owner, BoxState& state) {
  // A box stacks over its owner, or, without one, over the program's active
  // window, as a dialog of it; it is modal only where the owner is disabled.
  HWND over = owner ? owner : GetActiveWindow();
  if (user::Window* w = user::find(over)) over = user::topOf(w)->hwnd;
  // A child given as the owner stands for its top-level window, which the
  // box disables.
  if (owner) owner = over;
  // MB_TASKMODAL without an owner disables every top-level window of the
  // program while the box is up; MB_SYSTEMMODAL does the same, with an owner
  // or without, here where the program's windows are all the box can stop.
  std::vector<HWND> disabled;
  if ((!owner && (state.type & MB_TASKMODAL)) || (state.type & MB_SYSTEMMODAL)) {
    for (HWND top : user::topLevels())
      if (IsWindowVisible(top) && IsWindowEnabled(top)) disabled.push_back(top);
    for (HWND top : disabled) EnableWindow(top, FALSE);
  }
  const bool modal = (owner && IsWindowEnabled(owner)) || !disabled.empty();
  HWND hdlg = createFromTemplate(HINSTANCE(), t, owner, MessageBoxProc, reinterpret_cast<LPARAM>(&state));
  if (!hdlg) {
    for (HWND top : disabled)
      if (IsWindow(top)) EnableWindow(top, TRUE);
    return 0;
  }
  user::driver().windowIsBoxOver(hdlg, over, modal);
  user::announce::alert(hdlg, state.type);
  const INT16 answer = runModal(hdlg, owner);
  for (HWND top : disabled)
    if (IsWindow(top)) EnableWindow(top, TRUE);
  // A loop broken off (nothing will ever answer) counts as cancelled: Cancel
  // where there is one, otherwise the last button (OK of MB_OK, No of MB_YESNO).
  const auto& b = state.buttons;
  if (std::none_of(b.begin(), b.end(), [&](const Button& button) { return button.id == answer; })) return b.back().id;
  return answer;
}

}  // namespace
}  // namespace win16::dialog

using namespace win16;

INT16 MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  const char* kDefaultCaption = kernel::layerText1251(kernel::LayerText::ErrorCaption);
  const std::string body = text ? text : "";
  const std::string title = caption ? caption : kDefaultCaption;
  if (owner && !IsWindow(owner)) owner = HWND();
  if (trace::enabled()) {
    trace::Record("MessageBox")
        .str("text", cp::toUtf8(body))
        .str("caption", cp::toUtf8(title))
        .num("style", type)
        .num("owner", owner.h)
        .emit();
  }

  dialog::BoxState state;
  state.type = type;
  state.buttons = dialog::buttonsFor(type);
  const dialog::Measures measures = dialog::measure(body, title, state.buttons);
  const dialog::Template t =
      dialog::layOut(measures, title, state.buttons, dialog::defaultButtonOf(state), dialog::iconFor(type) != nullptr);
  return dialog::run(t, owner, state);
}

void MessageBeep(UINT type) {
  if (trace::enabled()) trace::Record("MessageBeep").num("type", type).emit();
  user::driver().beep(type);
}
