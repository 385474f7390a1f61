// Owning pointers for the objects of cairo, Pango and HarfBuzz that GDI
// keeps: each frees its object the way its library says.
#pragma once

// The layer's types come before glib's, whose TRUE and FALSE are macros.
#include <cairo.h>
#include <hb.h>
#include <pango/pangocairo.h>

#include <memory>

namespace win16::gdi {

struct CairoDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct GObjectUnref {
  void operator()(void* p) const { g_object_unref(p); }
};
struct ItemFree {
  void operator()(PangoItem* i) const { pango_item_free(i); }
};
struct GlyphStringFree {
  void operator()(PangoGlyphString* g) const { pango_glyph_string_free(g); }
};
struct FontDescriptionFree {
  void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};
struct AttrListUnref {
  void operator()(PangoAttrList* a) const { pango_attr_list_unref(a); }
};
struct FontMetricsUnref {
  void operator()(PangoFontMetrics* m) const { pango_font_metrics_unref(m); }
};
struct HbFontUnref {
  void operator()(hb_font_t* f) const { hb_font_destroy(f); }
};
struct HbBufferUnref {
  void operator()(hb_buffer_t* b) const { hb_buffer_destroy(b); }
};

using LayoutPtr = std::unique_ptr<PangoLayout, GObjectUnref>;
using FontPtr = std::unique_ptr<PangoFont, GObjectUnref>;
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, FontDescriptionFree>;
using AttrListPtr = std::unique_ptr<PangoAttrList, AttrListUnref>;
using FontMetricsPtr = std::unique_ptr<PangoFontMetrics, FontMetricsUnref>;

}  // namespace win16::gdi
