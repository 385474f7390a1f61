// The ATK bridge's own pieces, shared by its files: the GObject types
// (gtk_accessible_types.cpp), the registry of objects and events
// (gtk_accessible_bridge.cpp) and the tables (gtk_accessible_table.cpp).
#pragma once

// The layer's headers come first: GLib defines TRUE and FALSE as macros.
#include "host/gtk/gtk_services.h"
#include "user/accessible.h"
// clang-format off
#include <atk/atk.h>
#include <gtk/gtk.h>
// clang-format on

#include <optional>
#include <string>

namespace win16::gtk::atkbridge {

// The kinds of node objects, by the interfaces they carry.
enum class Kind { Plain, Button, Field, Painted };
Kind kindFor(a11y::Role role);

// A new node object for a layer window (one reference, the caller's).
AtkObject* makeNode(HWND hwnd, Kind kind);
// A notification under `parent` that reads `text` (one reference, the caller's).
AtkObject* makeNotification(AtkObject* parent, const std::string& text);
// The window a bridge object stands for (a node or a window's area); 0 for none.
HWND hwndOf(AtkObject* obj);
GType areaType();

// ---- the registry (gtk_accessible_bridge.cpp) ----
// The object of a window with a node: the area's object for a top-level
// window, a node object (made on first use) for the others. Not referenced.
AtkObject* objectFor(HWND hwnd);
AtkObject* madeObjectFor(HWND hwnd);  // only when it exists already
GtkWidget* areaOf(HWND top);
// An assistive technology looks at the nodes: the model goes on.
void switchOn();

// Tells the screen reader where the focus of the top-level window is.
void tellFocusNow(HWND top);

// ---- tables (gtk_accessible_table.cpp) ----
// The table object of a window that carries a table, made on first use and
// held until the table or the window goes; not referenced. It is the last
// child of the window's node.
AtkObject* tableObjectFor(HWND hwnd);
void tableChanged(HWND hwnd);  // the program gave the window another table, or none
void tableGone(HWND hwnd);     // the window went
void forgetTables();           // the host ends
// While the keyboard reads a table of `top`: the screen reader is told that
// its cell has the focus (false when no table is read there), and the
// control that had the focus when it opened does not have it.
bool tellReading(HWND top);
bool readingHides(HWND top, HWND focus);
// The layer's focus moved to `hwnd`: a reading of its window ends.
void focusMoved(HWND hwnd);

AtkRole atkRoleOf(a11y::Role role);
void addStates(AtkStateSet* set, const std::optional<a11y::Node>& node);

}  // namespace win16::gtk::atkbridge
