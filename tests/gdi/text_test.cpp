#include <cairo-pdf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gdi/font_engine.h"
#include "gdi/print_job.h"
#include "gdi/screen_fonts.h"
#include "gdi/surface_dc.h"
#include "support/font_probes.h"
#include "support/pdf_tools.h"
#include "support/raster_fixture.h"
#include "support/temp_dir.h"

using namespace gdi_test;

namespace {

// Selects a font for a test and deletes it after.
class WithFont {
 public:
  WithFont(HDC hdc, const LOGFONT& lf) : hdc_(hdc), font_(CreateFontIndirect(&lf)) { old_ = SelectObject(hdc, font_); }
  ~WithFont() {
    SelectObject(hdc_, old_);
    DeleteObject(font_);
  }

 private:
  HDC hdc_;
  HFONT font_;
  HGDIOBJ old_;
};

// "декабрь" in code page 1251.
constexpr char kDecember[] = "\xE4\xE5\xEA\xE0\xE1\xF0\xFC";

}  // namespace

TEST(GdiFonts, PinnedMetricsOfTheChartFont) {
  // Arial, character height 12, average width 6, Cyrillic: the chart's
  // labels at a 640-pixel width. A change of font files or of the LOGFONT
  // mapping shows here first.
  RasterDC dc(100, 30);
  WithFont f(dc, arialFont(-12, 6));
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  EXPECT_EQ(tm.tmHeight, 14);
  EXPECT_EQ(tm.tmAscent, 11);
  EXPECT_EQ(tm.tmDescent, 3);
  EXPECT_EQ(tm.tmInternalLeading, 2);
  EXPECT_EQ(tm.tmAveCharWidth, 6);
  EXPECT_EQ(tm.tmCharSet, RUSSIAN_CHARSET);
  DWORD ext = GetTextExtent(dc, kDecember, 7);
  EXPECT_EQ(LOWORD(ext), 53);
  EXPECT_EQ(HIWORD(ext), 14);
  EXPECT_EQ(LOWORD(GetTextExtent(dc, "M", 1)), 11);
}

TEST(GdiFonts, HeightsAndWidthsFollowTheLogfont) {
  RasterDC dc(10, 10);
  TEXTMETRIC natural, wide, cell;
  {
    WithFont f(dc, arialFont(-12, 0));
    GetTextMetrics(dc, &natural);
  }
  {
    WithFont f(dc, arialFont(-12, 12));
    GetTextMetrics(dc, &wide);
    // A doubled average width stretches the text about twice as wide.
    DWORD e = GetTextExtent(dc, "abcdefgh", 8);
    WithFont g(dc, arialFont(-12, 6));
    double ratio = double(LOWORD(e)) / LOWORD(GetTextExtent(dc, "abcdefgh", 8));
    EXPECT_NEAR(ratio, 2.0, 0.1);
  }
  {
    WithFont f(dc, arialFont(20, 0));  // a cell height
    GetTextMetrics(dc, &cell);
  }
  EXPECT_EQ(natural.tmAveCharWidth, 5);  // Arial's own average at 12 pixels
  EXPECT_EQ(wide.tmAveCharWidth, 12);
  EXPECT_EQ(wide.tmHeight, natural.tmHeight);  // the width leaves the height alone
  EXPECT_LE(cell.tmHeight, 20);
  EXPECT_GE(cell.tmHeight, 18);
  // The default height is a readable size, not nothing.
  TEXTMETRIC deflt;
  {
    WithFont f(dc, arialFont(0, 0));
    GetTextMetrics(dc, &deflt);
  }
  EXPECT_EQ(deflt.tmHeight, natural.tmHeight);
}

TEST(GdiFonts, WindowsFacesResolveToMetricCompatibleOnes) {
  for (const char* face : {"Arial", "MS Sans Serif", "Helv", "System"})
    EXPECT_EQ(support::resolvedFamily(face), "Liberation Sans") << face;
  EXPECT_EQ(support::resolvedFamily("Times New Roman"), "Liberation Serif");
  EXPECT_EQ(support::resolvedFamily("Courier New"), "Liberation Mono");
}

