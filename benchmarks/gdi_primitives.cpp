// Costs of the GDI's primitives on a raster DC, and one chart-sized
// picture drawn through the GDI against the same picture drawn straight
// with cairo and Pango.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "gdi/surface_dc.h"
#include "win16.h"

// The layer's headers come first: glib's TRUE and FALSE are macros.
#include <pango/pangocairo.h>

namespace {

// Times single GDI calls on an off-screen raster DC, then one chart-like picture drawn twice:
// through the GDI and with cairo and Pango alone. The small benchmarks create and select their
// objects before the loop, so the loop holds just the calls being measured. The two picture
// routines share curveY, the column arithmetic and the font size formula, and their benchmarks
// paint the background white on each pass, so the gap between their times is mainly the cost of
// the layer. Selected objects are swapped out before they are deleted.
LOGFONT chartFont(int size) {
  LOGFONT lf{};
  // In a LOGFONT a negative height asks for the character height, a positive one for the cell
  // height including internal leading.
  lf.lfHeight = static_cast<INT16>(-size);
  lf.lfWidth = static_cast<INT16>(size / 2);
  lf.lfCharSet = RUSSIAN_CHARSET;
  lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  std::strcpy(lf.lfFaceName, "Arial");
  return lf;
}

// Owns the DC for one benchmark. It is the first local, so the DC goes last, after the pens,
// brushes and fonts used on it have been deleted.
struct Raster {
  explicit Raster(int w = 640, int h = 480) : hdc(win16::gdi::createRasterDC(w, h)) {}
  ~Raster() { DeleteDC(hdc); }
  HDC hdc;
};

void BM_LineThin(benchmark::State& state) {
  Raster r;
  int i = 0;
  for (auto _ : state) {
    // The masks vary the slope while keeping the line on the bitmap: the start y runs from 100 to
    // 163 and the end y from 109 to 140. LineTo moves the current position, so each pass needs its
    // own MoveTo.
    MoveTo(r.hdc, 10, static_cast<INT16>(100 + (i & 63)));
    LineTo(r.hdc, 30, static_cast<INT16>(140 - (i & 31)));
    ++i;
  }
}
BENCHMARK(BM_LineThin);

void BM_LineWide(benchmark::State& state) {
  Raster r;
  HPEN pen = CreatePen(PS_SOLID, 6, RGB(0, 0, 200));
  SelectObject(r.hdc, pen);
  int i = 0;
  for (auto _ : state) {
    MoveTo(r.hdc, 10, static_cast<INT16>(100 + (i & 63)));
    LineTo(r.hdc, 30, static_cast<INT16>(140 - (i & 31)));
    ++i;
  }
  // An object must not be deleted while a DC has it selected, so a stock pen takes its place
  // first.
  SelectObject(r.hdc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}
BENCHMARK(BM_LineWide);

void BM_Rectangle(benchmark::State& state) {
  Raster r;
  HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
  SelectObject(r.hdc, brush);
  // No pen is selected here, so the time covers the brush fill plus an outline in the DC's initial
  // pen.
  for (auto _ : state) Rectangle(r.hdc, 20, 50, 40, 150);
  SelectObject(r.hdc, GetStockObject(WHITE_BRUSH));
  DeleteObject(brush);
}
BENCHMARK(BM_Rectangle);

void BM_TextOutShort(benchmark::State& state) {
  Raster r;
  LOGFONT lf = chartFont(12);
  HFONT font = CreateFontIndirect(&lf);
  SelectObject(r.hdc, font);
  // Transparent mode leaves the text's background unfilled, so only the glyphs are drawn.
  SetBkMode(r.hdc, TRANSPARENT);
  SetTextAlign(r.hdc, TA_CENTER | TA_TOP);
  const char* days[] = {"1", "12", "23", "\xEF\xED", "\xE2\xF2"};  // "пн", "вт"
  int i = 0;
  for (auto _ : state) {
    // Cycling through five strings keeps the result from resting on one repeated text; the strlen
    // below is part of the measured time.
    const char* t = days[i++ % 5];
    TextOut(r.hdc, 100, 100, t, static_cast<INT16>(std::strlen(t)));
  }
  SelectObject(r.hdc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}
BENCHMARK(BM_TextOutShort);

void BM_GetTextExtent(benchmark::State& state) {
  Raster r;
  LOGFONT lf = chartFont(12);
  HFONT font = CreateFontIndirect(&lf);
  SelectObject(r.hdc, font);
  // The result is otherwise unused, and DoNotOptimize keeps the compiler from dropping it.
  for (auto _ : state) benchmark::DoNotOptimize(GetTextExtent(r.hdc, "M", 1));
  SelectObject(r.hdc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}
BENCHMARK(BM_GetTextExtent);

void BM_SelectObject(benchmark::State& state) {
  Raster r;
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(200, 0, 0));
  for (auto _ : state) {
    // One pass is two selections, the pen in and the old object back, so the figure reported is
    // for the pair. It also leaves the pen unselected, ready to be deleted after the loop.
    HGDIOBJ old = SelectObject(r.hdc, pen);
    benchmark::DoNotOptimize(SelectObject(r.hdc, old));
  }
  DeleteObject(pen);
}
BENCHMARK(BM_SelectObject);

void BM_CreatePenDeleteObject(benchmark::State& state) {
  for (auto _ : state) {
    // The pen is never selected, so this is the bare cost of making and deleting one.
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(200, 0, 0));
    benchmark::DoNotOptimize(DeleteObject(pen));
  }
}
BENCHMARK(BM_CreatePenDeleteObject);

// ---- one chart-sized picture ------------------------------------------------
// 33 columns: a frame, a bar, three curve segments, two labels and a tick
// each, month and year boxes, counts and a legend: the shape of the
// program's chart, with its pens, brushes and font made and deleted.

constexpr int kDays = 32;
// Each entry is two bytes long, which is why the TextOut that uses it passes a fixed count of 2.
const char* const kWeek[] = {"\xE2\xF1", "\xEF\xED", "\xE2\xF2", "\xF1\xF0", "\xF7\xF2", "\xEF\xF2", "\xF1\xE1"};

// Day 0 lies on the middle line for all three cycles. For cycle 1, day 7 is a quarter of 28, so
// the sine is 1 and the result is mid - amp, the top of the curve.
int curveY(int day, int cycle, int mid, int amp) {
  static const int period[] = {23, 28, 33};
  return static_cast<int>(mid - std::sin(day * 2 * 3.141592653589793 / period[cycle]) * amp);
}

// Expects a background that is already painted. The pens, brushes and font are made and deleted on
// each call, so their cost is part of the picture's time.
void chartThroughGdi(HDC hdc, int W, int H) {
  int w = H / 300;
  HPEN cycle[3] = {CreatePen(PS_SOLID, w, RGB(200, 0, 0)), CreatePen(PS_SOLID, 2 * w, RGB(0, 200, 0)),
                   CreatePen(PS_SOLID, 3 * w, RGB(0, 0, 200))};
  HPEN dot = CreatePen(PS_DOT, 1, 0), grey = CreatePen(PS_SOLID, w, RGB(220, 220, 220));
  HPEN black = CreatePen(PS_SOLID, w, 0);
  HBRUSH bar = CreateSolidBrush(RGB(0, 128, 0)), greyBrush = CreateSolidBrush(RGB(220, 220, 220));
  // W 640 gives 640 * 3 / 160 = 12, and W 3840 gives 72.
  LOGFONT lf = chartFont(MulDiv(static_cast<INT16>(W), 3, kDays * 5));
  HFONT font = CreateFontIndirect(&lf);
  // These three selections save the DC's own pen, brush and font, which must go back before the
  // new ones can be deleted.
  HGDIOBJ oldPen = SelectObject(hdc, cycle[0]);
  HGDIOBJ oldBrush = SelectObject(hdc, bar);
  HGDIOBJ oldFont = SelectObject(hdc, font);
  // The extent packs the width in the low word and the height in the high word. The font has to be
  // selected already, since the row height T and all positions built on it follow from this.
  int T = HIWORD(GetTextExtent(hdc, "M", 1)) + 2;
  int mid = H / 2, unit = H / 10, amp = mid - 3 * T;
  // The middle line is drawn with the DC's original pen, not with a cycle's.
  SelectObject(hdc, oldPen);
  MoveTo(hdc, 0, static_cast<INT16>(mid));
  LineTo(hdc, static_cast<INT16>(W), static_cast<INT16>(mid));
  int prevX = 0, prevY[3] = {curveY(0, 0, mid, amp), curveY(0, 1, mid, amp), curveY(0, 2, mid, amp)};
  SetTextAlign(hdc, TA_CENTER | TA_TOP);
  SetBkMode(hdc, TRANSPARENT);
  char num[8];
  for (int k = 0; k <= kDays; ++k) {
    int x0 = MulDiv(static_cast<INT16>(k), static_cast<INT16>(W), kDays);
    int x1 = MulDiv(static_cast<INT16>(k + 1), static_cast<INT16>(W), kDays);
    int xp = MulDiv(static_cast<INT16>(k - 1), static_cast<INT16>(W), kDays);
    bool calc = k == kDays / 2;
    SelectObject(hdc, calc ? black : grey);
    // Only the middle column, k = 16, is filled; the null brush leaves the others as outlines.
    SelectObject(hdc, calc ? HGDIOBJ(greyBrush) : GetStockObject(NULL_BRUSH));
    Rectangle(hdc, x1, H - 2 * T, x0, 2 * T);
    if (k >= 1) {
      SelectObject(hdc, black);
      SelectObject(hdc, bar);
      // The height follows a fixed pattern in place of real data: k = 2 gives one unit up, k = 3
      // one unit down and k = 4 a height of zero.
      Rectangle(hdc, x0, mid, xp, mid - (k % 3 - 1) * unit);
    }
    for (int m = 0; m < 3; ++m) {
      int y = curveY(k, m, mid, amp);
      SelectObject(hdc, cycle[m]);
      // Drawn from the new point back to the previous one; prevY must be updated only after the
      // line.
      MoveTo(hdc, x0, y);
      LineTo(hdc, prevX, prevY[m]);
      prevY[m] = y;
    }
    prevX = x0;
    int xc = (x0 + x1) / 2;
    SetTextColor(hdc, k % 7 == 0 ? RGB(220, 0, 0) : 0);
    int n = std::snprintf(num, sizeof num, "%d", k % 31 + 1);
    TextOut(hdc, xc, 2 * T + 2, num, n);
    TextOut(hdc, xc, H - 3 * T, kWeek[k % 7], 2);
    if (k == 0 || k == 16) {
      // With the null pen the white boxes wipe the area behind the headings without drawing a
      // frame.
      SelectObject(hdc, GetStockObject(NULL_PEN));
      SelectObject(hdc, GetStockObject(WHITE_BRUSH));
      int tw = LOWORD(GetTextExtent(hdc, "\xFF\xED\xE2\xE0\xF0\xFC", 6));
      Rectangle(hdc, x0 - tw / 2, T, x0 + 2 * tw, 2 * T);
      SetTextAlign(hdc, TA_LEFT | TA_TOP);
      TextOut(hdc, x0, T, "\xFF\xED\xE2\xE0\xF0\xFC", 6);  // "январь"
      Rectangle(hdc, x0 - 2, 0, x0 + 100, T);
      TextOut(hdc, x0, 0, "2001", 4);
      // Back to centred text, which the day and weekday labels of the next column rely on.
      SetTextAlign(hdc, TA_CENTER | TA_TOP);
    }
    // Columns 0, 5, 10 and so on to 30 get a dotted mark, seven in all.
    if (k % 5 == 0) {
      SelectObject(hdc, dot);
      MoveTo(hdc, xc, 3 * T);
      LineTo(hdc, xc, mid);
    }
  }
  // With this alignment the coordinates name the text's bottom right corner, so both lines can be
  // placed from W and H without measuring.
  SetTextAlign(hdc, TA_RIGHT | TA_BOTTOM);
  SetTextColor(hdc, 0);
  TextOut(hdc, W - 3, H - T, "\xC4\xED\xE5\xE9 \xEF\xF0\xEE\xE6\xE8\xF2\xEE: 10219", 20);
  TextOut(hdc, W - 3, H, "\xCB\xE5\xF2 \xEF\xF0\xEE\xE6\xE8\xF2\xEE: 27", 16);
  // The original font, pen and brush each go back before the objects that replaced them are
  // deleted.
  SelectObject(hdc, oldFont);
  DeleteObject(font);
  SelectObject(hdc, oldPen);
  for (HPEN p : cycle) DeleteObject(p);
  DeleteObject(dot);
  DeleteObject(grey);
  DeleteObject(black);
  SelectObject(hdc, oldBrush);
  DeleteObject(bar);
  DeleteObject(greyBrush);
}

void BM_ChartThroughGdi(benchmark::State& state) {
  int W = static_cast<int>(state.range(0)), H = static_cast<int>(state.range(1));
  Raster r(W, H);
  for (auto _ : state) {
    // Clearing is inside the timed loop here and in the cairo benchmark, so it weighs on both
    // sides.
    PatBlt(r.hdc, 0, 0, static_cast<INT16>(W), static_cast<INT16>(H), WHITENESS);
    chartThroughGdi(r.hdc, W, H);
  }
}
BENCHMARK(BM_ChartThroughGdi)->Args({640, 300})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// The same picture with cairo and Pango alone: what the GDI layer costs on top.
void setRgb(cairo_t* cr, int r, int g, int b) { cairo_set_source_rgb(cr, r / 255.0, g / 255.0, b / 255.0); }

// Align 0 and 1 take y as the top edge; 2 means right-aligned with y as the bottom edge. The
// shared layout's text is replaced on each call, so the text is laid out anew each time.
void text(cairo_t* cr, PangoLayout* layout, const char* utf8, double x, double y, int align) {
  pango_layout_set_text(layout, utf8, -1);
  int tw, th;
  pango_layout_get_pixel_size(layout, &tw, &th);
  const int halfWidth = tw / 2;  // whole pixels, as the layer centres text
  double left = align == 1 ? x - halfWidth : align == 2 ? x - tw : x;
  double top = align == 2 ? y - th : y;
  cairo_move_to(cr, left, top);
  pango_cairo_show_layout(cr, layout);
}

void chartStraight(cairo_t* cr, int W, int H) {
  // The floor of 1 keeps lines visible at heights below 300, where the division gives 0.
  int w = std::max(1, H / 300);
  int size = MulDiv(static_cast<INT16>(W), 3, kDays * 5);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = pango_font_description_from_string("Liberation Sans");
  pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  // Measured only after the font is set, because the row height T comes from this result.
  pango_layout_set_text(layout, "M", 1);
  int mw, mh;
  pango_layout_get_pixel_size(layout, &mw, &mh);
  int T = mh + 2, mid = H / 2, unit = H / 10, amp = mid - 3 * T;
  static const char* const week[] = {"вс", "пн", "вт", "ср", "чт", "пт", "сб"};
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, 1);
  setRgb(cr, 0, 0, 0);
  // A filled rectangle one pixel high covers exactly row mid, with no need for the half-pixel
  // shift that a stroke would take.
  cairo_rectangle(cr, 0, mid, W, 1);
  cairo_fill(cr);
  int prevX = 0, prevY[3] = {curveY(0, 0, mid, amp), curveY(0, 1, mid, amp), curveY(0, 2, mid, amp)};
  static const int colour[3][3] = {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}};
  char num[8];
  for (int k = 0; k <= kDays; ++k) {
    int x0 = MulDiv(static_cast<INT16>(k), static_cast<INT16>(W), kDays);
    int x1 = MulDiv(static_cast<INT16>(k + 1), static_cast<INT16>(W), kDays);
    int xp = MulDiv(static_cast<INT16>(k - 1), static_cast<INT16>(W), kDays);
    bool calc = k == kDays / 2;
    if (calc) {
      setRgb(cr, 220, 220, 220);
      cairo_rectangle(cr, x0, 2 * T, x1 - x0, H - 4 * T);
      cairo_fill(cr);
    }
    calc ? setRgb(cr, 0, 0, 0) : setRgb(cr, 220, 220, 220);
    cairo_set_line_width(cr, w);
    cairo_rectangle(cr, x0 + 0.5, 2 * T + 0.5, x1 - x0 - 1, H - 4 * T - 1);
    cairo_stroke(cr);
    if (k >= 1) {
      int b = (k % 3 - 1) * unit;
      setRgb(cr, 0, 128, 0);
      // The smaller y is the top for bars in both directions: with mid 150, b = 30 gives 120 and b
      // = -30 gives 150, each 30 high.
      cairo_rectangle(cr, xp, std::min(mid, mid - b), x0 - xp, std::abs(b));
      // Keeps the path after filling, so the stroke below outlines the same bar.
      cairo_fill_preserve(cr);
      setRgb(cr, 0, 0, 0);
      cairo_stroke(cr);
    }
    for (int m = 0; m < 3; ++m) {
      int y = curveY(k, m, mid, amp);
      setRgb(cr, colour[m][0], colour[m][1], colour[m][2]);
      cairo_set_line_width(cr, std::max(1, (m + 1) * (H / 300)));
      cairo_move_to(cr, x0, y);
      cairo_line_to(cr, prevX, prevY[m]);
      cairo_stroke(cr);
      prevY[m] = y;
    }
    prevX = x0;
    int xc = (x0 + x1) / 2;
    k % 7 == 0 ? setRgb(cr, 220, 0, 0) : setRgb(cr, 0, 0, 0);
    std::snprintf(num, sizeof num, "%d", k % 31 + 1);
    text(cr, layout, num, xc, 2 * T + 2, 1);
    text(cr, layout, week[k % 7], xc, H - 3 * T, 1);
    if (k == 0 || k == 16) {
      pango_layout_set_text(layout, "январь", -1);
      int tw, th;
      pango_layout_get_pixel_size(layout, &tw, &th);
      setRgb(cr, 255, 255, 255);
      const int boxLeft = x0 - tw / 2;
      // Matches the GDI box from x0 - tw / 2 to x0 + 2 * tw: a width of 40 starts 20 to the left
      // and spans 100.
      cairo_rectangle(cr, boxLeft, T, 2.5 * tw, T);
      cairo_rectangle(cr, x0 - 2, 0, 102, T);
      cairo_fill(cr);
      setRgb(cr, 0, 0, 0);
      text(cr, layout, "январь", x0, T, 0);
      text(cr, layout, "2001", x0, 0, 0);
    }
    if (k % 5 == 0) {
      double dash[] = {3, 3};
      cairo_set_dash(cr, dash, 2, 0);
      cairo_set_line_width(cr, 1);
      setRgb(cr, 0, 0, 0);
      cairo_move_to(cr, xc + 0.5, 3 * T);
      cairo_line_to(cr, xc + 0.5, mid);
      cairo_stroke(cr);
      // Back to solid lines; otherwise the next column's frame and curves would be dashed.
      cairo_set_dash(cr, nullptr, 0, 0);
    }
  }
  setRgb(cr, 0, 0, 0);
  text(cr, layout, "Дней прожито: 10219", W - 3, H - T, 2);
  text(cr, layout, "Лет прожито: 27", W - 3, H, 2);
  pango_font_description_free(desc);
  g_object_unref(layout);
}

void BM_ChartStraightCairo(benchmark::State& state) {
  int W = static_cast<int>(state.range(0)), H = static_cast<int>(state.range(1));
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  for (auto _ : state) {
    // chartStraight leaves its colour, line width and antialias setting behind, so each pass gets
    // a fresh context on the same surface.
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    chartStraight(cr, W, H);
    cairo_destroy(cr);
  }
  cairo_surface_destroy(s);
}
BENCHMARK(BM_ChartStraightCairo)->Args({640, 300})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

}  // namespace
