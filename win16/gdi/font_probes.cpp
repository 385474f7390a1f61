// The probes that only the tests use (font_probes.h).
#include "gdi/font_probes.h"

#include <algorithm>
#include <cstring>

#include "gdi/font_engine.h"
#include "gdi/font_faces.h"

namespace win16::gdi {

namespace {

// The font of a LOGFONT at its size (12 pixels for a positive or zero height).
PangoFont* loadSized(const LOGFONT& lf) {
  Engine& e = engine();
  PangoFontDescription* d = faceDescription(lf);
  // A negative height is the em itself, so -16 becomes 16 * PANGO_SCALE, while -5000 is held to
  // kMaxEm, 3000.
  pango_font_description_set_absolute_size(d, std::clamp(lf.lfHeight < 0 ? -lf.lfHeight : 12, 1, kMaxEm) * PANGO_SCALE);
  PangoFont* font = pango_font_map_load_font(e.fontMap, e.context, d);
  pango_font_description_free(d);
  return font;
}

}  // namespace

// Empty both when no font loads and when faceMetrics declines the face; otherwise the values are
// in Pango units, not yet rounded to pixels.
std::optional<FontVerticals> faceVerticals(const LOGFONT& lf) {
  std::optional<FontVerticals> result;
  if (PangoFont* font = loadSized(lf)) {
    if (auto v = faceMetrics(font, pango_font_get_hb_font(font)))
      result = FontVerticals{v->ascent, v->descent, v->height};
    g_object_unref(font);
  }
  return result;
}

// Asks Pango about a font loaded at the same size as in faceVerticals, so the two results compare
// directly.
FontVerticals pangoVerticals(const LOGFONT& lf) {
  FontVerticals result;
  if (PangoFont* font = loadSized(lf)) {
    PangoFontMetrics* m = pango_font_get_metrics(font, engine().language);
    result = {pango_font_metrics_get_ascent(m), pango_font_metrics_get_descent(m), pango_font_metrics_get_height(m)};
    // The numbers are copied out above, before the metrics and then the font are released.
    pango_font_metrics_unref(m);
    g_object_unref(font);
  }
  return result;
}

std::optional<FaceProportions> derivedProportions(const LOGFONT& lf) {
  std::optional<FaceProportions> result;
  if (PangoFont* font = loadSized(lf)) {
    if (auto shape = shapeFromFace(font)) result = FaceProportions{shape->cellPerEm, shape->averagePerEm};
    g_object_unref(font);
  }
  return result;
}

FaceProportions measuredProportions(const LOGFONT& lf) {
  PangoFontDescription* d = faceDescription(lf);
  // The LOGFONT's own height plays no part here: proportions are ratios to the em, measured at the
  // reference size.
  pango_font_description_set_absolute_size(d, kReferenceEm * PANGO_SCALE);
  FaceShape shape = measureAtReference(d);
  pango_font_description_free(d);
  return {shape.cellPerEm, shape.averagePerEm};
}

std::string resolvedFamily(const char* face) {
  LOGFONT lf{};
  // Being negative, this is an em height, so realize loads the font without fitting it to a cell
  // height.
  lf.lfHeight = -12;
  // The zeroed LOGFONT keeps its last byte as terminator, so a longer name is cut; a null face
  // becomes an empty name.
  std::strncpy(lf.lfFaceName, face ? face : "", LF_FACESIZE - 1);
  return realize(lf)->family;
}

}  // namespace win16::gdi
