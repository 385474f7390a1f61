// MessageBox: a modal dialog of the layer with the wrapped text, an icon
// and a row of buttons; it gives the id of the button that closed it.
// Without an owner no window is disabled. MessageBeep sounds through the host.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "gdi/surface_dc.h"
#include "host/host.h"
#include "kernel/codepage.h"
#include "trace/trace.h"
#include "user/dialog_manager.h"

namespace win16::dialog {
namespace {

// These are pixels, not dialog units, because the template is marked inPixels. WM_PAINT draws the
// icon at kMargin, the spot the layout in MessageBox keeps free for it.
constexpr int kMargin = 12;
constexpr int kGap = 8;
constexpr int kIconSize = 32;
constexpr const char* kFace = "MS Sans Serif";
constexpr WORD kPoints = 8;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_RETRYCANCEL = 0x0005;

struct Button {
  INT16 id;
  const char* label;
};

// The buttons of each MB_ type, in their order from left to right.
std::vector<Button> buttonsFor(UINT type) {
  // The labels are code page 1251 bytes. They are static because Button keeps only the pointer,
  // and copies of the buttons outlive this call.
  static const char kOk[] = "OK";
  static const char kCancel[] = "\xCE\xF2\xEC\xE5\xED\xE0";                  // Отмена
  static const char kYes[] = "\xC4\xE0";                                     // Да
  static const char kNo[] = "\xCD\xE5\xF2";                                  // Нет
  static const char kRetry[] = "\xCF\xEE\xE2\xF2\xEE\xF0";                   // Повтор
  static const char kAbort[] = "\xCF\xF0\xE5\xF0\xE2\xE0\xF2\xFC";           // Прервать
  static const char kIgnore[] = "\xCF\xF0\xEE\xEF\xF3\xF1\xF2\xE8\xF2\xFC";  // Пропустить
  // The low four bits choose the row, and a value not listed gets OK alone. A style of 0x0024
  // gives 4 here, Yes and No, while iconFor takes 0x20 from it, the question mark.
  switch (type & 0x000F) {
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
  switch (type & 0x00F0) {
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

// Keyed by window handle, so boxes open at the same time keep separate state. An entry lives from
// WM_INITDIALOG to WM_NCDESTROY; messages outside that span find none and must cope.
std::map<WORD, BoxState>& boxes() {
  static std::map<WORD, BoxState> m;
  return m;
}

BOOL MessageBoxProc(HWND hdlg, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      // lParam points at the local state of MessageBox, passed through createFromTemplate; the
      // copy lets later messages do without that pointer.
      boxes()[hdlg.h] = *reinterpret_cast<const BoxState*>(lParam);
      return TRUE;
    case WM_NCDESTROY:
      // Without this, a later window given the same handle value could find the old box's buttons.
      boxes().erase(hdlg.h);
      return FALSE;
    case WM_PAINT: {
      auto it = boxes().find(hdlg.h);
      LPCSTR name = it == boxes().end() ? nullptr : iconFor(it->second.type);
      HICON icon = name ? LoadIcon(HINSTANCE(), name) : HICON();  // shared: never destroyed
      // Leaves before BeginPaint, so the update region is still whole for the default painting.
      if (!icon) return FALSE;
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hdlg, &ps);
      if (hdc) DrawIcon(hdc, kMargin, kMargin, icon);
      EndPaint(hdlg, &ps);
      return TRUE;
    }
    case WM_COMMAND: {
      auto it = boxes().find(hdlg.h);
      if (it == boxes().end()) return FALSE;
      const std::vector<Button>& b = it->second.buttons;
      const INT16 id = static_cast<INT16>(wParam);
      auto has = [&](INT16 want) {
        return std::any_of(b.begin(), b.end(), [&](const Button& x) { return x.id == want; });
      };
      // Only an id from the row closes the box. Escape on a Yes/No box sends IDCANCEL, which isn't
      // there, so the box stays up.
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

}  // namespace
}  // namespace win16::dialog

using namespace win16;

INT16 MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  static const char kDefaultCaption[] = "\xCE\xF8\xE8\xE1\xEA\xE0";  // Ошибка
  const std::string body = text ? text : "";
  // Only a null caption gets the default; an empty string stays an empty title.
  const std::string title = caption ? caption : kDefaultCaption;
  // A stale owner is treated as none from here on, in the trace as well as for the dialog.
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
  const bool hasIcon = dialog::iconFor(type) != nullptr;

  // Lay the box out in pixels with the dialog font.
  HFONT font = dialog::createTemplateFont(dialog::kFace, dialog::kPoints);
  const dialog::BaseUnits units = dialog::baseUnitsOf(font);
  std::vector<std::string> lines;
  int textW = 0, lineH = units.y, captionW = 0, labelW = 0;
  // One pixel is enough, since the DC only measures text. Without a DC there are no lines and all
  // widths stay 0, but the minimum button size still gives a usable row.
  if (HDC hdc = gdi::createRasterDC(1, 1)) {
    {
      // The inner block ends sel before the DC and the font it refers to are deleted.
      dialog::FontSelection sel(hdc, font);
      const int maxWidth = host::current().screenWidth() * 5 / 8;
      lines = dialog::wrapText(hdc, body, maxWidth);
      for (const std::string& l : lines) textW = std::max(textW, dialog::textWidth(hdc, l));
      captionW = dialog::textWidth(hdc, title);
      for (const auto& b : state.buttons) labelW = std::max(labelW, dialog::textWidth(hdc, b.label));
      TEXTMETRIC tm{};
      if (GetTextMetrics(hdc, &tm) && tm.tmHeight > 0) lineH = tm.tmHeight;
    }
    DeleteDC(hdc);
  }
  if (font) DeleteObject(font);
  // A box never grows past the screen: lines that do not fit are left out.
  const int buttonRowH = dialog::toPixelsY(14, units) + 2 * dialog::kMargin;
  // With a 480-pixel screen, a button row of 46 and lines of 13, (480 - 60 - 46 - 12) / 13 leaves
  // 27 lines. The inner max guards the division, the outer one keeps at least one line.
  const int maxLines =
      std::max(1, (host::current().screenHeight() - 60 - buttonRowH - dialog::kMargin) / std::max(1, lineH));
  if (static_cast<int>(lines.size()) > maxLines) lines.resize(static_cast<std::size_t>(maxLines));
  const int textH = static_cast<int>(lines.size()) * lineH;
  // All buttons share one width, set by the widest label: a label of 60 pixels asks for 76. Three
  // such buttons make a row of 3 * 76 + 2 * 8 = 244.
  const int buttonW = std::max<int>(dialog::toPixelsX(40, units), labelW + 16);
  const int buttonH = dialog::toPixelsY(14, units);
  const int n = static_cast<int>(state.buttons.size());
  const int rowW = n * buttonW + (n - 1) * dialog::kGap;
  const int textX = dialog::kMargin + (hasIcon ? dialog::kIconSize + dialog::kMargin : 0);
  int textY = dialog::kMargin;
  // Text shorter than the icon is centred beside it: one 13-pixel line moves down by (32 - 13) / 2
  // = 9, to 21. The content then ends at the icon's bottom, 44, not at the text's, 34.
  if (hasIcon && textH < dialog::kIconSize) textY += (dialog::kIconSize - textH) / 2;
  const int contentBottom = std::max(textY + textH, hasIcon ? dialog::kMargin + dialog::kIconSize : 0);
  const int clientW = std::max({textX + textW + 2 + dialog::kMargin, rowW + 2 * dialog::kMargin, captionW + 48});
  const int clientH = contentBottom + dialog::kMargin + buttonH + dialog::kMargin;

  dialog::Template t;
  t.inPixels = true;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN | DS_SETFONT;
  t.hasFont = true;
  t.face = dialog::kFace;
  t.pointSize = dialog::kPoints;
  t.caption = title;
  t.cx = static_cast<INT16>(clientW);
  t.cy = static_cast<INT16>(clientH);
  // A box wider or higher than the screen starts at 0, so its top left corner stays in view.
  t.x = static_cast<INT16>(std::max(0, (host::current().screenWidth() - clientW) / 2));
  t.y = static_cast<INT16>(std::max(0, (host::current().screenHeight() - clientH) / 2));
  dialog::ItemTemplate label;
  label.className = "STATIC";
  // As an INT16 this is -1, which matches no button in WM_COMMAND.
  label.id = 0xFFFF;
  // SS_NOPREFIX shows an ampersand in the text as it is instead of underlining the next letter.
  label.style = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
  label.text.clear();
  // Joined with line feeds so that the label breaks where wrapText did, which is what textW and
  // textH were measured for.
  for (std::size_t i = 0; i < lines.size(); ++i) label.text += (i ? "\n" : "") + lines[i];
  label.x = static_cast<INT16>(textX);
  label.y = static_cast<INT16>(textY);
  label.cx = static_cast<INT16>(textW + 2);
  label.cy = static_cast<INT16>(std::max(textH, lineH));
  // Never negative, since clientW is at least the row plus two margins.
  int x = (clientW - rowW) / 2;
  const int y = contentBottom + dialog::kMargin;
  for (int i = 0; i < n; ++i) {
    dialog::ItemTemplate b;
    b.className = "BUTTON";
    b.id = static_cast<WORD>(state.buttons[static_cast<std::size_t>(i)].id);
    b.text = state.buttons[static_cast<std::size_t>(i)].label;
    // The first button alone opens the group and is the default, so Enter presses it until the
    // focus moves to another button.
    b.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP | BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    b.x = static_cast<INT16>(x);
    b.y = static_cast<INT16>(y);
    b.cx = static_cast<INT16>(buttonW);
    b.cy = static_cast<INT16>(buttonH);
    t.items.push_back(std::move(b));
    x += buttonW + dialog::kGap;
  }
  t.items.push_back(std::move(label));

  HWND hdlg =
      dialog::createFromTemplate(HINSTANCE(), t, owner, dialog::MessageBoxProc, reinterpret_cast<LPARAM>(&state));
  // Here 0 means that no box was shown; it is no button's id.
  if (!hdlg) return 0;
  const INT16 answer = dialog::runModal(hdlg, owner);
  // A loop broken off (nothing will ever answer) counts as cancelled: Cancel
  // where there is one, otherwise the last button (OK of MB_OK, No of MB_YESNO).
  const auto& b = state.buttons;
  // back() needs a button to exist, and buttonsFor gives at least one for any type.
  if (std::none_of(b.begin(), b.end(), [&](const dialog::Button& button) { return button.id == answer; }))
    return b.back().id;
  return answer;
}

void MessageBeep(UINT type) {
  if (trace::enabled()) trace::Record("MessageBeep").num("type", type).emit();
  host::current().beep(type);
}
