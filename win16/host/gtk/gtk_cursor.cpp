/*
 * Turns a window cursor description into a new GdkCursor that the caller owns: a custom shape is
 * built from its own image and hot spot, any other is looked up in the cursor theme by its CSS
 * name.
 */
#include "host/gtk/gtk_parts.h"

namespace win16::gtk {

GdkCursor* makeCursor(GdkDisplay* display, const user::CursorImage& cursor) {
  using Shape = user::CursorImage::Shape;
  if (cursor.shape == Shape::Custom) {
    if (cursor.image) return gdk_cursor_new_from_surface(display, cursor.image, cursor.hotX, cursor.hotY);
    return gdk_cursor_new_from_name(display, "default");
  }
  // Stays in force for a shape value that no case below matches.
  const char* name = "default";
  switch (cursor.shape) {
    case Shape::Arrow:
      name = "default";
      break;
    case Shape::IBeam:
      name = "text";
      break;
    case Shape::Wait:
      name = "wait";
      break;
    case Shape::Cross:
      name = "crosshair";
      break;
    case Shape::UpArrow:
      // The CSS names have no plain up arrow; the north resize cursor is the nearest.
      name = "n-resize";
      break;
    case Shape::Size:
      name = "move";
      break;
    case Shape::SizeNWSE:
      name = "nwse-resize";
      break;
    case Shape::SizeNESW:
      name = "nesw-resize";
      break;
    case Shape::SizeWE:
      name = "ew-resize";
      break;
    case Shape::SizeNS:
      name = "ns-resize";
      break;
    case Shape::Hand:
      name = "pointer";
      break;
    // Not reached, since custom shapes returned above.
    case Shape::Custom:
      break;
  }
  GdkCursor* c = gdk_cursor_new_from_name(display, name);
  // A theme without that name: the plain arrow.
  return c ? c : gdk_cursor_new_for_display(display, GDK_LEFT_PTR);
}

}  // namespace win16::gtk
