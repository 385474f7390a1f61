/*
 * Draws four pictures with cairo and hands them out by the icon bits of a message box style. The
 * first lookup draws all of them into a static array, and later lookups only pick an element. The
 * array owns the surfaces, so a caller borrows the pointer and must not destroy it.
 */
#include "user/message_box_icons.h"

#include <cmath>
#include <memory>

#include "win16/user.h"

namespace win16::dialog {
namespace {

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

enum class Kind { Information, Exclamation, Stop, Question };

void disc(cairo_t* cr, double r, double g, double b) {
  cairo_arc(cr, 16, 16, 14.5, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, r, g, b);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

Surface draw(Kind kind) {
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32));
  cairo_t* cr = cairo_create(s.get());
  switch (kind) {
    case Kind::Information:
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
    case Kind::Exclamation:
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
    case Kind::Stop:
      disc(cr, 0.85, 0, 0);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_set_line_width(cr, 3.5);
      cairo_move_to(cr, 10, 10);
      cairo_line_to(cr, 22, 22);
      cairo_move_to(cr, 22, 10);
      cairo_line_to(cr, 10, 22);
      cairo_stroke(cr);
      break;
    case Kind::Question:
      disc(cr, 1, 1, 1);
      cairo_set_source_rgb(cr, 0, 0, 0.75);
      cairo_set_line_width(cr, 3.5);
      // The arc runs from 180 to 396 degrees, over the top and down the right side, and ends near
      // (20, 14.9). The next line joins that point to the stem's foot.
      cairo_arc(cr, 16, 12, 5, M_PI, 2.2 * M_PI);
      cairo_line_to(cr, 16, 19);
      cairo_stroke(cr);
      cairo_arc(cr, 16, 24, 2.2, 0, 2 * M_PI);
      cairo_fill(cr);
      break;
  }
  cairo_destroy(cr);
  cairo_surface_flush(s.get());
  return s;
}

}  // namespace

cairo_surface_t* messageBoxIcon(UINT style) {
  // The cases below index this array by position, so its order must match them.
  static const Surface icons[] = {draw(Kind::Stop), draw(Kind::Question), draw(Kind::Exclamation),
                                  draw(Kind::Information)};
  // The mask drops the button bits: 0x0034 becomes 0x0030, the exclamation icon.
  switch (style & 0x00F0) {
    case MB_ICONHAND: return icons[0].get();
    case MB_ICONQUESTION: return icons[1].get();
    case MB_ICONEXCLAMATION: return icons[2].get();
    case MB_ICONASTERISK: return icons[3].get();
    default: return nullptr;
  }
}

}  // namespace win16::dialog
