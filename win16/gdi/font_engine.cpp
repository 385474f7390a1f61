// The font engine: one Pango font map over the layer's fontconfig
// configuration, the faces a 16-bit program names, and the proportions and
// metrics of a face.
#include <fontconfig/fontconfig.h>
#include <hb.h>
#include <pango/pangofc-font.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

#include "gdi/font_faces.h"
#include "kernel/codepage.h"
#include "kernel/no_destructor.h"

namespace win16::gdi {
namespace {

// The faces a 16-bit program asks for, and the metric-compatible free fonts
// they are drawn with whatever the machine's own configuration says.
struct FaceAlias {
  const char* face;
  const char* family;
};
constexpr FaceAlias kFaceAliases[] = {
    {"Arial", "Liberation Sans"},         {"Helvetica", "Liberation Sans"}, {"Helv", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"}, {"System", "Liberation Sans"},    {"Times New Roman", "Liberation Serif"},
    {"Tms Rmn", "Liberation Serif"},      {"MS Serif", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},       {"Fixedsys", "Liberation Mono"},  {"Terminal", "Liberation Mono"},
};

// The same table as fontconfig rules, strong aliases that put the free font
// first, for every other lookup of these names.
std::string aliasRules() {
  std::string xml = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
)";
  for (const FaceAlias& a : kFaceAliases) {
    xml += "  <alias binding=\"strong\"><family>";
    xml += a.face;
    xml += "</family><prefer><family>";
    xml += a.family;
    xml += "</family></prefer></alias>\n";
  }
  xml += "</fontconfig>\n";
  return xml;
}

// Family names compare as fontconfig compares them: without case or blanks.
bool sameFamily(std::string_view a, std::string_view b) {
  auto next = [](std::string_view s, std::size_t& i) {
    while (i < s.size() && s[i] == ' ') ++i;
    return i < s.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(s[i++]))) : '\0';
  };
  std::size_t i = 0, j = 0;
  for (;;) {
    char x = next(a, i), y = next(b, j);
    if (x != y) return false;
    if (x == '\0') return true;
  }
}

constexpr const char* kDefaultFace = "Liberation Sans";

// The average character width the classic way: the letters a..z and the
// space weighted by their frequency in English text (weights per thousand).
constexpr std::pair<char, int> kAverageWeights[] = {
    {'a', 64}, {'b', 14}, {'c', 27}, {'d', 35}, {'e', 100}, {'f', 20}, {'g', 14}, {'h', 42}, {'i', 63},
    {'j', 3},  {'k', 6},  {'l', 35}, {'m', 20}, {'n', 56},  {'o', 56}, {'p', 17}, {'q', 4},  {'r', 49},
    {'s', 56}, {'t', 71}, {'u', 31}, {'v', 10}, {'w', 18},  {'x', 3},  {'y', 18}, {'z', 2},  {' ', 166}};

}  // namespace

Engine::Engine() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config) {
    const std::string rules = aliasRules();
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rules.c_str()), FcTrue);
  }
  // The process's default configuration too: Pango initialises fontconfig
  // in a thread of its own, and would otherwise read every configuration
  // file and font cache a second time.
  if (config) FcConfigSetCurrent(config);
  fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  if (!fontMap) fontMap = pango_cairo_font_map_new();
  if (config && PANGO_IS_FC_FONT_MAP(fontMap)) pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap), config);
  if (config) FcConfigDestroy(config);  // the font map holds its own reference
}

const Engine::Contexts& Engine::forCharset(BYTE charset) {
  PangoLanguage* language = pango_language_from_string(cp::languageOf(charset));
  auto [it, made] = contexts_.try_emplace(language);
  Contexts& c = it->second;
  if (!made) return c;
  c.language = language;
  c.context = pango_font_map_create_context(fontMap);
  cairo_font_options_t* options = cairo_font_options_create();
  // Whole-pixel advances, as the GDI's are, so that extents and glyph
  // positions agree.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(c.context, options);
  cairo_font_options_destroy(options);
  pango_context_set_language(c.context, language);
  pango_context_set_round_glyph_positions(c.context, TRUE);
  // A second context alike, whose font description is set to the font of
  // each text that is itemised with it; the layouts' context stays as it is.
  c.itemContext = pango_font_map_create_context(fontMap);
  pango_cairo_context_set_font_options(c.itemContext, pango_cairo_context_get_font_options(c.context));
  pango_context_set_language(c.itemContext, language);
  pango_context_set_round_glyph_positions(c.itemContext, TRUE);
  return c;
}

