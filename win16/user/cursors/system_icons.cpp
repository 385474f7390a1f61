#include "user/cursors/system_icons.h"

#include <cmath>

namespace win16::user {
namespace {

void disc(cairo_t* cr, double r, double g, double b) {
  cairo_arc(cr, 16, 16, 14.5, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, r, g, b);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

}  // namespace

cairo_surface_t* drawSystemIcon(std::uintptr_t id) {
  if (id < 32512 || id > 32516) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
  cairo_t* cr = cairo_create(s);
  switch (id) {
    case 32512:  // IDI_APPLICATION: a small window with a navy caption
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_rectangle(cr, 2, 4, 28, 24);
      cairo_fill_preserve(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      cairo_set_source_rgb(cr, 0, 0, 0.5);
      cairo_rectangle(cr, 2.5, 4.5, 27, 5);
      cairo_fill(cr);
      break;
    case 32516:  // IDI_ASTERISK
      // A white disc with a blue "i": its dot, its stem and two serifs.
      disc(cr, 1, 1, 1);
      cairo_set_source_rgb(cr, 0, 0, 0.75);
      cairo_arc(cr, 16, 8.5, 2.5, 0, 2 * M_PI);
      cairo_fill(cr);
      cairo_rectangle(cr, 14, 13, 4, 11);
      cairo_rectangle(cr, 12, 13, 2, 2);
      cairo_rectangle(cr, 12, 22, 8, 2);
      cairo_fill(cr);
      break;
    case 32515:  // IDI_EXCLAMATION: a yellow disc with a black "!"
      disc(cr, 1, 1, 0);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_move_to(cr, 13.5, 6);
      cairo_line_to(cr, 18.5, 6);
      cairo_line_to(cr, 17, 19);
      cairo_line_to(cr, 15, 19);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_arc(cr, 16, 23.5, 2.2, 0, 2 * M_PI);
      cairo_fill(cr);
      break;
    case 32513:  // IDI_HAND: a red disc with a white cross
      disc(cr, 1, 0, 0);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_set_line_width(cr, 3.5);
      cairo_move_to(cr, 10, 10);
      cairo_line_to(cr, 22, 22);
      cairo_move_to(cr, 22, 10);
      cairo_line_to(cr, 10, 22);
      cairo_stroke(cr);
      break;
    case 32514:  // IDI_QUESTION: a white disc with a blue "?"
      disc(cr, 1, 1, 1);
      cairo_set_source_rgb(cr, 0, 0, 0.75);
      cairo_set_line_width(cr, 3.5);
      cairo_arc(cr, 16, 12, 5, M_PI, 2.2 * M_PI);
      cairo_line_to(cr, 16, 19);
      cairo_stroke(cr);
      cairo_arc(cr, 16, 24, 2.2, 0, 2 * M_PI);
      cairo_fill(cr);
      break;
  }
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

}  // namespace win16::user