TEST(GdiTextOut, AlignmentPlacesTheCellAroundTheReferencePoint) {
  struct Case {
    UINT align;
    int cellLeft;  // relative to x = 50, with the text's width w
    int cellTop;   // relative to y = 30, with ascent a and height h
    const char* what;
  };
  RasterDC probe(10, 10);
  WithFont pf(probe, arialFont(-12, 0));
  TEXTMETRIC tm;
  GetTextMetrics(probe, &tm);
  int w = LOWORD(GetTextExtent(probe, "HH", 2));
  const Case cases[] = {
      {TA_LEFT | TA_TOP, 0, 0, "left top"},
      {TA_CENTER | TA_TOP, -w / 2, 0, "center top"},
      {TA_RIGHT | TA_TOP, -w, 0, "right top"},
      {TA_LEFT | TA_BASELINE, 0, -tm.tmAscent, "left baseline"},
      {TA_LEFT | TA_BOTTOM, 0, -tm.tmHeight, "left bottom"},
      {TA_RIGHT | TA_BOTTOM, -w, -tm.tmHeight, "right bottom"},
  };
  for (const Case& c : cases) {
    RasterDC dc(100, 60);
    WithFont f(dc, arialFont(-12, 0));
    SetTextAlign(dc, c.align);
    SetBkColor(dc, kBlue);  // OPAQUE paints exactly the text's cell
    ASSERT_TRUE(TextOut(dc, 50, 30, "HH", 2));
    RECT ink = dc.inkBox();
    EXPECT_EQ(ink.left, 50 + c.cellLeft) << c.what;
    EXPECT_EQ(ink.right, 50 + c.cellLeft + w) << c.what;
    EXPECT_EQ(ink.top, 30 + c.cellTop) << c.what;
    EXPECT_EQ(ink.bottom, 30 + c.cellTop + tm.tmHeight) << c.what;
    // "H" stands on the baseline: the glyphs end at cell top + ascent.
    int lastGlyphRow = -1;
    for (int y = 0; y < 60; ++y)
      for (int x = ink.left; x < ink.right; ++x)
        if (dc.at(x, y) != kBlue && dc.at(x, y) != kWhite) lastGlyphRow = y;
    EXPECT_EQ(lastGlyphRow, 30 + c.cellTop + tm.tmAscent - 1) << c.what;
  }
}

TEST(GdiTextOut, TransparentModeLeavesTheBackground) {
  RasterDC dc(60, 30);
  WithFont f(dc, arialFont(-12, 0));
  SetBkColor(dc, kBlue);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kRed);
  TextOut(dc, 5, 5, "HH", 2);
  EXPECT_EQ(dc.count(kBlue), 0);
  EXPECT_GT(dc.count(kRed), 10);  // the stems are solid text colour
}

TEST(GdiTextOut, UpdateCpStartsAtThePositionAndAdvancesIt) {
  RasterDC dc(200, 40);
  WithFont f(dc, arialFont(-12, 0));
  SetTextAlign(dc, TA_LEFT | TA_TOP | TA_UPDATECP);
  SetBkColor(dc, kBlue);
  int w1 = LOWORD(GetTextExtent(dc, "Ab", 2));
  int w2 = LOWORD(GetTextExtent(dc, "cde", 3));
  MoveTo(dc, 10, 8);
  TextOut(dc, 150, 30, "Ab", 2);  // x and y are not used
  EXPECT_EQ(MoveTo(dc, 10 + w1, 8), MAKELONG(10 + w1, 8));
  TextOut(dc, 0, 0, "cde", 3);
  EXPECT_EQ(MoveTo(dc, 0, 0), MAKELONG(10 + w1 + w2, 8));
  RECT ink = dc.inkBox();
  EXPECT_EQ(ink.left, 10);
  EXPECT_EQ(ink.top, 8);
  EXPECT_EQ(ink.right, 10 + w1 + w2);  // one run of cells, no gap, no overlap
  // Right alignment moves the position back by the width.
  SetTextAlign(dc, TA_RIGHT | TA_UPDATECP);
  MoveTo(dc, 100, 20);
  TextOut(dc, 0, 0, "Ab", 2);
  EXPECT_EQ(MoveTo(dc, 0, 0), MAKELONG(100 - w1, 20));
}

