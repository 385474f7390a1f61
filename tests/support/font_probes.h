// What GDI's font engine works out by its short cuts, next to what Pango
// computes the long way, so that a test keeps the two equal.
#pragma once

#include <optional>
#include <string>

#include "win16/gdi.h"

namespace support {

// A face's proportions, its cell height and average width per em, as the
// engine derives them from the face of a font loaded at the LOGFONT's size,
// and as measured by laying out each letter at the reference size. The two
// agree; the derivation declines (nothing) for the faces it leaves to the
// measurement. For the test that keeps them in step.
struct FaceProportions {
  double cellPerEm = 0;
  double averagePerEm = 0;
};
std::optional<FaceProportions> derivedProportions(const LOGFONT& lf);
FaceProportions measuredProportions(const LOGFONT& lf);

// A font's ascent, descent and line height in Pango units, as the engine
// reads them from the face of the LOGFONT's font, and as
// pango_font_get_metrics() computes them. The two agree; the engine declines
// (nothing) for the fonts it leaves to Pango. For the same test.
struct FontVerticals {
  int ascent = 0;
  int descent = 0;
  int height = 0;
};
std::optional<FontVerticals> faceVerticals(const LOGFONT& lf);
FontVerticals pangoVerticals(const LOGFONT& lf);

// The face name that fontconfig resolves a LOGFONT face name to.
std::string resolvedFamily(const char* face);

}  // namespace support
