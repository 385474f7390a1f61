// Fonts through Pango and fontconfig: a LOGFONT becomes a realised font with
// the metrics the GDI reports, and a cache of laid-out texts, so that the
// same label measured and drawn again is shaped once. The engine's files:
// font_engine.cpp (faces and the engine), font_realize.cpp (a LOGFONT
// realised), text_shaping.cpp (texts shaped and kept); the tests' probes
// of its short cuts are tests/support/font_probes.h.
#pragma once

// The layer's types come before glib's, whose TRUE and FALSE are macros.
#include <pango/pangocairo.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gdi/owned.h"
#include "win16/gdi.h"

namespace win16::gdi {

struct RealFont {
  RealFont() = default;
  ~RealFont();
  RealFont(const RealFont&) = delete;
  RealFont& operator=(const RealFont&) = delete;

  // One text of this font, laid out on one line: as shaped runs, or, for a
  // text with underline, strikeout, control characters or nothing at all,
  // as a PangoLayout. Both give the same widths, baseline and pixels.
  struct Text {
    struct Run {
      std::unique_ptr<PangoItem, ItemFree> item;
      // Each glyph's offsets include the run's place on the line and the
      // baseline, so that every run is drawn from the text's top-left.
      std::unique_ptr<PangoGlyphString, GlyphStringFree> glyphs;
    };
    std::string utf8;  // the runs' items index into it
    std::vector<Run> runs;
    LayoutPtr layout;
    int width = 0;        // device pixels, what GetTextExtent reports
    double baseline = 0;  // the baseline below the top of the line, in pixels

    // Draws the text with the top-left of its line at the current point.
    void show(cairo_t* cr) const;
    // The same glyphs, with `reading` (UTF-8 of as many characters as the
    // text) as the text that they stand for on a surface that keeps text
    // with its glyphs (PDF); where the characters do not pair up, as show().
    void show(cairo_t* cr, const std::string& reading) const;
  };
  // The layout of these bytes (code page of the font's charset); cached.
  const Text& text(std::string_view bytes);
  // For tests only: the same bytes laid out by a PangoLayout whatever they
  // hold, uncached (the test that keeps the shaped runs equal to it).
  Text layoutText(std::string_view bytes) const;

  FontDescriptionPtr desc;
  AttrListPtr attrs;    // underline, strikeout; null when none
  std::string family;   // the face that fontconfig chose
  double scaleX = 1.0;  // horizontal scale that lfWidth asks for
  BYTE charset = ANSI_CHARSET;
  TEXTMETRIC tm{};

 private:
  std::unordered_map<std::string, Text> cache_;
};

// The realised font of a LOGFONT; equal LOGFONTs share one.
std::shared_ptr<RealFont> realize(const LOGFONT& lf);
// Empties the cache of realised fonts (and so of their shaped texts); the
// fonts that objects still hold stay with them.
void forgetRealizedFonts();

}  // namespace win16::gdi
