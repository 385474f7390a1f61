// The ATK bridge's own pieces, shared by its files: the GObject types
// (gtk_accessible_types.cpp) and the registry of objects and events
// (gtk_accessible_bridge.cpp).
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

AtkRole atkRoleOf(a11y::Role role);
void addStates(AtkStateSet* set, const std::optional<a11y::Node>& node);

}  // namespace win16::gtk::atkbridge
