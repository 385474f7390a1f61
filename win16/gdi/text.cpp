// TextOut, GetTextExtent and GetTextMetrics over the realised fonts.
#include <cstdlib>
#include <string>
#include <string_view>

#include "gdi/font_engine.h"
#include "gdi/gdi_trace.h"
#include "gdi/objects.h"
#include "gdi/output_watch.h"
#include "kernel/clamp16.h"
#include "kernel/codepage.h"
#include "kernel/cyrillic_reading.h"

using namespace win16::gdi;

namespace {

// The font a LOGFONT gives on a DC. On the screen, a height whose width is
// left to the font is in pixels of the standard 96-dpi screen, and a desktop
// that scales its text up realises it that much larger (12 pixels are 15 at
// 120 dpi), as the dialogs' fonts grow by their points. A font whose width
// is given too was proportioned by its program to its own drawing in device
// pixels (a chart's labels to its columns) and grows with that drawing; a
// font sized from the logical resolution is at the scale already (both as
// asked). Printers realise every font as asked.
RealFont& realOf(const DC& dc, Font& f) {
  const bool asAsked = dc.type == DCType::Printer || f.lf.lfWidth != 0 || f.resolutionSized;
  const int dpi = asAsked ? 96 : logicalDpiOf(dc);
  if (!f.real || f.realDpi != dpi) {
    LOGFONT lf = f.lf;
    if (dpi != 96) {
      const long height = lf.lfHeight == 0 ? -12 : lf.lfHeight;  // 0: the default character height
      const long scaled = (std::labs(height) * dpi + 48) / 96;   // halves round up, as MulDiv's do
      lf.lfHeight = win16::clamp16(height < 0 ? -scaled : scaled);
    }
    f.real = realize(lf);
    f.realDpi = dpi;
  }
  return *f.real;
}

bool validText(LPCSTR text, INT16 count) { return count >= 0 && (count == 0 || text); }

std::string_view bytesOf(LPCSTR text, INT16 count) {
  // An empty text may come with a null pointer, so no view is built from it.
  return count > 0 ? std::string_view(text, static_cast<std::size_t>(count)) : std::string_view();
}

}  // namespace

BOOL TextOut(HDC hdc, INT16 x, INT16 y, LPCSTR text, INT16 count) {
  DC* dc = dcOf(hdc);
  if (!dc || !validText(text, count)) return FALSE;
  DCAttributes& a = dc->a;
  RealFont& rf = realOf(*dc, *a.fontObj);
  std::string_view bytes = bytesOf(text, count);
  const RealFont::Text& t = rf.text(bytes);
  const TEXTMETRIC& tm = rf.tm;

  // With TA_UPDATECP the text starts at the current position and the
  // arguments are not used.
  bool updateCp = (a.align & TA_UPDATECP) != 0;
  int refX = updateCp ? a.posX : x;
  int refY = updateCp ? a.posY : y;
  UINT horz = a.align & TA_CENTER;
  UINT vert = a.align & TA_BASELINE;
  int left = horz == TA_CENTER ? refX - t.width / 2 : horz == TA_RIGHT ? refX - t.width : refX;
  int top = vert == TA_BASELINE ? refY - tm.tmAscent : vert == TA_BOTTOM ? refY - tm.tmHeight : refY;

  if (win16::trace::enabled())
    drawRecord("TextOut", hdc, *dc)
        .num("x", x)
        .num("y", y)
        .str("text", win16::cp::toUtf8(bytes, rf.charset))
        .num("left", left)
        .num("top", top)
        .num("width", t.width)
        .num("height", tm.tmHeight)
        .emit();

  if (OutputWatch* watch = outputWatch(); watch && dc->type == DCType::Window)
    watch->textDrawn(hdc, dc->owner, left, top, t.width, tm.tmHeight, bytes, rf.charset,
                     a.fontObj->lf.lfUnderline != 0);

  if (a.bkMode == OPAQUE) fillBox(*dc, {left, top, left + t.width, top + tm.tmHeight}, a.bkColor);
  if (cairo_t* cr = dc->cr.get(); cr && count > 0) {
    setSource(cr, a.textColor);
    // A printed page keeps its text with the glyphs, and that text is how
    // the words read (a Latin letter in a Russian word reads as the Cyrillic
    // one it looks like), so that the page's words can be found and copied;
    // the glyphs are those painted.
    const std::string reading = dc->type == DCType::Printer ? win16::kernel::readAsCyrillic(t.utf8) : std::string();
    const auto show = [&] {
      if (reading.empty() || reading == t.utf8)
        t.show(cr);
      else
        t.show(cr, reading);
    };
    double baselineTop = top + (tm.tmAscent - t.baseline);
    if (rf.scaleX == 1.0) {
      cairo_move_to(cr, left, baselineTop);
      show();
    } else {
      cairo_matrix_t saved;
      cairo_get_matrix(cr, &saved);
      cairo_translate(cr, left, baselineTop);
      cairo_scale(cr, rf.scaleX, 1.0);
      cairo_move_to(cr, 0, 0);
      show();
      cairo_set_matrix(cr, &saved);
    }
    cairo_new_path(cr);
  }
  if (updateCp) {
    if (horz == TA_RIGHT)
      a.posX = refX - t.width;
    else if (horz != TA_CENTER)
      a.posX = refX + t.width;
  }
  return TRUE;
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, INT16 count) {
  DC* dc = dcOf(hdc);
  if (!dc || !validText(text, count)) return 0;
  RealFont& rf = realOf(*dc, *dc->a.fontObj);
  const RealFont::Text& t = rf.text(bytesOf(text, count));
  return MAKELONG(static_cast<WORD>(t.width), static_cast<WORD>(rf.tm.tmHeight));
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm) {
  DC* dc = dcOf(hdc);
  if (!dc || !tm) return FALSE;
  *tm = realOf(*dc, *dc->a.fontObj).tm;
  return TRUE;
}
