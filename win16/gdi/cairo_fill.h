// A COLORREF on a cairo context: as its source colour, and as a solid
// rectangle (for the code that draws on a surface without a DC).
#pragma once

#include <cairo.h>

#include "win16/types.h"

namespace win16::gdi {

inline void setSource(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
}

inline void fillSolidRect(cairo_t* cr, double x, double y, double w, double h, COLORREF c) {
  setSource(cr, c);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

}  // namespace win16::gdi