Engine& engine() {
  static NoDestructor<Engine> e;  // lives as long as the process
  return *e;
}

std::string familyOf(PangoFont* font) {
  std::string name;
  if (!font) return name;
  const FontDescriptionPtr d(pango_font_describe(font));
  if (const char* f = pango_font_description_get_family(d.get())) name = f;
  return name;
}

// The figures that pango_font_get_metrics() gives a plain fontconfig font:
// its face's extents (from `hb`, a HarfBuzz font of that face at the size
// wanted), in whole pixels, rounded up, when the font's metrics are hinted.
// They are read here without what Pango computes alongside: approximate
// widths, for which it lays out a sample sentence in the font, once for
// every language. Nothing for a font that Pango measures otherwise (one
// with a transform, or not a fontconfig and cairo font).
std::optional<VerticalMetrics> faceMetrics(PangoFont* font, hb_font_t* hb) {
  if (!hb || !PANGO_IS_FC_FONT(font) || !PANGO_IS_CAIRO_FONT(font)) return std::nullopt;
  FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(font));
  FcMatrix* matrix = nullptr;
  if (!pattern || FcPatternGetMatrix(pattern, FC_MATRIX, 0, &matrix) == FcResultMatch) return std::nullopt;
  cairo_scaled_font_t* sf = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
  if (!sf) return std::nullopt;
  cairo_matrix_t ctm;
  cairo_scaled_font_get_ctm(sf, &ctm);
  if (ctm.xx != 1 || ctm.yx != 0 || ctm.xy != 0 || ctm.yy != 1) return std::nullopt;
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_scaled_font_get_font_options(sf, options);
  const bool hinted = cairo_font_options_get_hint_metrics(options) != CAIRO_HINT_METRICS_OFF;
  cairo_font_options_destroy(options);

  hb_font_extents_t extents{};
  hb_font_get_extents_for_direction(hb, HB_DIRECTION_LTR, &extents);
  VerticalMetrics v;
  v.ascent = extents.ascender;
  v.descent = -extents.descender;
  v.height = extents.ascender - extents.descender + extents.line_gap;
  if (hinted) {
    v.ascent = PANGO_PIXELS_CEIL(v.ascent) * PANGO_SCALE;
    v.descent = PANGO_PIXELS_CEIL(v.descent) * PANGO_SCALE;
    v.height = PANGO_PIXELS_CEIL(v.height) * PANGO_SCALE;
  }
  return v;
}

// The same figures for any font: read from the face where they can be,
// from Pango otherwise.
VerticalMetrics verticalMetrics(PangoFont* font, PangoLanguage* language) {
  if (auto v = faceMetrics(font, pango_font_get_hb_font(font))) return *v;
  const FontMetricsPtr m(pango_font_get_metrics(font, language));
  return VerticalMetrics{pango_font_metrics_get_ascent(m.get()), pango_font_metrics_get_descent(m.get()),
                         pango_font_metrics_get_height(m.get())};
}

// The proportions measured the plain way: the face loaded at the reference
// size, its metrics, and each letter laid out alone.
FaceShape measureAtReference(const PangoFontDescription* reference, const Engine::Contexts& c) {
  Engine& e = engine();
  FaceShape shape;
  if (const FontPtr font{pango_font_map_load_font(e.fontMap, c.context, reference)}) {
    const FontMetricsPtr m(pango_font_get_metrics(font.get(), c.language));
    double cell =
        (pango_font_metrics_get_ascent(m.get()) + pango_font_metrics_get_descent(m.get())) / double(PANGO_SCALE);
    if (cell > 0) shape.cellPerEm = cell / kReferenceEm;
    shape.family = familyOf(font.get());
  }
  const LayoutPtr owned(pango_layout_new(c.context));
  PangoLayout* layout = owned.get();
  pango_layout_set_font_description(layout, reference);
  double sum = 0;
  for (auto [ch, weight] : kAverageWeights) {
    pango_layout_set_text(layout, &ch, 1);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    sum += weight * (logical.width / double(PANGO_SCALE));
  }
  if (sum > 0) shape.averagePerEm = sum / 1000.0 / kReferenceEm;
  return shape;
}

