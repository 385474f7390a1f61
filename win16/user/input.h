// Input from a host into USER. Coordinates are client pixels of the
// top-level window the event came to; USER finds the child window under the
// point (or the capture window), tracks key and button state for
// GetKeyState, and posts the messages Windows would post.
#pragma once

#include <cairo.h>

#include "win16/keys.h"
#include "win16/types.h"

namespace win16::input {

enum class Button { Left, Right, Middle };

void mouseMove(HWND top, int x, int y);
void mouseButton(HWND top, int x, int y, Button button, bool down);
// A virtual key went down or up (VK_ codes; letters and digits are their
// upper-case ASCII codes). Modifier keys arrive as their own VK_SHIFT and
// VK_CONTROL events.
void key(HWND top, UINT vk, bool down);
// A typed printable character, already in code page 1251 (the host
// converts). Control characters (below 0x20, and 0x7F) are ignored here:
// TranslateMessage makes them from the keys (Enter, Escape, Tab, Backspace,
// Ctrl with a letter), as on Windows, so hosts send none, and none while
// Ctrl or Alt is held.
void character(HWND top, unsigned char ch);
// The user resized the window to this client size.
void resized(HWND top, int clientW, int clientH);
void moved(HWND top, int x, int y);
void minimized(HWND top, bool minimized);
// The system menu's Close (or the window manager's close button).
void closeRequested(HWND top);
void focusChanged(HWND top, bool focused);

// The window's deviceScale changed (it went to another screen): USER makes
// its surface again at the new scale (surfaceChanged) and repaints it.
void scaleChanged(HWND top);

// The client-area surface of a top-level window (ARGB32), for the host to
// show; null for a handle that is no top-level window.
cairo_surface_t* surfaceOf(HWND top);

// True while a modal loop or any message remains to be handled.
bool hasPendingWork();

}  // namespace win16::input
