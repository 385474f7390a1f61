/* The floor for the headless start-up: a bare C process that draws a
 * chart-like picture of the dialog's size with cairo and Pango and writes it
 * to a PNG, the least that a headless snapshot of the program can cost.
 * The picture: a grey window with a caption line, 33 day frames with their
 * numbers and weekdays, three curves of 23, 28 and 33 days, and a line of
 * text. scripts/bench-startup.sh runs it side by side with `zeph --snapshot`.
 *
 *   startup_floor OUT.png */
#include <cairo.h>
#include <math.h>
#include <pango/pangocairo.h>
#include <stdio.h>

enum { kWidth = 547, kHeight = 339, kDays = 33 };

static void text(cairo_t* cr, PangoLayout* layout, double x, double y, const char* utf8) {
  pango_layout_set_text(layout, utf8, -1);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fputs("usage: startup_floor OUT.png\n", stderr);
    return 2;
  }
  static const char* const weekdays[7] = {"пн", "вт", "ср", "чт", "пт", "сб", "вс"};
  static const double periods[3] = {23, 28, 33};
  static const double colours[3][3] = {{0.8, 0, 0}, {0, 0.8, 0}, {0, 0, 0.8}};

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
  cairo_paint(cr);

  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Liberation Sans Bold 8px");
  pango_layout_set_font_description(layout, font);
  cairo_set_source_rgb(cr, 0, 0, 0.5);
  cairo_rectangle(cr, 4, 4, kWidth - 8, 18);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  text(cr, layout, 8, 6, "Биоритмы для Windows");

  /* The chart: frames, numbers and weekdays below the fields. */
  const double left = 10, top = 110, width = kWidth - 20, height = kHeight - 130;
  const double day = width / kDays;
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, left, top, width, height);
  cairo_fill(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, 1);
  char label[16];
  for (int d = 0; d < kDays; ++d) {
    const double x = left + d * day;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, floor(x) + 0.5, top + 0.5, floor(day), 28);
    cairo_stroke(cr);
    snprintf(label, sizeof label, "%d", (d + 19) % 31 + 1);
    text(cr, layout, x + 2, top + 2, label);
    text(cr, layout, x + 2, top + 14, weekdays[d % 7]);
  }
  /* The three curves, one segment a pixel. */
  const double mid = top + 30 + (height - 30) / 2, amplitude = (height - 40) / 2;
  for (int c = 0; c < 3; ++c) {
    cairo_set_source_rgb(cr, colours[c][0], colours[c][1], colours[c][2]);
    for (int px = 0; px <= (int)width; ++px) {
      const double y = mid - amplitude * sin(2 * M_PI * (px / day + 5 * c) / periods[c]);
      if (px == 0)
        cairo_move_to(cr, left + px, floor(y) + 0.5);
      else
        cairo_line_to(cr, left + px, floor(y) + 0.5);
    }
    cairo_stroke(cr);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  text(cr, layout, left + 4, top + height - 14, "физическое, эмоциональное, интеллектуальное: 10358 дней, 28 лет");

  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(surface, argv[1]);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    fprintf(stderr, "startup_floor: %s: %s\n", argv[1], cairo_status_to_string(status));
    return 1;
  }
  return 0;
}
