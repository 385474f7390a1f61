// The queue, focus and activation, the message clock and the keys as the
// program sees them: what the other rooms of USER ask of messages.
#pragma once

#include "user/windows/window.h"

namespace win16::user {

// ---- focus, activation, capture -----------------------------------------------------
void windowGoing(Window* w);  // focus, capture and activation leave a window being destroyed
void activateNext(HWND except);
// Told of every focus change once the window that took the focus has had
// its WM_SETFOCUS (the dialog class's default-button look follows it).
using FocusWatcher = void (*)(HWND focus);
void watchFocus(FocusWatcher watcher);
void bringToFront(HWND top);
const std::vector<HWND>& zOrder();  // top-level windows, frontmost first

// ---- messages ----------------------------------------------------------------------
void dropQueued(HWND hwnd);
void noteQueueChange();
void postFront(const MSG& m);  // to be taken next
// Posts an input message; with coalesce, replaces a last queued one of the same kind and window.
void postInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool coalesce);
bool queueEmpty();
bool anyQueuedFor(HWND hwnd);  // a posted message for this window is waiting

// ---- clock ---------------------------------------------------------------------------
DWORD messageTime();
void advanceClock(DWORD ms);

// ---- keys ---------------------------------------------------------------------------
BYTE* keyStateTable();                // as the host reports: 256 entries, 0x80 down, 0x01 toggled
void setSyncKey(UINT vk, bool down);  // as the program sees it (GetKeyState)
// Every key counts as up again (toggles are kept): the keyboard went to
// another window, where its keys were pressed and released unseen.
void releaseHeldKeys();

// ---- resets (user/state_reset.h) ------------------------------------------------------
void resetFocus();  // no focus, active window, capture, z-order or focus watcher
void resetQueue();  // nothing posted, no WM_QUIT, no modal loop counted
void resetInput();  // no click remembered for a double click
void resetKeys();   // every key up and untoggled

}  // namespace win16::user
