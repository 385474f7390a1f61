// The GDI's object table: pens, brushes, fonts, regions and device contexts
// share one 16-bit handle space. Every entry knows its kind, so a handle of
// the wrong kind, a deleted one or a random value is refused by lookup.
#pragma once

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gdi/cairo_fill.h"
#include "gdi/device.h"
#include "gdi/owned.h"
#include "win16/gdi.h"
#include "win16/types.h"

namespace win16::gdi {

struct RealFont;  // the Pango side of a font, font_engine.h

enum class Kind : unsigned char { Pen, Brush, Font, Region, DC };

struct Object {
  explicit Object(Kind k) : kind(k) {}
  virtual ~Object() = default;
  Kind kind;
  bool stock = false;
};

struct Pen : Object {
  Pen() : Object(Kind::Pen) {}
  INT16 style = PS_SOLID;
  int width = 0;  // as created; 0 and 1 both draw one pixel
  COLORREF color = 0;
  int pixelWidth() const { return width < 1 ? 1 : width; }
};

struct Brush : Object {
  Brush() : Object(Kind::Brush) {}
  bool hollow = false;  // NULL_BRUSH
  COLORREF color = 0;
};

struct Font : Object {
  Font() : Object(Kind::Font) {}
  LOGFONT lf{};
  std::shared_ptr<RealFont> real;  // realised on first use
  int realDpi = 96;                // the logical resolution `real` was realised for
  bool resolutionSized = false;    // the height is at the screen's resolution already (gdi/screen_fonts.h)
};

// Half-open rectangle [left, right) x [top, bottom), in plain ints so that
// sums of 16-bit coordinates and origins cannot wrap.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
  Box intersect(const Box& o) const;
  Box offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
};

struct Region : Object {
  Region() : Object(Kind::Region) {}
  Box box;  // only rectangular regions exist
};

enum class DCType : unsigned char { Window, Raster, Printer };

// What SaveDC keeps and RestoreDC gives back.
struct DCAttributes {
  HPEN pen;
  HBRUSH brush;
  HFONT font;
  Pen* penObj = nullptr;  // the selected objects; never deleted while selected
  Brush* brushObj = nullptr;
  Font* fontObj = nullptr;
  COLORREF textColor = 0x000000;
  COLORREF bkColor = 0xFFFFFF;
  INT16 bkMode = OPAQUE;
  UINT align = TA_LEFT | TA_TOP;
  int posX = 0, posY = 0;
  std::optional<Box> clipRgn;  // DC coordinates; none: only the visible area clips
};

struct DC : Object {
  DC() : Object(Kind::DC) {}
  ~DC() override;
  DCType type = DCType::Raster;
  HWND owner;
  cairo_surface_t* surface = nullptr;                           // not owned for window DCs
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> ownSurface;  // raster DCs
  std::unique_ptr<PrintJob> job;                                // printer DCs
  bool docStarted = false;
  std::unique_ptr<cairo_t, CairoDeleter> cr;
  int originX = 0, originY = 0;  // surface position of the DC's (0, 0)
  Box visible;                   // surface coordinates; the window's own clip
  DCAttributes a;
  std::vector<DCAttributes> saved;
  Box effectiveClip;  // surface coordinates: visible ∩ clip region
};

// ---- table ----
HGDIOBJ addObject(std::unique_ptr<Object> obj);  // 0 when the table is full
Object* lookup(WORD handle);
template <class T>
T* lookupAs(WORD handle, Kind kind) {
  Object* o = lookup(handle);
  return (o && o->kind == kind) ? static_cast<T*>(o) : nullptr;
}
inline Pen* penOf(HPEN h) { return lookupAs<Pen>(h.h, Kind::Pen); }
inline Brush* brushOf(HBRUSH h) { return lookupAs<Brush>(h.h, Kind::Brush); }
inline Font* fontOf(HFONT h) { return lookupAs<Font>(h.h, Kind::Font); }
inline Region* regionOf(HRGN h) { return lookupAs<Region>(h.h, Kind::Region); }
inline DC* dcOf(HDC h) { return lookupAs<DC>(h.h, Kind::DC); }
void removeObject(WORD handle);
// Every live DC, for checks that look at all selections.
std::vector<DC*> allDCs();
// Deletes every object and DC but the stock objects (gdi/state_reset.h).
void resetObjects();

// The logical resolution of a DC in pixels per inch, as LOGPIXELSY reports
// it: the printer's own; for screen and memory DCs the desktop's resolution
// for text (96, more where the user has scaled text up).
int logicalDpiOf(const DC& dc);

// A fresh DC's attributes (the stock defaults).
DCAttributes defaultAttributes();

// ---- device contexts ----
// Sets up the cairo context of a DC on its surface and applies the clip.
void attachCairo(DC& dc);
void applyClip(DC& dc);  // after the clip region or the visible area changed

// Fills a box given in DC coordinates with a colour (crisp, clipped).
void fillBox(DC& dc, const Box& b, COLORREF color);

}  // namespace win16::gdi
