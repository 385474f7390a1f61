// FillRect and DrawFocusRect: USER's rectangle calls, which take a
// system colour index plus one in place of a brush, drawn by GDI.
#include "gdi/brush_rects.h"
#include "win16/user.h"

namespace {

// A brush argument: a brush object, or a system colour index plus one.
bool brushColor(HBRUSH brush, COLORREF* color, bool* hollow) {
  if (brush.h >= 1 && brush.h <= COLOR_BTNHIGHLIGHT + 1) {
    *color = GetSysColor(static_cast<INT16>(brush.h - 1)) & 0xFFFFFF;
    *hollow = false;
    return true;
  }
  return win16::gdi::brushColor(brush, color, hollow);
}

}  // namespace

INT16 FillRect(HDC hdc, const RECT* rc, HBRUSH brush) {
  COLORREF color;
  bool hollow;
  if (!rc || !brushColor(brush, &color, &hollow)) return 0;
  return win16::gdi::fillRectWith(hdc, *rc, color, hollow) ? 1 : 0;
}

void DrawFocusRect(HDC hdc, const RECT* rc) {
  if (rc) win16::gdi::drawFocusRect(hdc, *rc);
}
