// MoveTo and LineTo.
#include "gdi/gdi_trace.h"
#include "gdi/objects.h"
#include "gdi/output_watch.h"
#include "gdi/raster.h"

using namespace win16::gdi;

DWORD MoveTo(HDC hdc, INT16 x, INT16 y) {
  DC* dc = dcOf(hdc);
  if (!dc) return 0;
  // The old position is packed with x in the low word and y in the high: (-1, 2) returns
  // 0x0002FFFF.
  DWORD old = MAKELONG(static_cast<WORD>(dc->a.posX), static_cast<WORD>(dc->a.posY));
  dc->a.posX = x;
  dc->a.posY = y;
  if (win16::trace::enabled()) drawRecord("MoveTo", hdc, *dc).num("x", x).num("y", y).emit();
  return old;
}

BOOL LineTo(HDC hdc, INT16 x, INT16 y) {
  DC* dc = dcOf(hdc);
  if (!dc) return FALSE;
  if (win16::trace::enabled())
    drawRecord("LineTo", hdc, *dc).num("fromX", dc->a.posX).num("fromY", dc->a.posY).num("x", x).num("y", y).emit();
  if (OutputWatch* watch = outputWatch(); watch && dc->type == DCType::Window) watch->lineDrawn(hdc, dc->owner);
  // Each call starts the dash pattern afresh.
  int phase = 0;
  drawLine(*dc, *dc->a.penObj, dc->a.posX, dc->a.posY, x, y, phase);
  // drawLine leaves out the end pixel, so a following LineTo starts on it without drawing it
  // twice.
  dc->a.posX = x;
  dc->a.posY = y;
  return TRUE;
}