// The same proportions read from the face of a font already loaded at some
// size: a HarfBuzz font over that face at the reference size gives the
// figures that the reference font would (its extents, and each letter
// shaped alone with the script and language that Pango gives it, rounded to
// whole pixels as hinted positions are). Loading the reference size through
// Pango would match, sort and prepare two more font sets for every face.
// Nothing when the font is transformed or scaled, or lacks a letter: the
// plain way handles those.
std::optional<FaceShape> shapeFromFace(PangoFont* font, PangoLanguage* textLanguage) {
  if (!PANGO_IS_FC_FONT(font)) return std::nullopt;
  FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(font));
  FcMatrix* matrix = nullptr;
  double pixels = 0;
  if (!pattern || FcPatternGetMatrix(pattern, FC_MATRIX, 0, &matrix) == FcResultMatch ||
      FcPatternGetDouble(pattern, FC_PIXEL_SIZE, 0, &pixels) != FcResultMatch || pixels <= 0)
    return std::nullopt;
  hb_font_t* sized = pango_font_get_hb_font(font);
  int scaleX = 0, scaleY = 0;
  if (!sized) return std::nullopt;
  hb_font_get_scale(sized, &scaleX, &scaleY);
  if (scaleX != scaleY || scaleX != static_cast<int>(pixels * PANGO_SCALE)) return std::nullopt;

  std::unique_ptr<hb_font_t, HbFontUnref> reference(hb_font_create(hb_font_get_face(sized)));
  hb_font_t* ref = reference.get();
  hb_font_set_scale(ref, kReferenceEm * PANGO_SCALE, kReferenceEm * PANGO_SCALE);
  hb_font_set_ptem(ref, static_cast<float>(hb_font_get_ptem(sized) * kReferenceEm / pixels));
  hb_font_set_synthetic_slant(ref, hb_font_get_synthetic_slant(sized));
  unsigned int axes = 0;
  if (const float* coords = hb_font_get_var_coords_design(sized, &axes); coords && axes > 0)
    hb_font_set_var_coords_design(ref, coords, axes);

  FaceShape shape;
  const std::optional<VerticalMetrics> metrics = faceMetrics(font, ref);
  if (!metrics) return std::nullopt;
  double cell = (metrics->ascent + metrics->descent) / double(PANGO_SCALE);
  if (cell > 0) shape.cellPerEm = cell / kReferenceEm;
  shape.family = familyOf(font);

  hb_feature_t features[32];
  guint featureCount = 0;
  pango_font_get_features(font, features, G_N_ELEMENTS(features), &featureCount);
  PangoLanguage* context = textLanguage;
  std::unique_ptr<hb_buffer_t, HbBufferUnref> buffer(hb_buffer_create());
  double sum = 0;
  for (auto [ch, weight] : kAverageWeights) {
    hb_codepoint_t glyph = 0;
    if (!hb_font_get_nominal_glyph(ref, static_cast<hb_codepoint_t>(ch), &glyph)) return std::nullopt;
    // The script and language of a run holding just this character.
    const auto script = static_cast<PangoScript>(g_unichar_get_script(static_cast<gunichar>(ch)));
    PangoLanguage* language = context;
    if (!pango_language_includes_script(context, script)) {
      language = pango_script_get_sample_language(script);
      if (!language) language = pango_language_from_string("xx");
    }
    hb_buffer_t* b = buffer.get();
    hb_buffer_reset(b);
    hb_buffer_set_direction(b, HB_DIRECTION_LTR);
    hb_buffer_set_script(b,
                         static_cast<hb_script_t>(g_unicode_script_to_iso15924(static_cast<GUnicodeScript>(script))));
    hb_buffer_set_language(b, hb_language_from_string(pango_language_to_string(language), -1));
    hb_buffer_set_cluster_level(b, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
    hb_buffer_set_flags(b, static_cast<hb_buffer_flags_t>(HB_BUFFER_FLAG_BOT | HB_BUFFER_FLAG_EOT));
    hb_buffer_add_utf8(b, &ch, 1, 0, 1);
    hb_shape(ref, b, features, featureCount);
    unsigned int count = 0;
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(b, &count);
    int width = 0;
    for (unsigned int i = 0; i < count; ++i) width += PANGO_UNITS_ROUND(positions[i].x_advance);
    sum += weight * (width / double(PANGO_SCALE));
  }
  if (sum > 0) shape.averagePerEm = sum / 1000.0 / kReferenceEm;
  return shape;
}

