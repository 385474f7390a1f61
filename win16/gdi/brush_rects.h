// What USER's FillRect and DrawFocusRect draw with, once USER has
// turned the brush argument (a brush, or a system colour index plus one)
// into a colour. Each writes the trace record of the USER call.
#pragma once

#include "win16/gdi.h"

namespace win16::gdi {

// The colour of a brush object; false for a handle that is no brush.
bool brushColor(HBRUSH brush, COLORREF* color, bool* hollow);
// Each is false for a handle that is no DC.
bool fillRectWith(HDC hdc, const RECT& rect, COLORREF color, bool hollow);  // records "FillRect"
void drawFocusRect(HDC hdc, const RECT& rect);                              // records "DrawFocusRect"

}  // namespace win16::gdi