TEST(GdiTextOut, GlyphsStayWithinTheMeasuredExtent) {
  for (INT16 width : {INT16(0), INT16(6), INT16(9)}) {
    RasterDC dc(400, 30);
    WithFont f(dc, arialFont(-12, width));
    SetBkMode(dc, TRANSPARENT);
    const char* text = "MMMMMMMMMMMMMMMMMMMM";
    int w = LOWORD(GetTextExtent(dc, text, 20));
    TextOut(dc, 10, 5, text, 20);
    RECT ink = dc.inkBox();
    EXPECT_GE(ink.left, 10) << width;
    EXPECT_LE(ink.left, 12) << width;
    EXPECT_LE(ink.right, 10 + w + 1) << width;
    EXPECT_GE(ink.right, 10 + w - 3) << width;
  }
}

TEST(GdiTextOut, Charset204BytesAreCyrillic) {
  // 0xC6 is Ж in code page 1251 and Æ in 1252: different shapes, and the
  // Cyrillic word measures as Pango measures it in UTF-8.
  RasterDC cyr(40, 30), latin(40, 30);
  {
    WithFont f(cyr, arialFont(-16, 0, RUSSIAN_CHARSET));
    TextOut(cyr, 5, 5, "\xC6", 1);
  }
  {
    WithFont f(latin, arialFont(-16, 0, ANSI_CHARSET));
    TextOut(latin, 5, 5, "\xC6", 1);
  }
  int differing = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) differing += cyr.at(x, y) != latin.at(x, y);
  EXPECT_GT(differing, 10);

  RasterDC dc(10, 10);
  WithFont f(dc, arialFont(-12, 0));
  cairo_t* cr = cairo_create(win16::gdi::surfaceOf(dc));
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = pango_font_description_from_string("Liberation Sans");
  pango_font_description_set_absolute_size(desc, 12 * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_layout_set_text(layout, "\xD0\x96", -1);  // Ж in UTF-8
  int pw, ph;
  pango_layout_get_pixel_size(layout, &pw, &ph);
  EXPECT_NEAR(LOWORD(GetTextExtent(dc, "\xC6", 1)), pw, 1);
  pango_font_description_free(desc);
  g_object_unref(layout);
  cairo_destroy(cr);
}

TEST(GdiTextOut, UnderlineDrawsBelowTheGlyphs) {
  RasterDC plain(80, 30), under(80, 30);
  {
    WithFont f(plain, arialFont(-12, 0));
    SetBkMode(plain, TRANSPARENT);
    TextOut(plain, 5, 5, "HHHH", 4);
  }
  {
    WithFont f(under, arialFont(-12, 0, RUSSIAN_CHARSET, 1));
    SetBkMode(under, TRANSPARENT);
    TextOut(under, 5, 5, "HHHH", 4);
  }
  EXPECT_GT(under.inkBox().bottom, plain.inkBox().bottom);
  EXPECT_GT(under.inked(), plain.inked() + 15);
}

TEST(GdiTextOut, BadArgumentsFailWithoutDrawing) {
  RasterDC dc(20, 20);
  EXPECT_FALSE(TextOut(dc, 0, 0, nullptr, 3));
  EXPECT_FALSE(TextOut(dc, 0, 0, "abc", -1));
  EXPECT_EQ(GetTextExtent(dc, nullptr, 2), 0u);
  EXPECT_TRUE(TextOut(dc, 0, 0, nullptr, 0));  // nothing to draw is no error
  EXPECT_EQ(dc.inked(), 0);
  TEXTMETRIC tm;
  EXPECT_FALSE(GetTextMetrics(dc, nullptr));
  EXPECT_TRUE(GetTextMetrics(dc, &tm));
  EXPECT_EQ(HIWORD(GetTextExtent(dc, "", 0)), tm.tmHeight);
}

TEST(GdiFonts, OddLogfontsStillGiveAUsableFont) {
  struct Case {
    INT16 height, width, weight;
    BYTE charset;
    char fill;  // the face name's bytes, no terminator
    const char* what;
  };
  const Case cases[] = {
      {-32768, -32768, 5000, OEM_CHARSET, '\xFF', "extreme sizes, unterminated high-byte face"},
      {32767, 0, -7, ANSI_CHARSET, 'Z', "huge cell height, unknown face"},
      {-1, 1, 0, RUSSIAN_CHARSET, '\xC0', "one-pixel font, Cyrillic face bytes"},
  };
  for (const Case& c : cases) {
    LOGFONT lf{};
    lf.lfHeight = c.height;
    lf.lfWidth = c.width;
    lf.lfWeight = c.weight;
    lf.lfCharSet = c.charset;
    std::memset(lf.lfFaceName, c.fill, LF_FACESIZE);
    RasterDC dc(50, 50);
    WithFont f(dc, lf);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc, &tm)) << c.what;
    EXPECT_GT(tm.tmHeight, 0) << c.what;
    EXPECT_GT(tm.tmAveCharWidth, 0) << c.what;
    EXPECT_TRUE(TextOut(dc, 0, 0,
                        "\x81\x98"
                        "Ab",
                        4))
        << c.what;  // bytes with no character too
  }
}

