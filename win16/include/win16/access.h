// The layer's extensions for screen readers (no Windows 3.x calls). The
// layer names and describes every window from its class, style and text;
// with these a program says what only it knows: the word for a field's
// place within its group ("<caption>, <place>"), a name or a description
// for a window whose text does not say what it is for, a table of what a
// window shows, and news that a screen reader should read out once.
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
// A table of what the window shows, read with a screen reader's table
// navigation (a row at a time or a cell at a time, with the column
// headers): `name` names it; `cells` holds the column headers, then the
// rows, one a line ('\n', which may also end the last), the cells of a line
// separated by tabs ('\t'). Reading starts on row `startRow` (0 is the
// first after the headers; one outside the rows is the nearest row). A row
// with fewer cells than the headers has empty ones, a cell past the headers
// is left out. Null or "" cells, or no headers, take the table away. The
// rows share the window's width from the left, as a chart's day columns
// do. A keyboard user opens it from the menu of the window's links. FALSE
// for a window that does not exist.
BOOL SetAccessibleTable(HWND hwnd, LPCSTR name, LPCSTR cells, INT16 startRow);
