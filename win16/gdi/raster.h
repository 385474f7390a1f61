// Crisp device-pixel rasterising of lines and rectangle outlines, the way
// the GDI draws them: one-pixel lines step pixel by pixel and leave out
// their end point, wide lines are centred on their path.
#pragma once

#include "gdi/objects.h"

namespace win16::gdi {

// Draws from (x0, y0) towards (x1, y1), the end point left out, with the
// pen's style. `phase` is where in the pen's dash pattern the line starts;
// it is advanced by the pixels drawn, so that an outline continues its
// pattern round the corners.
void drawLine(DC& dc, const Pen& pen, int x0, int y0, int x1, int y1, int& phase);

// Fills boxes (DC coordinates) in one colour with one cairo fill.
void fillBoxes(DC& dc, const Box* boxes, int count, COLORREF color);
// Inverts every pixel of the boxes.
void invertBoxes(DC& dc, const Box* boxes, int count);

}  // namespace win16::gdi
