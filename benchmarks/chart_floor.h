// The floor for the chart benchmark: the chart's picture drawn straight
// with cairo and Pango, the same lines, rectangles and texts that the
// painter asks the layer for, without the layer. Geometry and texts follow
// the painter; the texts are UTF-8 already. Each text is laid out once for
// the run and kept (keyed by size and text), so that the floor pays only
// for drawing, as the layer's own text cache lets it do.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "calendar/calendar.h"
#include "chart/chart_wnd.h"

namespace chart_floor {

// Draws the whole chart picture with direct cairo and Pango calls, as a baseline with no GDI layer
// in the path. DrawFloor derives the sizes from W, H and the chart's day range, then walks the
// columns left to right and hands each shape to a Painter. The Painter takes its text from one
// shared LayoutCache, so a string is laid out at its first use and afterwards only drawn. The
// dates come from the ChartWnd, but the count of days lived is the global DaysLived, so the
// chart's dates must be set first. The background is the caller's to paint.
inline int RoundDiv(long n, long d) {  // halves away from zero, as MulDiv
  const long q = (2 * n + (n >= 0 ? d : -d)) / (2 * d);
  return static_cast<int>(q);
}

// Laid-out texts for the whole run, one Pango context for all of them.
class LayoutCache {
 public:
  // The context belongs to the cache and is released in the destructor; the default font map
  // belongs to Pango and is not released.
  LayoutCache() : context_(pango_font_map_create_context(pango_cairo_font_map_get_default())) {}
  ~LayoutCache() {
    for (auto& [key, layout] : layouts_) g_object_unref(layout);
    g_object_unref(context_);
  }
  // The returned layout stays owned by the cache, so callers must not unref it or change its text,
  // or later lookups under the same key would draw the wrong thing.
  PangoLayout* Get(int size, const char* utf8) {
    // The newline keeps size and text apart: without it, size 1 with "2x" and size 12 with "x"
    // would share the key "12x".
    const std::string key = std::to_string(size) + '\n' + utf8;
    auto it = layouts_.find(key);
    if (it != layouts_.end()) return it->second;
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, "Arial");
    // An absolute size is in device units rather than points, so the screen resolution plays no
    // part; size 12 is passed as 12 * PANGO_SCALE.
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    PangoLayout* layout = pango_layout_new(context_);
    pango_layout_set_font_description(layout, desc);
    // The layout has taken its own copy of the description, so it can be freed here.
    pango_font_description_free(desc);
    pango_layout_set_text(layout, utf8, -1);
    layouts_.emplace(key, layout);
    return layout;
  }

 private:
  PangoContext* context_;
  std::map<std::string, PangoLayout*> layouts_;
};

// Built at the first call and shared by all Painters, so layouts outlive a single DrawFloor and
// later passes find them ready.
inline LayoutCache& Layouts() {
  static LayoutCache cache;
  return cache;
}

// Borrows the cairo context; size is the font size in pixels and half of the cache key.
struct Painter {
  cairo_t* cr;
  int size;

  void Colour(int r, int g, int b) { cairo_set_source_rgb(cr, r / 255.0, g / 255.0, b / 255.0); }

  void Line(int xa, int ya, int xb, int yb, int width, bool dotted = false) {
    const double w = width < 1 ? 1 : width;
    // An odd width is centred on a pixel's middle and an even one on a pixel's edge, so the stroke
    // covers whole pixels: width 1 at y 150 is stroked along 150.5 and fills row 150.
    const double o = (static_cast<int>(w) % 2) ? 0.5 : 0.0;
    cairo_set_line_width(cr, w);
    if (dotted) {
      const double dash[2] = {1.0, 1.0};
      cairo_set_dash(cr, dash, 2, 0);
    }
    cairo_move_to(cr, xa + o, ya + o);
    cairo_line_to(cr, xb + o, yb + o);
    cairo_stroke(cr);
    // The dash pattern stays in the context after the stroke; left on, it would break up the
    // outlines and curves drawn next.
    if (dotted) cairo_set_dash(cr, nullptr, 0, 0);
  }

  // Filled (when fill) and outlined inside (when outline >= 0) like the GDI's Rectangle.
  void Box(int l, int t, int r, int b, const int* fill, const int* outline, int width) {
    // DrawFloor passes the right edge first, and a bar below the middle line has its edges upside
    // down, so the edges are put in order before widths are taken.
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    // A bar of height 0 ends here and leaves no mark, not even an outline.
    if (r == l || b == t) return;
    if (fill) {
      Colour(fill[0], fill[1], fill[2]);
      cairo_rectangle(cr, l, t, r - l, b - t);
      cairo_fill(cr);
    }
    if (outline) {
      const double w = width < 1 ? 1 : width;
      Colour(outline[0], outline[1], outline[2]);
      cairo_set_line_width(cr, w);
      // The path is inset by half the line width so that the stroke ends on the box's edge: from
      // 10 to 20 with width 2 it runs from 11 to 19 and covers 10 to 20.
      cairo_rectangle(cr, l + w / 2, t + w / 2, r - l - w, b - t - w);
      cairo_stroke(cr);
    }
  }

