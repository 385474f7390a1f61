// The GTK host's bridge from the layer's accessible model to ATK, which
// GTK's AT-SPI bridge carries to screen readers. The client area of each
// top-level window is a drawing area whose accessible object is the layer
// window's node (a dialog, an alert); under it an object per layer window
// with a node, parented as the windows are.
//
// Nothing runs until an assistive technology asks for the nodes under a
// window: then the model is switched on and its events become ATK signals.
#pragma once

#include <gtk/gtk.h>

#include "win16/types.h"

namespace win16::gtk {

// A drawing area for the client area of a top-level window.
GtkWidget* newAccessibleArea(HWND top);
// The host ends: every object of the bridge goes, and the model stops.
void shutDownAccessible();

}  // namespace win16::gtk