// Faces, weights, slants and sizes for the tests that hold the engine's
// shortcuts to what Pango computes the long way. `mustRead`: a face the
// program uses, which the shortcuts must not leave to Pango.
struct FaceCase {
  const char* face;
  INT16 height, weight;
  BYTE italic;
  bool mustRead;
};
constexpr FaceCase kFaceCases[] = {
    {"MS Sans Serif", -11, FW_BOLD, 0, true},   {"Arial", -12, FW_NORMAL, 0, true},
    {"Arial", -10, FW_NORMAL, 0, true},         {"Times New Roman", -16, FW_NORMAL, 1, true},
    {"Courier New", -13, FW_BOLD, 1, true},     {"DejaVu Sans", -9, FW_NORMAL, 0, false},
    {"DejaVu Serif", -14, FW_NORMAL, 1, false}, {"DejaVu Sans Mono", -20, FW_BOLD, 0, false},
    {"DejaVu Sans Light", -11, 300, 0, false},  {"DejaVu Math TeX Gyre", -12, FW_NORMAL, 0, false},
    {"no such face", -12, FW_NORMAL, 0, false}, {"", 0, FW_NORMAL, 0, false},
    {"Arial", -1, FW_NORMAL, 0, false},         {"Arial", -300, FW_BOLD, 0, false},
};

LOGFONT logfontOf(const FaceCase& c) {
  LOGFONT lf{};
  lf.lfHeight = c.height;
  lf.lfWeight = c.weight;
  lf.lfItalic = c.italic;
  lf.lfCharSet = RUSSIAN_CHARSET;
  std::strncpy(lf.lfFaceName, c.face, LF_FACESIZE - 1);
  return lf;
}

TEST(GdiFonts, FiguresReadFromTheFaceEqualPangosOwn) {
  // The engine reads a face's cell height and average width per em, and a
  // font's ascent, descent and line height, straight from the face; laying
  // the letters out at the reference size and asking Pango for the font's
  // metrics must give the same figures, to the last bit.
  for (const FaceCase& c : kFaceCases) {
    const LOGFONT lf = logfontOf(c);
    const std::string what = std::string(c.face) + " " + std::to_string(c.height) + " " + std::to_string(c.weight) +
                             (c.italic ? " italic" : "");
    const support::FaceProportions measured = support::measuredProportions(lf);
    const std::optional<support::FaceProportions> derived = support::derivedProportions(lf);
    const support::FontVerticals pango = support::pangoVerticals(lf);
    const std::optional<support::FontVerticals> read = support::faceVerticals(lf);
    if (c.mustRead) {
      ASSERT_TRUE(derived.has_value()) << what;
      ASSERT_TRUE(read.has_value()) << what;
    }
    if (derived) {
      EXPECT_EQ(derived->cellPerEm, measured.cellPerEm) << what;
      EXPECT_EQ(derived->averagePerEm, measured.averagePerEm) << what;
    }
    if (read) {
      EXPECT_EQ(read->ascent, pango.ascent) << what;
      EXPECT_EQ(read->descent, pango.descent) << what;
      EXPECT_EQ(read->height, pango.height) << what;
    }
  }
}

