// What the system controls (BUTTON, EDIT, STATIC) and the message box share
// for their painting and their notifications. Only win16/user/ includes it.
#pragma once

#include <string>
#include <vector>

#include "win16/gdi.h"
#include "win16/user.h"

namespace win16::user {

void fillSolid(HDC hdc, int left, int top, int right, int bottom, COLORREF color);

// Asks the parent for the control's colours (WM_CTLCOLOR with the type,
// CTLCOLOR_EDIT 1 or CTLCOLOR_STATIC 6), which sets the DC's text and
// background colours, and fills the client area with the brush it gives
// (the window colour when it gives none).
inline constexpr WORD kCtlColorEdit = 1;
inline constexpr WORD kCtlColorStatic = 6;
void eraseWithParentColours(HWND control, HDC hdc, WORD type);

// WM_COMMAND to the parent: wParam the id, lParam MAKELPARAM(control, code).
void notifyCommand(HWND control, UINT code);

// Selects a font into a DC for the life of the object (font 0: none).
class FontSelection {
 public:
  FontSelection(HDC hdc, HFONT font);
  ~FontSelection();
  FontSelection(const FontSelection&) = delete;
  FontSelection& operator=(const FontSelection&) = delete;

 private:
  HDC hdc_;
  HGDIOBJ old_;
};

// A control text with its mnemonic: "&Yes" shows as "Yes" with the Y
// underlined ("&&" is one "&"). underline is -1 when there is none.
struct Mnemonic {
  std::string shown;
  int underline = -1;
};
Mnemonic stripPrefix(const std::string& text);
// Draws `text` at (x, y) in the DC's font and colour, its mnemonic letter
// underlined; gives the width of what it drew.
int drawWithMnemonic(HDC hdc, int x, int y, const Mnemonic& m);

// Word-wrapped lines of a text in the DC's font, at most `width` pixels
// wide ('\n' and "\r\n" break too). Used by STATIC and the message box.
std::vector<std::string> wrapText(HDC hdc, const std::string& text, int width);

}  // namespace win16::user
