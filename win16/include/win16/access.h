// The layer's extensions for screen readers (no Windows 3.x calls). The
// layer names and describes every window from its class, style and text;
// with these a program says what only it knows: the word for a field's
// place within its group ("<caption>, <place>"), a name or a description
// for a window whose text does not say what it is for, and news that a
// screen reader should read out once.
#pragma once

#include "win16/types.h"

// Each text is in the program's code page and copied; null or "" takes the
// program's text away (the layer's own comes back). FALSE for a window that
// does not exist.
BOOL SetAccessiblePlace(HWND hwnd, LPCSTR place);
BOOL SetAccessibleName(HWND hwnd, LPCSTR name);
BOOL SetAccessibleDescription(HWND hwnd, LPCSTR description);
// The target a link window opens (its address), for a screen reader's link
// interface; the window's click stays the program's.
BOOL SetAccessibleLink(HWND hwnd, LPCSTR target);
// Asks a screen reader to say `text` once, without taking the focus (a
// polite announcement, as of new results). Nothing is said while no screen
// reader listens. FALSE for a window that does not exist or no text.
BOOL AnnounceAccessible(HWND hwnd, LPCSTR text);
