// The font engine's own pieces, shared by its files: the Pango font map and
// contexts, the faces that a LOGFONT names, and a face's proportions and
// metrics (font_engine.cpp). Realising a LOGFONT is font_realize.cpp;
// shaping a text and the cache of texts, text_shaping.cpp.
#pragma once

// The layer's types come before glib's, whose TRUE and FALSE are macros.
#include <hb.h>
#include <pango/pangocairo.h>

#include <map>
#include <optional>
#include <string>

#include "gdi/owned.h"
#include "win16/gdi.h"

namespace win16::gdi {

inline constexpr int kReferenceEm = 2048;  // size at which a face's proportions are measured
inline constexpr int kMaxEm = 3000;

struct Engine {
  PangoFontMap* fontMap = nullptr;

  // The contexts of the texts of one language (that of a font's charset):
  // one for layouts and loading fonts, and one whose font description is
  // set to the font of each text that is itemised with it.
  struct Contexts {
    PangoLanguage* language = nullptr;
    PangoContext* context = nullptr;
    PangoContext* itemContext = nullptr;
  };
  const Contexts& forCharset(BYTE charset);

  Engine();

 private:
  std::map<PangoLanguage*, Contexts> contexts_;  // made on first use
};
Engine& engine();

// The family a LOGFONT's face name stands for, its weight, and the three as
// a font description without a size.
std::string faceOf(const LOGFONT& lf);
int weightOf(const LOGFONT& lf);
FontDescriptionPtr faceDescription(const LOGFONT& lf);
// The family of a loaded font.
std::string familyOf(PangoFont* font);

// A font's ascent, descent and line height in Pango units.
struct VerticalMetrics {
  int ascent = 0;
  int descent = 0;
  int height = 0;
};

// Read from the face (through `hb`) where Pango would read it there too;
// nothing otherwise.
std::optional<VerticalMetrics> faceMetrics(PangoFont* font, hb_font_t* hb);
// From the face where it can be, from Pango otherwise.
VerticalMetrics verticalMetrics(PangoFont* font, PangoLanguage* language);

// Proportions of one face, independent of size.
struct FaceShape {
  double cellPerEm = 1.0;     // (ascent + descent) / em
  double averagePerEm = 0.5;  // weighted average width of a..z and space / em
  std::string family;
};

// Measured the plain way, at the reference size.
FaceShape measureAtReference(const PangoFontDescription* reference, const Engine::Contexts& c);
// Read from the face of a font loaded at some size; nothing where the plain
// way must measure.
std::optional<FaceShape> shapeFromFace(PangoFont* font, PangoLanguage* language);
// Once per face; from `sized`, a font of that face already loaded, when it can be.
const FaceShape& faceShape(const PangoFontDescription* base, const Engine::Contexts& c, PangoFont* sized = nullptr);
// Ascent plus descent in whole pixels, as the metrics round them.
int cellHeight(const PangoFontDescription* d, const Engine::Contexts& c);

}  // namespace win16::gdi