  int Width(const char* utf8) {
    PangoLayout* layout = Layouts().Get(size, utf8);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    return w;
  }

  // align: 0 left, 1 centre, 2 right; top or bottom edge at y. Gives the width.
  int Text(int x, int y, const char* utf8, int align, bool bottom) {
    PangoLayout* layout = Layouts().Get(size, utf8);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    // Half the width is a whole number, so centred text starts on a pixel: a width of 15 moves it
    // left by 7.
    const int left = align == 1 ? x - w / 2 : align == 2 ? x - w : x;
    cairo_move_to(cr, left, bottom ? y - h : y);
    pango_cairo_show_layout(cr, layout);
    return w;
  }
};

inline void DrawFloor(cairo_t* cr, int W, int H, const ChartWnd& chart) {
  static const char* const kMonths[13] = {"",     "январь", "февраль",  "март",    "апрель", "май",    "июнь",
                                          "июль", "август", "сентябрь", "октябрь", "ноябрь", "декабрь"};
  static const char* const kDays[7] = {"вс", "пн", "вт", "ср", "чт", "пт", "сб"};
  static const char* const kNames[3] = {"физическое", "эмоциональное", "интеллектуальное"};
  static const char* const kSeparators[3] = {", ", ", ", " "};
  const int cycle[3][3] = {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}};
  const int barColour[4][3] = {{0, 128, 0}, {0, 255, 0}, {128, 0, 0}, {255, 0, 0}};
  const int grey[3] = {220, 220, 220}, black[3] = {0, 0, 0}, white[3] = {255, 255, 255};

  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_rectangle(cr, 0, 0, W, H);
  // The last column starts at x = W and headings can reach past the edges; the clip cuts both off.
  cairo_clip(cr);

  const int D = chart.daysShown, F = chart.firstDayShown;
  // The unit line width w is 0 below a height of 300; Line and Box raise it to 1. At 2160 it is 7,
  // which makes the curves 7, 14 and 21 wide.
  const int w = H / 300, mid = H / 2, unit = H / 10;
  // Three fifths of a column's width: W 640 with 32 days gives 1920 / 160 = 12.
  const int size = RoundDiv(3L * W, 5L * D);
  Painter p{cr, size};
  int mw = 0, mh = 0;
  pango_layout_get_pixel_size(Layouts().Get(size, "M"), &mw, &mh);
  const int T = mh + 2;
  // The amplitude leaves three text rows free above and below, so the curves stay clear of the
  // year, month, day and weekday rows.
  const double A = mid - 3 * T;
  // Each edge is computed from k itself, not by adding up rounded widths, so errors do not build
  // up and X(D) is exactly W.
  auto X = [&](int k) { return RoundDiv(static_cast<long>(k) * W, D); };
  auto Y = [&](int i, int m) {
    const double th = (i - chart.phaseOrigin[m]) * 2.0 * 3.141592653589793 / kCyclePeriods[m];
    // Screen y grows downward, so the sine is subtracted to put positive values above the middle.
    return static_cast<int>(mid - std::sin(th) * A);
  };

  p.Colour(0, 0, 0);
  p.Line(0, mid, W, mid, 0);
  int prevX = 0, prevY[3];
  // Starting from the first day's own points makes the curve segments of column 0 zero-length
  // instead of lines from a stray position.
  for (int m = 0; m < 3; ++m) prevY[m] = Y(F, m);
  // No month has number 0, so the first column gets its month and year heading.
  int lastMonth = 0;
  const int leap = IsLeapYear(chart.labelYear);
  char buf[64];
  // The loop includes D: that column lies past the right edge, but its bar and curve segments
  // reach back over the last visible one.
  for (int k = 0; k <= D; ++k) {
    const int i = F + k, x0 = X(k), x1 = X(k + 1), xp = X(k - 1);
    int s = 0;
    for (int m = 0; m < 3; ++m) {
      const double v = std::sin((i - chart.phaseOrigin[m]) * 2.0 * 3.141592653589793 / kCyclePeriods[m]);
      s += v > 0 ? 1 : v < 0 ? -1 : 0;
    }
    // The sum of the three signs, -3 to 3, becomes a bar height of -2 to 2 units. Two positive and
    // one negative give s = 1, so b = 1 and brush 0: one unit up in dark green.
    const int b = s == 3 ? 2 : s > 0 ? 1 : s == 0 ? 0 : s > -3 ? -1 : -2;
    const int brush = s == 3 ? 1 : s >= 0 ? 0 : s > -3 ? 2 : 3;
    if (k == D / 2)
      p.Box(x1, H - 2 * T, x0, 2 * T, grey, black, w);
    else
      p.Box(x1, H - 2 * T, x0, 2 * T, nullptr, grey, w);
    // The bar reaches back from this column's left edge to the previous one's, so column 0 has
    // none.
    if (k >= 1) p.Box(x0, mid, xp, mid - b * unit, barColour[brush], black, w);
    for (int m = 0; m < 3; ++m) {
      const int y = Y(i, m);
      p.Colour(cycle[m][0], cycle[m][1], cycle[m][2]);
      p.Line(x0, y, prevX, prevY[m], (m + 1) * w);
      prevY[m] = y;
    }
    prevX = x0;
    const int xc = (x0 + x1) / 2;
    std::int16_t day = 0;
    std::int8_t month = 0;
    DayOfYearToDate(static_cast<std::int16_t>(i), chart.labelYear, day, month);
    // Day numbers run past the label year at both ends: 0 and below belong to the year before, and
    // 366 to the next year unless the label year is a leap year.
    const long year = i <= 0 ? chart.labelYear - 1 : i > 365 + leap ? chart.labelYear + 1 : chart.labelYear;
    // The second remainder keeps the index within 0 to 6 for a negative weekday as well: -3
    // becomes 4.
    const int wd = ((WeekdayOf(day, month, static_cast<std::int16_t>(year)) % 7) + 7) % 7;
    if (wd == 0)
      p.Colour(220, 0, 0);
    else
      p.Colour(0, 0, 0);
    std::snprintf(buf, sizeof buf, "%d", day);
    p.Text(xc, 2 * T + 2, buf, 1, false);
    p.Text(xc, H - 3 * T, kDays[wd], 1, false);
    if (month != lastMonth) {
      lastMonth = month;
      const int tw = p.Width(kMonths[month]);
      p.Box(x0 - tw / 2, T, x0 + 2 * tw, 2 * T, white, nullptr, 0);
      // Box leaves its fill colour in the context, so without this the month would be written
      // white on white.
      p.Colour(0, 0, 0);
      p.Text(x0, T, kMonths[month], 0, false);
      p.Box(x0 - 2, 0, x0 + 100, T, white, nullptr, 0);
      p.Colour(0, 0, 0);
      std::snprintf(buf, sizeof buf, "%ld", year);
      p.Text(x0, 0, buf, 0, false);
    }
    int off = 0;
    for (int m = 0; m < 3; ++m) {
      if ((i - chart.phaseOrigin[m]) % (kCyclePeriods[m] / 2) == 0) {
        p.Colour(0, 0, 0);
        p.Line(xc + off, 3 * T, xc + off, mid, 1, true);
        // When several cycles have a mark on the same day, each further line moves two pixels
        // right so that they do not cover each other.
        off += 2;
      }
    }
  }
  p.Colour(0, 0, 0);
  std::snprintf(buf, sizeof buf, "%s %ld", "Дней прожито:", static_cast<long>(DaysLived));
  p.Text(W - 3, H - T, buf, 2, true);
  // Calendar years are counted first, then one is taken off if the birthday has not yet come
  // round: 16 March 1973 to 1 January 2001 gives 28, then 27.
  int years = chart.calcDate.year - chart.birthDate.year;
  if (chart.calcDate.month < chart.birthDate.month ||
      (chart.calcDate.month == chart.birthDate.month && chart.calcDate.day < chart.birthDate.day))
    --years;
  std::snprintf(buf, sizeof buf, "%s %d", "Лет прожито:", years);
  p.Text(W - 3, H, buf, 2, true);
  p.Text(2, H - mh, "Состояния:", 0, true);
  int x = 2;
  for (int m = 0; m < 3; ++m) {
    p.Colour(cycle[m][0], cycle[m][1], cycle[m][2]);
    // Text returns the width it drew, so each name and separator starts where the one before it
    // ended.
    x += p.Text(x, H, kNames[m], 0, true);
    p.Colour(0, 0, 0);
    x += p.Text(x, H, kSeparators[m], 0, true);
  }
  // Drops the clip and the antialias setting, so repeated passes on one context start alike.
  cairo_restore(cr);
}

}  // namespace chart_floor
