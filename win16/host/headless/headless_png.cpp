// Snapshots: a top-level window's client surface, alone or inside the frame
// and caption of the Windows 3.1 look, written as PNG.
#include <pango/pangocairo.h>

#include <algorithm>
#include <string>

#include "gdi/cairo_fill.h"
#include "host/headless/headless.h"
#include "host/headless/png_encode.h"
#include "kernel/codepage.h"
#include "user/input.h"
#include "user/inspect.h"
#include "user/nonclient.h"

namespace win16::headless {
namespace {

// Composes a picture of one window on a new cairo image, then encodes it and writes the file.
// writePng takes the frame's measures and colours from user::, paints border and notches, lets
// drawCaption add the caption and last lays the client surface inside, clipped to its rectangle.
// Later fills cover earlier ones, so this order matters. Rectangles without width or height are
// dropped here, which lets the callers subtract margins freely on very small windows.
void fill(cairo_t* cr, double x, double y, double w, double h, COLORREF c) {
  if (w > 0 && h > 0) gdi::fillSolidRect(cr, x, y, w, h, c);
}

// Four fills one pixel thick, all inside the rectangle. A cairo stroke along the same edges would
// straddle two pixel rows and blur.
void outline(cairo_t* cr, double x, double y, double w, double h, COLORREF c) {
  fill(cr, x, y, w, 1, c);
  fill(cr, x, y + h - 1, w, 1, c);
  fill(cr, x, y, 1, h, c);
  fill(cr, x + w - 1, y, 1, h, c);
}

// Cairo's y grows downward, so a negative d puts the base below the tip. With half 4 and up set, d
// is -2: the base lies at cy + 2, the tip at cy - 2.
void triangle(cairo_t* cr, double cx, double cy, double half, bool up) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  double d = up ? -half / 2 : half / 2;
  cairo_move_to(cr, cx - half, cy - d);
  cairo_line_to(cr, cx + half, cy - d);
  cairo_line_to(cr, cx, cy + d);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// Works inward from both ends: the system-menu box moves the left edge of the text, the buttons
// move the right one, and the title is centred in what remains.
void drawCaption(cairo_t* cr, HWND top, const user::Frame& f, int outerW) {
  const int b = f.border;
  const int barH = user::captionHeight() - 1;  // the last row is the line under the caption
  const int x0 = b, x1 = outerW - b, y0 = b;
  const user::FrameColors colors = user::frameColors(f.active);
  fill(cr, x0, y0, x1 - x0, barH, colors.caption);
  fill(cr, x0, y0 + barH, x1 - x0, 1, colors.line);
  int textLeft = x0, textRight = x1;
  const COLORREF face = colors.face, black = colors.line;
  if (f.sysMenu) {
    // The system-menu box: a bar with its shadow, on whole pixel rows.
    const int barMidY = y0 + barH / 2;
    fill(cr, x0, y0, barH, barH, face);
    fill(cr, x0 + barH, y0, 1, barH, black);
    // The outline drawn next covers all but the middle row of these three, so the highlight shows
    // as one line inside a black box.
    fill(cr, x0 + 3, barMidY - 1, barH - 6, 3, colors.highlight);
    outline(cr, x0 + 3, barMidY - 1, barH - 6, 3, black);
    fill(cr, x0 + 4, barMidY + 2, barH - 6, 1, colors.shadow);
    textLeft = x0 + barH + 1;
  }
  int right = x1;
  // Each call uses barH pixels for the button and one for the line at its left. With barH 19 and
  // x1 200 the first button covers 181 to 199, its line is at 180, and a second button covers 161
  // to 179. The first one drawn is therefore the outermost.
  auto box = [&](bool up) {
    right -= barH;
    fill(cr, right, y0, barH, barH, face);
    fill(cr, right - 1, y0, 1, barH, black);
    fill(cr, right + barH - 2, y0 + 1, 1, barH - 2, colors.shadow);
    fill(cr, right, y0 + barH - 2, barH - 1, 1, colors.shadow);
    triangle(cr, right + barH / 2.0, y0 + barH / 2.0, 4, up);
    right -= 1;
  };
  if (f.maxBox) box(true);
  if (f.minBox) box(false);
  textRight = right;

  std::string utf8 = cp::toUtf8(inspect::windowText(top));
  // Leaves before any Pango object exists, so there is nothing to free on this path.
  if (utf8.empty() || textRight <= textLeft) return;
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Liberation Sans Bold");
  pango_font_description_set_absolute_size(font, 12 * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, utf8.c_str(), -1);
  // Both the ellipsis and the centring work against this width; without it the layout would be as
  // wide as its text.
  pango_layout_set_width(layout, (textRight - textLeft) * PANGO_SCALE);
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  int tw, th;
  pango_layout_get_pixel_size(layout, &tw, &th);
  COLORREF tc = colors.captionText;
  // The clip keeps glyphs taller than the bar off the border and the line below; the restore lifts
  // it again.
  cairo_save(cr);
  cairo_rectangle(cr, textLeft, y0, textRight - textLeft, barH);
  cairo_clip(cr);
  gdi::setSource(cr, tc);
  cairo_move_to(cr, textLeft, y0 + (barH - th) / 2.0);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
  pango_font_description_free(font);
  g_object_unref(layout);
}

}  // namespace

bool writePng(HWND top, const std::string& path, bool withFrame, std::string* why, kernel::WriteMode mode) {
  cairo_surface_t* client = input::surfaceOf(top);
  if (!client || path.empty()) {
    if (why) *why = client ? "no file name" : "no such window";
    return false;
  }
  cairo_surface_flush(client);
  const RECT cr = inspect::clientRect(top);
  // No more than the window's surface holds (it is capped for huge windows).
  const int cw = std::min<int>(cr.right, user::kMaxSurfaceSide), ch = std::min<int>(cr.bottom, user::kMaxSurfaceSide);
  user::Frame f = user::frameOf(top);
  if (!withFrame) {
    f = user::Frame{};
  }
  // An empty client area without a frame still gives a picture of 1 by 1, since encodePng refuses
  // a side of 0.
  const int W = std::max(1, cw + f.left + f.right), H = std::max(1, ch + f.top + f.bottom);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  cairo_t* c = cairo_create(out);
  if (f.left || f.top || f.right || f.bottom) {
    const user::FrameColors colors = user::frameColors(f.active);
    const COLORREF black = colors.line;
    if (f.thick) {
      // Floods the whole picture; the caption and the client area cover the middle later. With W
      // 100 and a border of 4, the inner outline runs from column 3 to column 96, the innermost
      // ring of the border.
      fill(c, 0, 0, W, H, colors.border);
      outline(c, 0, 0, W, H, black);
      outline(c, f.border - 1, f.border - 1, W - 2 * (f.border - 1), H - 2 * (f.border - 1), black);
      // The notches that mark the sizing corners.
      const int corner = user::captionHeight() + f.border;
      // Mirrored pairs: with W 100 and corner 24 the notches stand in columns 24 and 75, each with
      // 24 pixels outside it.
      fill(c, corner, 0, 1, f.border, black);
      fill(c, W - corner - 1, 0, 1, f.border, black);
      fill(c, corner, H - f.border, 1, f.border, black);
      fill(c, W - corner - 1, H - f.border, 1, f.border, black);
      fill(c, 0, corner, f.border, 1, black);
      fill(c, 0, H - corner - 1, f.border, 1, black);
      fill(c, W - f.border, corner, f.border, 1, black);
      fill(c, W - f.border, H - corner - 1, f.border, 1, black);
    } else if (f.border > 1) {
      fill(c, 0, 0, W, H, f.active ? colors.caption : colors.border);
      outline(c, 0, 0, W, H, black);
    } else {
      outline(c, 0, 0, W, H, black);
    }
    if (f.caption) drawCaption(c, top, f, W);
  }
  cairo_save(c);
  cairo_rectangle(c, f.left, f.top, cw, ch);
  cairo_clip(c);
  // A surface with a device scale shows at its size in layer pixels.
  cairo_set_source_surface(c, client, f.left, f.top);
  cairo_paint(c);
  cairo_restore(c);
  cairo_destroy(c);
  // The whole file is built in memory before the path is touched, so a failed encoding leaves an
  // existing file as it was.
  std::string bytes;
  const bool encoded = encodePng(out, &bytes);
  cairo_surface_destroy(out);
  if (!encoded) {
    if (why) *why = "the picture could not be encoded";
    return false;
  }
  kernel::WriteError error;
  if (kernel::writeFileAtomically(path, bytes, &error, mode)) return true;
  if (why) *why = kernel::describeWriteError(error);
  return false;
}

}  // namespace win16::headless