TEST(GdiFonts, ShapedRunsDrawWhatALayoutDraws) {
  // Texts are shaped into runs without a PangoLayout; the layout remains for
  // underlined, struck-out and control-character texts. For every font and
  // text both ways must report the same width and baseline and paint the
  // same pixels, also under a horizontal scale.
  const char* const texts[] = {
      kDecember,
      "Biorhythms",
      "\xC1\xE8\xEE\xF0\xE8\xF2\xEC\xFB \xE4\xEB\xFF Windows",  // "Биоритмы для Windows"
      "10338",
      "<<",
      " > ",
      "   ",
      "v 2.31",
      "http://zeph.example.org/",
      "\x98\xB9\x85",  // a byte with no character, the numero sign, the ellipsis
      "\xAB\xF2\xE5\xF1\xF2\xBB!",
      "x\tt",  // a tab: laid out by the layout both ways
  };
  const double scales[] = {1.0, 1.37};
  for (const FaceCase& c : kFaceCases) {
    if (c.height < -100 || c.height == -1) continue;  // pictures too big or too small to say much
    const LOGFONT lf = logfontOf(c);
    const std::shared_ptr<win16::gdi::RealFont> rf = win16::gdi::realize(lf);
    for (const char* text : texts) {
      const std::string what = std::string(c.face) + " " + std::to_string(c.height) + ": " + text;
      const win16::gdi::RealFont::Text& shaped = rf->text(text);
      const win16::gdi::RealFont::Text laidOut = rf->layoutText(text);
      EXPECT_EQ(shaped.width, laidOut.width) << what;
      EXPECT_EQ(shaped.baseline, laidOut.baseline) << what;
      for (double scale : scales) {
        auto paint = [&](const win16::gdi::RealFont::Text& t) {
          cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 420, 48);
          cairo_t* cr = cairo_create(s);
          cairo_translate(cr, 3, 5);
          cairo_scale(cr, scale, 1.0);
          cairo_move_to(cr, 0, 0.25);
          t.show(cr);
          cairo_destroy(cr);
          cairo_surface_flush(s);
          const unsigned char* data = cairo_image_surface_get_data(s);
          std::vector<unsigned char> pixels(data,
                                            data + static_cast<std::ptrdiff_t>(cairo_image_surface_get_stride(s)) * 48);
          cairo_surface_destroy(s);
          return pixels;
        };
        const std::vector<unsigned char> a = paint(shaped), b = paint(laidOut);
        EXPECT_TRUE(a == b) << what << " at scale " << scale;
        EXPECT_TRUE(std::any_of(b.begin(), b.end(), [](unsigned char v) { return v != 0; }) ||
                    std::string(text).find_first_not_of(' ') == std::string::npos)
            << what << ": nothing drawn";
      }
    }
  }
}

// A text is shaped in the language of its font's charset: Russian for the
// Cyrillic code page, and not Russian for the others (the same bytes read
// as code page 1252), in the runs and in the layout alike.
TEST(GdiFonts, TextsAreShapedInTheLanguageOfTheirCharset) {
  struct Case {
    BYTE charset;
    const char* language;
  };
  for (const Case c : {Case{RUSSIAN_CHARSET, "ru"}, Case{ANSI_CHARSET, "en"}}) {
    LOGFONT lf{};
    lf.lfHeight = -13;
    lf.lfCharSet = c.charset;
    std::strcpy(lf.lfFaceName, "Arial");
    const std::shared_ptr<win16::gdi::RealFont> rf = win16::gdi::realize(lf);
    const win16::gdi::RealFont::Text& shaped = rf->text("\xC4\xE0\xF2\xE0");
    ASSERT_FALSE(shaped.runs.empty()) << c.language;
    for (const auto& run : shaped.runs)
      EXPECT_STREQ(pango_language_to_string(run.item->analysis.language), c.language) << c.language;
    const win16::gdi::RealFont::Text laidOut = rf->layoutText("\xC4\xE0\xF2\xE0");
    EXPECT_STREQ(pango_language_to_string(pango_context_get_language(pango_layout_get_context(laidOut.layout.get()))),
                 c.language);
  }
}

