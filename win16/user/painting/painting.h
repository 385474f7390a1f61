// Update regions, the DCs given out on a window's surface and WM_PAINT: what
// the other rooms of USER ask of painting.
#pragma once

#include "user/windows/window.h"

namespace win16::user {

// ---- painting -------------------------------------------------------------------
void invalidate(Window* w, const RECT* rc, bool erase, bool withFrame);
void invalidateChildrenUnder(Window* w, const RECT& area,
                             bool erase);  // children under area (client coords) paint again
void invalidateParentArea(Window* w);      // where w is, in its parent (as it hides or moves)
void forgetPaint(Window* w);
HWND findWindowToPaint(HWND filter);
void dispatchPaint(HWND hwnd);  // WM_PAINT, validating when the handler did not
void refreshDCs(Window* w);     // w and its children, after a move, resize or new surface
void releaseAllDCs(Window* w);
void damage(Window* w, const RECT& r);  // r in surface coordinates
void ensureSurface(Window* w);          // (re)makes a top-level surface at its client size
void paintChildFrame(Window* w);        // DefWindowProc's WM_NCPAINT for children

void resetPainting();  // nothing to paint; the screen DCs given out are deleted

}  // namespace win16::user