// The proportions of the face of `base` (whose size does not matter), once
// per face; from `sized`, a font of that face already loaded, when it can be.
const FaceShape& faceShape(const PangoFontDescription* base, const Engine::Contexts& c, PangoFont* sized) {
  static NoDestructor<std::map<std::string, FaceShape>> shapes;
  const FontDescriptionPtr owned(pango_font_description_copy(base));
  PangoFontDescription* d = owned.get();
  pango_font_description_set_absolute_size(d, kReferenceEm * PANGO_SCALE);
  char* keyText = pango_font_description_to_string(d);
  std::string key = keyText;
  g_free(keyText);
  key += '|';
  key += pango_language_to_string(c.language);
  auto it = shapes->find(key);
  if (it == shapes->end()) {
    std::optional<FaceShape> shape;
    if (sized) shape = shapeFromFace(sized, c.language);
    if (!shape) shape = measureAtReference(d, c);
    it = shapes->emplace(key, *shape).first;
  }
  return it->second;
}

// Ascent plus descent in whole pixels, as the metrics below round them.
int cellHeight(const PangoFontDescription* d, const Engine::Contexts& c) {
  const FontPtr font(pango_font_map_load_font(engine().fontMap, c.context, d));
  if (!font) return 0;
  const VerticalMetrics m = verticalMetrics(font.get(), c.language);
  return PANGO_PIXELS_CEIL(m.ascent) + PANGO_PIXELS_CEIL(m.descent);
}

std::string faceOf(const LOGFONT& lf) {
  std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  // An aliased face is named by the family it stands for: fontconfig would
  // put that family first anyway, and the code pages' characters are all in
  // it, so the font and its glyphs are the same. Pango measures a font under
  // its own family name, and finds the font set it already has instead of
  // matching and sorting the fonts again for every size.
  for (const FaceAlias& a : kFaceAliases)
    if (sameFamily(face, a.face)) return a.family;
  // Face names are bytes of the font's code page; fontconfig wants UTF-8.
  if (!face.empty()) return cp::toUtf8(face, lf.lfCharSet);
  switch (lf.lfPitchAndFamily & 0xF0) {
    case 0x10:
      return "Liberation Serif";  // FF_ROMAN
    case 0x30:
      return "Liberation Mono";  // FF_MODERN
    default:
      return kDefaultFace;
  }
}

int weightOf(const LOGFONT& lf) { return lf.lfWeight <= 0 ? FW_NORMAL : std::clamp<int>(lf.lfWeight, 100, 1000); }

// The face, weight and slant of a LOGFONT, without a size.
FontDescriptionPtr faceDescription(const LOGFONT& lf) {
  FontDescriptionPtr owned(pango_font_description_new());
  PangoFontDescription* d = owned.get();
  std::string face = faceOf(lf);
  pango_font_description_set_family(d, face.c_str());
  pango_font_description_set_weight(d, static_cast<PangoWeight>(weightOf(lf)));
  pango_font_description_set_style(d, lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return owned;
}

}  // namespace win16::gdi