// On a page that keeps its text with the glyphs (PDF), the glyphs of a text
// can stand for a reading of it: the file's text is the reading, and the
// glyphs and their places are the painted ones, so the page renders pixel
// for pixel as the text drawn plainly. A reading whose characters do not
// pair up with the text's leaves the text as painted.
TEST(GdiTextOut, PrintedGlyphsCarryTheirReading) {
  const support::TempDir dir;
  // "декабpь" as the program writes it, with the Latin p (0x70).
  constexpr char kPainted[] = "\xE4\xE5\xEA\xE0\xE1\x70\xFC";
  const std::shared_ptr<win16::gdi::RealFont> rf = win16::gdi::realize(arialFont(-40, 20));
  const win16::gdi::RealFont::Text& t = rf->text(kPainted);
  ASSERT_FALSE(t.runs.empty());
  const auto print = [&](const std::string& name, const std::string* reading) {
    std::string path = dir.file(name);
    cairo_surface_t* s = cairo_pdf_surface_create(path.c_str(), 220, 60);
    cairo_t* cr = cairo_create(s);
    cairo_move_to(cr, 10, 8);
    if (reading)
      t.show(cr, *reading);
    else
      t.show(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return path;
  };
  const std::string plain = print("plain.pdf", nullptr);
  const std::string pixels = printtest::runProgram({"pdftoppm", "-r", "150", plain});
  ASSERT_FALSE(pixels.empty());
  EXPECT_NE(printtest::pdfText(plain).find("декабpь"), std::string::npos);
  struct Case {
    const char* reading;
    const char* read;  // what the file's text says
  };
  for (const Case c : {Case{"декабрь", "декабрь"}, Case{"декабрь!", "декабpь"}, Case{"дек", "декабpь"}}) {
    SCOPED_TRACE(c.reading);
    const std::string reading = c.reading;
    const std::string pdf = print("read.pdf", &reading);
    EXPECT_NE(printtest::pdfText(pdf).find(c.read), std::string::npos) << printtest::pdfText(pdf);
    EXPECT_TRUE(printtest::runProgram({"pdftoppm", "-r", "150", pdf}) == pixels);
  }
}

// On a screen that scales its text, a font of a height alone is realised
// larger by the scale on screen and memory DCs: its metrics are those of the
// scaled height at 96 dpi. A font whose width is given too, a font sized from
// the logical resolution already (the dialogs' fonts), and every font on a
// printer are realised as asked. One font object serves both kinds of DC.
TEST(GdiFonts, TextScaleOfTheScreenGrowsFontsOfAHeightAlone) {
  struct ScaledScreen : win16::gdi::Screen {
    int dpi = 96;
    int logicalDpi() override { return dpi; }
  } scaled;
  win16::gdi::Screen& host = win16::gdi::screen();
  win16::gdi::setScreen(&scaled);
  const support::TempDir dir;
  const auto heightOf = [](HDC hdc, HFONT font) {
    const HGDIOBJ old = SelectObject(hdc, font);
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    SelectObject(hdc, old);
    return static_cast<int>(tm.tmHeight);
  };
  // The cell height of a LOGFONT on a 96-dpi screen.
  const auto at96 = [&](LOGFONT lf) {
    RasterDC dc(4, 4);
    const HFONT f = CreateFontIndirect(&lf);
    const int h = heightOf(dc, f);
    DeleteObject(f);
    return h;
  };
  struct Case {
    const char* what;
    LOGFONT lf;
    bool resolutionSized;
    int at120, at144;  // the height it grows to, 0 where it stays
  };
  const Case cases[] = {
      {"a link's underlined 12 pixels", arialFont(-12, 0, RUSSIAN_CHARSET, 1), false, -15, -18},
      {"a cell height of 16", arialFont(16, 0), false, 20, 24},
      {"the default height", arialFont(0, 0), false, -15, -18},
      {"a chart's label, its width given", arialFont(-10, 5), false, 0, 0},
      {"a dialog's font, sized from the resolution", arialFont(-14, 0), true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scaled.dpi = 96;
    const int unscaled = at96(c.lf);
    const auto grown = [&](int height) {
      LOGFONT lf = c.lf;
      lf.lfHeight = static_cast<INT16>(height);
      return height == 0 ? unscaled : at96(lf);
    };
    const HFONT font = c.resolutionSized ? win16::gdi::createResolutionSizedFont(c.lf) : CreateFontIndirect(&c.lf);
    for (const auto& [dpi, expected] : {std::pair{96, unscaled}, {120, grown(c.at120)}, {144, grown(c.at144)}}) {
      SCOPED_TRACE(dpi);
      scaled.dpi = dpi;
      RasterDC screenDC(4, 4);
      const HDC printer = win16::gdi::createPrinterDC(win16::gdi::makePdfFileJob(dir.file("page.pdf")));
      ASSERT_TRUE(printer);
      EXPECT_EQ(heightOf(screenDC, font), expected);
      EXPECT_EQ(heightOf(printer, font), unscaled);
      EXPECT_EQ(heightOf(screenDC, font), expected);
      DeleteDC(printer);
    }
    DeleteObject(font);
  }
  win16::gdi::setScreen(&host);
}
