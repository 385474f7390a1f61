// The dialog manager's own records, shared by its files (dialog_*.cpp), the
// controls and the message box. Nothing outside win16/user/ includes this.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "user/windows/window_records.h"
#include "win16/gdi.h"
#include "win16/user.h"

namespace win16::dialog {

// A dialog template taken apart. Positions are dialog units unless
// `inPixels` is set (the message box lays itself out in pixels).
struct ItemTemplate {
  INT16 x = 0, y = 0, cx = 0, cy = 0;
  WORD id = 0;
  DWORD style = 0;
  std::string className;  // "BUTTON", "EDIT", "STATIC"... or a registered class
  std::string text;
  bool textIsOrdinal = false;
  WORD ordinal = 0;
};

struct Template {
  DWORD style = 0;
  INT16 x = 0, y = 0, cx = 0, cy = 0;
  std::string menu;
  std::string className;  // empty: the dialog class
  std::string caption;
  bool hasFont = false;
  WORD pointSize = 0;
  std::string face;
  std::vector<ItemTemplate> items;
  bool inPixels = false;
};

// Parses the binary 16-bit template; nothing when the bytes are short or
// malformed, so a damaged resource makes the dialog fail, not the program.
std::optional<Template> parseTemplate(std::span<const std::uint8_t> bytes);

// The dialog units of a font: average width of the letters and cell height.
struct BaseUnits {
  INT16 x = 0, y = 0;
};
BaseUnits baseUnitsOf(HFONT font);  // font 0: the system font
// The font of a template: MS Sans Serif 8 and the like, bold, charset 204.
HFONT createTemplateFont(const std::string& face, WORD pointSize);
INT16 toPixelsX(INT16 units, BaseUnits b);
INT16 toPixelsY(INT16 units, BaseUnits b);

// What the dialog manager keeps per dialog window, on the window.
struct Info : user::WindowRecord {
  DLGPROC proc = nullptr;
  HFONT font;  // WM_SETFONT's; the template's font when ownsFont
  bool ownsFont = false;
  BaseUnits units;
  WORD defId = IDOK;
  HWND lastFocus;  // the control that had the focus when the dialog lost it
  bool ended = false;
  INT16 result = 0;
  Info() = default;
  Info(const Info&) = delete;
  Info& operator=(const Info&) = delete;
  ~Info() override;  // deletes the template's font
};
Info* infoOf(HWND hdlg);  // null for a window that is no dialog
Info& attach(HWND hdlg);  // makes the record for a new dialog
void detach(HWND hdlg);   // its WM_NCDESTROY

// Creates a dialog from a parsed template: invisible, with its controls,
// WM_SETFONT and WM_INITDIALOG sent and the focus placed. 0 on failure.
// The caller shows it (CreateDialogParam when the template says
// WS_VISIBLE; DialogBoxParam always).
HWND createFromTemplate(HINSTANCE instance, const Template& t, HWND owner, DLGPROC proc, LPARAM param);

// Runs the modal loop until EndDialog, then destroys the dialog and gives
// its result. Disables the owner (when there is one) while it runs.
INT16 runModal(HWND hdlg, HWND owner);

// Focus moved to `control` (of a dialog, or nothing is done): the
// default-button look follows it (a focused push button looks default;
// otherwise the default id's button). USER tells it of every focus change.
void focusMovedTo(HWND control);
// The parent dialog of a control, or 0.
HWND dialogOf(HWND control);

// Sets the focus to a control as keyboard navigation does: an edit gets its
// whole text selected.
void focusControl(HWND hdlg, HWND control);

// The lower-case key of a control text's mnemonic (code page 1251), or 0.
unsigned char mnemonicKey(const std::string& text);
}  // namespace win16::dialog
