// Pieces of the GTK host that have a job of their own: key translation,
// cursors, opening links, the menu of a window's links, the keyboard's
// reading of a window's table and the print dialog.
#pragma once

// The layer's headers come first: GLib defines TRUE and FALSE as macros.
#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "user/driver.h"
#include "win16/types.h"

namespace win16::gtk {

// The virtual key of a key event (0 when the key has none).
UINT virtualKeyOf(const GdkEventKey* event);
// The code page 1251 bytes of the printable character that a key event
// types; empty for keys that type none (control characters come from USER).
std::string typedBytesOf(const GdkEventKey* event);

// A cursor for the display; the caller owns the reference.
GdkCursor* makeCursor(GdkDisplay* display, const user::CursorImage& cursor);

// Opens an address (with a scheme) or a file with the desktop's default
// handler; gives a ShellExecute answer (33 ok, 2 no such file, 31 no handler).
int openWithDefaultHandler(const std::string& targetUtf8);

// The Menu key, or Shift+F10: the key that opens the menu of a window's links.
bool isLinkMenuKey(const GdkEventKey* event);
// Opens a menu of the links under `top` (a keyboard user's way to them,
// outside the tab order) below the first one; false when it has none.
bool popUpLinkMenu(GtkWidget* area, HWND top, const GdkEvent* trigger);

// The table a window under `top` carries, read from the keyboard: opened on
// its start row (from the links' menu), it takes the keys while it is open
// (tableKey gives true for a key it took) and closes with Escape, or with
// closeTable (a click), the screen reader hearing the focus where it was.
// What the program shows and where its focus is do not change.
bool openTable(HWND top, HWND window);
bool tableKey(GtkWidget* area, HWND top, const GdkEventKey* event);
void closeTable(HWND top);

// Runs the print dialog modally over `parent` (may be null); null on Cancel.
std::unique_ptr<gdi::PrintJob> runPrintDialog(GtkWindow* parent);

}  // namespace win16::gtk
