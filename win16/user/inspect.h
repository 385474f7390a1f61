// What a host may see of USER and ask of it beyond the input of input.h and
// the frame of nonclient.h: the windows as a reader of them sees them, the
// pending work, and the message clock. The headless host drives its idle
// points with these, so it needs none of USER's records nor its API.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "win16/types.h"

namespace win16::inspect {

// The top-level windows that are alive, in creation order.
std::vector<HWND> topLevelWindows();
// Handles posted messages and paints until none is left, without waiting
// and without taking WM_QUIT.
void dispatchPending();
// Lets this much time pass on the clock that stamps messages (GetMessageTime).
void advanceClock(DWORD ms);

// ---- windows (each is false, 0 or empty for a stale handle) ----
bool isWindow(HWND hwnd);
bool isChild(HWND hwnd);     // a child window (WS_CHILD)
HWND topLevelOf(HWND hwnd);  // the top-level window a window is drawn in
bool isVisible(HWND hwnd);   // shown, with every ancestor
bool isEnabled(HWND hwnd);
HWND focus();                       // the window with the keyboard focus
HWND activeWindow();                // the active top-level window
std::string windowText(HWND hwnd);  // in code page 1251
RECT clientRect(HWND hwnd);         // as GetClientRect
// The control with this ID among the window's descendants (depth first, in
// z-order), 0 for none.
HWND findControl(HWND parent, int id);
// The centre of a window, in the client coordinates of `top`.
POINT centreIn(HWND top, HWND hwnd);
POINT clientToScreen(HWND hwnd, POINT p);
// The image a window without a class icon shows for itself: its answer to
// WM_QUERYDRAGICON (owned by the icon; null for none).
cairo_surface_t* dragIcon(HWND top);

}  // namespace win16::inspect
