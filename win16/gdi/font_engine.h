// Fonts through Pango and fontconfig: a LOGFONT becomes a realised font with
// the metrics the GDI reports, and a cache of laid-out texts, so that the
// same label measured and drawn again is shaped once.
#pragma once

// The layer's types come before glib's, whose TRUE and FALSE are macros.
#include <pango/pangocairo.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "win16/gdi.h"

namespace win16::gdi {

struct GObjectUnref {
  void operator()(void* p) const { g_object_unref(p); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectUnref>;

struct RealFont {
  RealFont() = default;
  ~RealFont();
  RealFont(const RealFont&) = delete;
  RealFont& operator=(const RealFont&) = delete;

  // One text of this font, laid out on one line.
  struct Text {
    LayoutPtr layout;
    int width = 0;        // device pixels, what GetTextExtent reports
    double baseline = 0;  // the layout's baseline below its top, in pixels
  };
  // The layout of these bytes (code page of the font's charset); cached.
  const Text& text(std::string_view bytes);

  PangoFontDescription* desc = nullptr;
  PangoAttrList* attrs = nullptr;  // underline, strikeout; null when none
  std::string family;              // the face that fontconfig chose
  double scaleX = 1.0;             // horizontal scale that lfWidth asks for
  BYTE charset = ANSI_CHARSET;
  TEXTMETRIC tm{};

 private:
  std::unordered_map<std::string, Text> cache_;
};

// The realised font of a LOGFONT; equal LOGFONTs share one.
std::shared_ptr<RealFont> realize(const LOGFONT& lf);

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

// The face name that fontconfig resolves a LOGFONT face name to, for tests
// and the trace.
std::string resolvedFamily(const char* face);

}  // namespace win16::gdi
