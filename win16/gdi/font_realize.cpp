// Realising a LOGFONT: the font it asks for at its size, with the metrics
// the GDI reports; equal LOGFONTs share one realised font.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

#include "gdi/font_engine.h"
#include "gdi/font_faces.h"
#include "kernel/no_destructor.h"

namespace win16::gdi {
namespace {

constexpr std::size_t kMaxRealFonts = 64;

std::string keyOf(const LOGFONT& lf) {
  LOGFONT k = lf;
  std::size_t n = strnlen(k.lfFaceName, LF_FACESIZE);
  std::memset(k.lfFaceName + n, 0, LF_FACESIZE - n);
  return std::string(reinterpret_cast<const char*>(&k), sizeof k);
}

std::shared_ptr<RealFont> build(const LOGFONT& lf) {
  Engine& e = engine();
  const Engine::Contexts& c = e.forCharset(lf.lfCharSet);
  auto rf = std::make_shared<RealFont>();
  rf->charset = lf.lfCharSet;

  FontDescriptionPtr owned = faceDescription(lf);
  PangoFontDescription* d = owned.get();
  const int weight = weightOf(lf);
  // Negative heights are the character height (the em), positive ones the
  // cell height (ascent + descent); 0 is a default size. With the em known
  // the font is loaded first, and the face's proportions come from it.
  FontPtr font;
  int em = 12;
  if (lf.lfHeight <= 0) {
    if (lf.lfHeight < 0) em = std::clamp(-static_cast<int>(lf.lfHeight), 1, kMaxEm);
    pango_font_description_set_absolute_size(d, em * PANGO_SCALE);
    font.reset(pango_font_map_load_font(e.fontMap, c.context, d));
  }
  const FaceShape& shape = faceShape(d, c, font.get());
  if (lf.lfHeight > 0) {
    em = std::clamp(static_cast<int>(std::lround(lf.lfHeight / shape.cellPerEm)), 1, kMaxEm);
    pango_font_description_set_absolute_size(d, em * PANGO_SCALE);
    // A cell height asked for is a limit: the whole-pixel ascent and
    // descent must not come out taller.
    while (em > 1 && cellHeight(d, c) > lf.lfHeight) {
      --em;
      pango_font_description_set_absolute_size(d, em * PANGO_SCALE);
    }
    font.reset(pango_font_map_load_font(e.fontMap, c.context, d));
  }
  rf->desc = std::move(owned);

  double natural = shape.averagePerEm * em;
  int wantWidth = std::abs(static_cast<int>(lf.lfWidth));
  if (wantWidth > 0 && natural > 0) rf->scaleX = std::clamp(wantWidth / natural, 0.05, 20.0);

  if (lf.lfUnderline || lf.lfStrikeOut) {
    rf->attrs.reset(pango_attr_list_new());
    if (lf.lfUnderline) pango_attr_list_insert(rf->attrs.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (lf.lfStrikeOut) pango_attr_list_insert(rf->attrs.get(), pango_attr_strikethrough_new(TRUE));
  }

  TEXTMETRIC& tm = rf->tm;
  int ascent = static_cast<int>(std::lround(shape.cellPerEm * em * 0.8));
  int descent = 0;
  int height = 0;
  double maxAdvance = 0;
  if (font) {
    const VerticalMetrics m = verticalMetrics(font.get(), c.language);
    ascent = PANGO_PIXELS_CEIL(m.ascent);
    descent = PANGO_PIXELS_CEIL(m.descent);
    height = PANGO_PIXELS(m.height);
    if (PANGO_IS_CAIRO_FONT(font.get())) {
      if (cairo_scaled_font_t* sf = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font.get()))) {
        cairo_font_extents_t fe;
        cairo_scaled_font_extents(sf, &fe);
        maxAdvance = fe.max_x_advance;
      }
    }
    rf->family = familyOf(font.get());
  }
  tm.tmAscent = static_cast<INT16>(ascent);
  tm.tmDescent = static_cast<INT16>(descent);
  tm.tmHeight = static_cast<INT16>(ascent + descent);
  tm.tmInternalLeading = static_cast<INT16>(std::max(0, ascent + descent - em));
  tm.tmExternalLeading = static_cast<INT16>(std::max(0, height - (ascent + descent)));
  // The average width is the one asked for, unless the scale had to be
  // limited; the natural one otherwise.
  long average = std::clamp(std::lround(natural * rf->scaleX), 1L, 32767L);
  tm.tmAveCharWidth = static_cast<INT16>(average);
  tm.tmMaxCharWidth = static_cast<INT16>(std::clamp(std::lround(maxAdvance * rf->scaleX), average, 32767L));
  tm.tmWeight = static_cast<INT16>(weight);
  tm.tmItalic = lf.lfItalic ? 1 : 0;
  tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
  tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
  tm.tmFirstChar = 0x1E;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  bool mono = rf->family.find("Mono") != std::string::npos;
  bool serif = !mono && rf->family.find("Serif") != std::string::npos && rf->family.find("Sans") == std::string::npos;
  // Low bits: variable pitch (set when not fixed), vector, TrueType.
  tm.tmPitchAndFamily = static_cast<BYTE>((mono ? 0x30 : serif ? 0x10 : 0x20) | (mono ? 0 : 0x01) | 0x02 | 0x04);
  tm.tmCharSet = lf.lfCharSet;
  tm.tmOverhang = 0;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  return rf;
}

std::unordered_map<std::string, std::shared_ptr<RealFont>>& realFonts() {
  static NoDestructor<std::unordered_map<std::string, std::shared_ptr<RealFont>>> fonts;
  return *fonts;
}

}  // namespace

// The texts go first (cache_ is the last member), then the attributes and
// the description.
RealFont::~RealFont() = default;

void forgetRealizedFonts() { realFonts().clear(); }

std::shared_ptr<RealFont> realize(const LOGFONT& lf) {
  auto& fonts = realFonts();
  std::string key = keyOf(lf);
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  if (fonts.size() >= kMaxRealFonts) std::erase_if(fonts, [](const auto& kv) { return kv.second.use_count() == 1; });
  auto rf = build(lf);
  fonts.emplace(std::move(key), rf);
  return rf;
}

}  // namespace win16::gdi
