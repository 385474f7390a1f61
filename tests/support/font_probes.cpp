/*
 * Loads a Pango font for a LOGFONT and reads its measures by two routes: from the face itself, or
 * through Pango's metrics and a measurement at the reference size. Both routes start from
 * faceDescription() and take the context or language from the engine's entry for the charset. No
 * state is kept here between calls; the font map belongs to the shared engine.
 */
#include "support/font_probes.h"

#include <algorithm>
#include <cstring>

#include "gdi/font_engine.h"
#include "gdi/font_faces.h"

namespace support {

using namespace win16::gdi;

namespace {

// The font of a LOGFONT at its size (12 pixels for a positive or zero height).
FontPtr loadSized(const LOGFONT& lf) {
  Engine& e = engine();
  const FontDescriptionPtr d = faceDescription(lf);
  // An absolute size is in device units times PANGO_SCALE: lfHeight -16 gives 16 * PANGO_SCALE,
  // while 0 or 20 gives 12 * PANGO_SCALE.
  pango_font_description_set_absolute_size(d.get(),
                                           std::clamp(lf.lfHeight < 0 ? -lf.lfHeight : 12, 1, kMaxEm) * PANGO_SCALE);
  return FontPtr(pango_font_map_load_font(e.fontMap, e.forCharset(lf.lfCharSet).context, d.get()));
}

}  // namespace

std::optional<FontVerticals> faceVerticals(const LOGFONT& lf) {
  std::optional<FontVerticals> result;
  if (const FontPtr font = loadSized(lf)) {
    if (auto v = faceMetrics(font.get(), pango_font_get_hb_font(font.get())))
      result = FontVerticals{v->ascent, v->descent, v->height};
  }
  return result;
}

FontVerticals pangoVerticals(const LOGFONT& lf) {
  FontVerticals result;
  // When no font loads the zeros stay, where faceVerticals() gives nothing.
  if (const FontPtr font = loadSized(lf)) {
    const FontMetricsPtr m(pango_font_get_metrics(font.get(), engine().forCharset(lf.lfCharSet).language));
    result = {pango_font_metrics_get_ascent(m.get()), pango_font_metrics_get_descent(m.get()),
              pango_font_metrics_get_height(m.get())};
  }
  return result;
}

std::optional<FaceProportions> derivedProportions(const LOGFONT& lf) {
  std::optional<FaceProportions> result;
  if (const FontPtr font = loadSized(lf)) {
    if (auto shape = shapeFromFace(font.get(), engine().forCharset(lf.lfCharSet).language))
      result = FaceProportions{shape->cellPerEm, shape->averagePerEm};
  }
  return result;
}

FaceProportions measuredProportions(const LOGFONT& lf) {
  const FontDescriptionPtr d = faceDescription(lf);
  // kReferenceEm replaces any size from lfHeight.
  pango_font_description_set_absolute_size(d.get(), kReferenceEm * PANGO_SCALE);
  FaceShape shape = measureAtReference(d.get(), engine().forCharset(lf.lfCharSet));
  return {shape.cellPerEm, shape.averagePerEm};
}

std::string resolvedFamily(const char* face) {
  LOGFONT lf{};
  lf.lfHeight = -12;
  // A null face becomes an empty name, and a long one is cut so that the zeroed last byte still
  // ends it.
  std::strncpy(lf.lfFaceName, face ? face : "", LF_FACESIZE - 1);
  return realize(lf)->family;
}

}  // namespace support
