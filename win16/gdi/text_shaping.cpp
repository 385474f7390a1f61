// Laying out a text of a realised font: shaped into runs as a single-line
// PangoLayout would, or through the layout itself where the runs would not
// match it; each font keeps the texts it laid out.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gdi/font_engine.h"
#include "gdi/font_faces.h"
#include "kernel/codepage.h"

namespace win16::gdi {
namespace {

constexpr std::size_t kMaxCachedTexts = 512;

// Texts that the shaped runs lay out as a PangoLayout would: no underline or
// strikeout (the layout's renderer draws those from the font's metrics), no
// control characters (tabs, line breaks and the rest have rules of their own
// there), and something to lay out.
bool plainText(std::string_view bytes, const PangoAttrList* attrs) {
  if (attrs || bytes.empty()) return false;
  return std::ranges::none_of(bytes, [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

// The logical top of a shaped run, above the baseline (negative). Every
// glyph of a font shares the font's ascent, so the empty glyph gives it
// without measuring each glyph's outline; a missing glyph's box has a
// height of its own, and then the run is measured glyph by glyph.
int logicalTop(PangoGlyphString* glyphs, PangoFont* font) {
  PangoRectangle logical;
  bool boxes = false;
  for (int i = 0; i < glyphs->num_glyphs; ++i) boxes = boxes || (glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG);
  if (boxes)
    pango_glyph_string_extents(glyphs, font, nullptr, &logical);
  else
    pango_font_get_glyph_extents(font, PANGO_GLYPH_EMPTY, nullptr, &logical);
  return logical.y;
}

// The itemising and shaping that a single-line PangoLayout does, without
// what a layout adds for wrapping, cursors and line spacing: no break
// analysis, and no font metrics (which Pango computes by laying out a
// sample sentence in every font and language).
bool shapeRuns(std::string_view utf8, const PangoFontDescription* desc, BYTE charset, RealFont::Text& t) {
  PangoContext* context = engine().forCharset(charset).itemContext;
  pango_context_set_font_description(context, desc);
  GList* items = pango_itemize(context, utf8.data(), 0, static_cast<int>(utf8.size()), nullptr, nullptr);
  int x = 0;
  int top = 0;  // the highest logical top of the runs, above the baseline (negative)
  for (GList* l = items; l; l = l->next) {
    RealFont::Text::Run run;
    run.item.reset(static_cast<PangoItem*>(l->data));
    run.glyphs.reset(pango_glyph_string_new());
    PangoItem* item = run.item.get();
    pango_shape_with_flags(utf8.data() + item->offset, item->length, utf8.data(), static_cast<int>(utf8.size()),
                           &item->analysis, run.glyphs.get(), PANGO_SHAPE_ROUND_POSITIONS);
    int runTop = logicalTop(run.glyphs.get(), item->analysis.font);
    top = l == items ? runTop : std::min(top, runTop);
    // The run's place on the line goes into its glyphs' offsets (the baseline
    // is added below, once it is known), and its advances make its width.
    int width = 0;
    for (int i = 0; i < run.glyphs->num_glyphs; ++i) {
      run.glyphs->glyphs[i].geometry.x_offset += x;
      width += run.glyphs->glyphs[i].geometry.width;
    }
    x += width;
    t.runs.push_back(std::move(run));
  }
  g_list_free(items);
  if (t.runs.empty()) return false;
  for (RealFont::Text::Run& run : t.runs)
    for (int i = 0; i < run.glyphs->num_glyphs; ++i) run.glyphs->glyphs[i].geometry.y_offset -= top;
  t.width = x;
  t.baseline = -top;
  return true;
}

// The bytes of the UTF-8 sequence that `lead` starts (a stray byte counts
// as one).
std::size_t sequenceLength(unsigned char lead) { return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

}  // namespace

void RealFont::Text::show(cairo_t* cr) const {
  if (layout) {
    pango_cairo_show_layout(cr, layout.get());
    return;
  }
  for (const Run& run : runs) {
    PangoGlyphItem item{run.item.get(), run.glyphs.get(), 0, 0, 0};
    pango_cairo_show_glyph_item(cr, utf8.c_str(), &item);
  }
}

void RealFont::Text::show(cairo_t* cr, const std::string& reading) const {
  // Where each character of the text starts in the reading, by the byte
  // offset of its start in the text (and one past the end); -1 between.
  std::vector<int> at(utf8.size() + 1, -1);
  std::size_t i = 0, j = 0;
  while (i < utf8.size() && j < reading.size()) {
    at[i] = static_cast<int>(j);
    i += sequenceLength(static_cast<unsigned char>(utf8[i]));
    j += sequenceLength(static_cast<unsigned char>(reading[j]));
  }
  at[utf8.size()] = static_cast<int>(reading.size());
  const auto startsCharacter = [&](int offset) {
    return offset >= 0 && static_cast<std::size_t>(offset) <= utf8.size() && at[offset] >= 0;
  };
  bool paired = !layout && i == utf8.size() && j == reading.size();
  for (const Run& run : runs) {
    paired = paired && startsCharacter(run.item->offset) && startsCharacter(run.item->offset + run.item->length);
    for (int g = 0; paired && g < run.glyphs->num_glyphs; ++g)
      paired = startsCharacter(run.item->offset + run.glyphs->log_clusters[g]);
  }
  if (!paired) {
    show(cr);
    return;
  }
  // Each run again, its item and clusters pointing into the reading: the
  // glyphs and their places are the run's own.
  for (const Run& run : runs) {
    const int start = run.item->offset;
    std::unique_ptr<PangoItem, ItemFree> item(pango_item_copy(run.item.get()));
    std::unique_ptr<PangoGlyphString, GlyphStringFree> glyphs(pango_glyph_string_copy(run.glyphs.get()));
    item->offset = at[start];
    item->length = at[start + run.item->length] - at[start];
    for (int g = 0; g < glyphs->num_glyphs; ++g)
      glyphs->log_clusters[g] = at[start + glyphs->log_clusters[g]] - at[start];
    PangoGlyphItem shown{item.get(), glyphs.get(), 0, 0, 0};
    pango_cairo_show_glyph_item(cr, reading.c_str(), &shown);
  }
}

RealFont::Text RealFont::layoutText(std::string_view bytes) const {
  Text t;
  t.layout.reset(pango_layout_new(engine().forCharset(charset).context));
  PangoLayout* layout = t.layout.get();
  pango_layout_set_font_description(layout, desc.get());
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  if (attrs) pango_layout_set_attributes(layout, attrs.get());
  std::string utf8 = cp::toUtf8(bytes, charset);
  pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  t.width = static_cast<int>(std::lround(logical.width / double(PANGO_SCALE) * scaleX));
  t.baseline = pango_layout_get_baseline(layout) / double(PANGO_SCALE);
  return t;
}

const RealFont::Text& RealFont::text(std::string_view bytes) {
  std::string key(bytes);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  if (cache_.size() >= kMaxCachedTexts) cache_.clear();
  Text t;
  if (plainText(bytes, attrs.get())) {
    t.utf8 = cp::toUtf8(bytes, charset);
    if (shapeRuns(t.utf8, desc.get(), charset, t)) {
      t.width = static_cast<int>(std::lround(t.width / double(PANGO_SCALE) * scaleX));
      t.baseline /= double(PANGO_SCALE);
    } else {
      t = layoutText(bytes);
    }
  } else {
    t = layoutText(bytes);
  }
  return cache_.emplace(std::move(key), std::move(t)).first->second;
}

}  // namespace win16::gdi
