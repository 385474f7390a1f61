// Device contexts: window, raster and printer DCs, selections, the text and
// background attributes, SaveDC/RestoreDC and the device capabilities.
#include <algorithm>

#include "gdi/font_engine.h"
#include "gdi/gdi_trace.h"
#include "gdi/objects.h"
#include "gdi/raster.h"
#include "gdi/surface_dc.h"
#include "kernel/clamp16.h"

namespace win16::gdi {

// Keeps the device contexts behind HDC handles. The create functions fill in a DC's type, surface
// and visible box, then addDC gives it default attributes, a cairo context and a handle. Calls on
// a handle look the DC up first and answer zero, null or false when there is none. Selections,
// colours and modes live in the attribute block `a`, which SaveDC and RestoreDC copy whole; the
// cairo context is separate, so the clip has to be applied again whenever the context or the block
// is replaced.
DC::~DC() = default;

// Makes a new cairo context for the DC's current surface. With no surface the DC is left without a
// context, which drawing code has to test for, as drawImage does.
void attachCairo(DC& dc) {
  dc.cr.reset();
  if (!dc.surface) return;
  dc.cr.reset(cairo_create(dc.surface));
  // Lines and shapes are crisp device pixels; glyphs keep their own
  // antialiasing from the font options.
  cairo_set_antialias(dc.cr.get(), CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(dc.cr.get(), CAIRO_FILL_RULE_WINDING);
  cairo_translate(dc.cr.get(), dc.originX, dc.originY);
  // A new context starts unclipped, so the DC's clip is put back here.
  applyClip(dc);
}

void fillBox(DC& dc, const Box& b, COLORREF color) { fillBoxes(dc, &b, 1, color); }

namespace {

// The surface's extent in layer pixels (a HiDPI surface has more device
// pixels per layer pixel).
Box surfaceBox(cairo_surface_t* s) {
  // Only an image surface can tell its size. A surface 2048 pixels wide with a device scale of 2
  // gives 1024 layer pixels; for other surfaces, or none, the largest 16-bit extent stands in, so
  // that the caller's clip alone sets the limit.
  if (s && cairo_surface_get_type(s) == CAIRO_SURFACE_TYPE_IMAGE) {
    double sx = 1, sy = 1;
    cairo_surface_get_device_scale(s, &sx, &sy);
    if (sx <= 0) sx = 1;
    if (sy <= 0) sy = 1;
    return {0, 0, static_cast<int>(cairo_image_surface_get_width(s) / sx),
            static_cast<int>(cairo_image_surface_get_height(s) / sy)};
  }
  return {0, 0, 0x7FFF, 0x7FFF};
}

// The surface, origin and visible box must be set before this call, because attachCairo builds the
// context from them.
HDC addDC(std::unique_ptr<DC> dc) {
  dc->a = defaultAttributes();
  attachCairo(*dc);
  return HDC(addObject(std::move(dc)).h);
}

}  // namespace

HDC createWindowDC(cairo_surface_t* surface, int originX, int originY, RECT clip, HWND owner) {
  auto dc = std::make_unique<DC>();
  dc->type = DCType::Window;
  dc->owner = owner;
  dc->surface = surface;
  dc->originX = originX;
  dc->originY = originY;
  // The clip is cut to the surface, so the visible box never reaches past its pixels.
  dc->visible = Box{clip.left, clip.top, clip.right, clip.bottom}.intersect(surfaceBox(surface));
  return addDC(std::move(dc));
}

// Moves a live window DC to another surface or place under the same handle. The attributes are not
// reset, so selected objects, colours and saved levels carry over; only the context is rebuilt.
void retargetWindowDC(HDC hdc, cairo_surface_t* surface, int originX, int originY, RECT clip) {
  DC* dc = dcOf(hdc);
  if (!dc || dc->type != DCType::Window) return;
  dc->surface = surface;
  dc->originX = originX;
  dc->originY = originY;
  dc->visible = Box{clip.left, clip.top, clip.right, clip.bottom}.intersect(surfaceBox(surface));
  attachCairo(*dc);
}

void releaseWindowDC(HDC hdc) {
  DC* dc = dcOf(hdc);
  if (!dc || dc->type != DCType::Window) return;
  removeObject(hdc.h);
}

HDC createRasterDC(int width, int height) {
  // A zero or negative size becomes 1, and the upper bound keeps the size within what
  // GetDeviceCaps can return in 16 bits.
  width = std::clamp(width, 1, 0x7FFF);
  height = std::clamp(height, 1, 0x7FFF);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Cairo reports failure through the surface's status rather than a null pointer, and even the
  // failed surface is passed to destroy.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return HDC();
  }
  auto dc = std::make_unique<DC>();
  dc->type = DCType::Raster;
  // ownSurface keeps the bitmap alive for as long as the DC; `surface` is the plain pointer that
  // the drawing code uses for every type of DC.
  dc->ownSurface.reset(s);
  dc->surface = s;
  dc->visible = {0, 0, width, height};
  HDC h = addDC(std::move(dc));
  if (DC* d = dcOf(h)) {
    cairo_t* cr = d->cr.get();
    // A new ARGB32 surface is fully transparent, so it is painted opaque white before use.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }
  return h;
}

// Takes the job over in every case: on failure it is destroyed with the parameter. On success the
// DC holds it, which keeps the page surface alive, as that belongs to the job.
HDC createPrinterDC(std::unique_ptr<gdi::PrintJob> job) {
  if (!job || !job->surface()) return HDC();
  auto dc = std::make_unique<DC>();
  dc->type = DCType::Printer;
  dc->surface = job->surface();
  dc->visible = {0, 0, std::max(0, job->horzRes()), std::max(0, job->vertRes())};
  dc->job = std::move(job);
  return addDC(std::move(dc));
}

cairo_surface_t* surfaceOf(HDC hdc) {
  DC* dc = dcOf(hdc);
  if (!dc) return nullptr;
  // Pending cairo drawing is completed first, so that a caller reading the surface directly sees
  // it.
  if (dc->cr) cairo_surface_flush(dc->surface);
  return dc->surface;
}

bool drawImage(HDC hdc, int x, int y, cairo_surface_t* image) {
  DC* dc = dcOf(hdc);
  if (!dc || !dc->cr || !image) return false;
  if (win16::trace::enabled())
    drawRecord("DrawImage", hdc, *dc)
        .num("x", x)
        .num("y", y)
        .num("width", cairo_image_surface_get_width(image))
        .num("height", cairo_image_surface_get_height(image))
        .emit();
  cairo_t* cr = dc->cr.get();
  // The position counts from the DC's origin, since the context is already translated.
  cairo_set_source_surface(cr, image, x, y);
  cairo_paint(cr);
  return true;
}

int logicalDpiOf(const DC& dc) {
  // The lower bound of 1 keeps callers from dividing by zero if a job reports no resolution.
  if (dc.type == DCType::Printer) return std::max(1, dc.job->dpiY());
  // A desktop that scales its text makes the logical inch larger; an answer
  // out of reason keeps the usual 96.
  const int logical = screen().logicalDpi();
  return logical >= 48 && logical <= 480 ? logical : 96;
}

}  // namespace win16::gdi

using namespace win16::gdi;
using win16::clamp16;

BOOL DeleteDC(HDC hdc) {
  DC* dc = dcOf(hdc);
  if (!dc || dc->type == DCType::Window) return FALSE;  // window DCs go back through ReleaseDC
  if (dc->type == DCType::Printer && dc->docStarted && dc->job) {
    // A document left open is abandoned rather than sent half done.
    dc->job->abortDoc();
    dc->docStarted = false;
  }
  // The object goes last, because the job used above belongs to it.
  removeObject(hdc.h);
  return TRUE;
}

// Pens, brushes and fonts are stored twice, as the handle to give back later and as a pointer that
// spares drawing code the lookup; the two must change together. The previous handle is returned so
// that the caller can select it again.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj) {
  DC* dc = dcOf(hdc);
  if (!dc) return HGDIOBJ();
  Object* o = lookup(obj.h);
  if (!o) return HGDIOBJ();
  DCAttributes& a = dc->a;
  switch (o->kind) {
    case Kind::Pen: {
      HGDIOBJ old = a.pen;
      a.pen = HPEN(obj.h);
      a.penObj = static_cast<Pen*>(o);
      return old;
    }
    case Kind::Brush: {
      HGDIOBJ old = a.brush;
      a.brush = HBRUSH(obj.h);
      a.brushObj = static_cast<Brush*>(o);
      return old;
    }
    case Kind::Font: {
      HGDIOBJ old = a.font;
      a.font = HFONT(obj.h);
      a.fontObj = static_cast<Font*>(o);
      return old;
    }
    case Kind::Region: {
      // A region is copied in as the clip region; the answer is its type.
      INT16 type = SelectClipRgn(hdc, HRGN(obj.h));
      return HGDIOBJ(static_cast<WORD>(type));
    }
    case Kind::DC:
      break;
  }
  return HGDIOBJ();
}

INT16 SaveDC(HDC hdc) {
  DC* dc = dcOf(hdc);
  // The limit keeps the returned level within a positive INT16, as 0 means failure.
  if (!dc || dc->saved.size() >= 0x7FFE) return 0;
  dc->saved.push_back(dc->a);
  return static_cast<INT16>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, INT16 level) {
  DC* dc = dcOf(hdc);
  if (!dc || level == 0) return FALSE;
  int n = static_cast<int>(dc->saved.size());
  // Positive levels count from the first SaveDC, negative ones back from the last. With three
  // saved, -1 gives 3 + -1 + 1 = 3 and -2 gives 2.
  int target = level < 0 ? n + level + 1 : level;  // -1: the last SaveDC
  if (target < 1 || target > n) return FALSE;
  dc->a = dc->saved[target - 1];
  // The restored level and those above it are dropped: going back to level 2 of 3 leaves one
  // saved.
  dc->saved.resize(target - 1);
  applyClip(*dc);
  return TRUE;
}

UINT SetTextAlign(HDC hdc, UINT align) {
  DC* dc = dcOf(hdc);
  if (!dc) return 0;
  UINT old = dc->a.align;
  dc->a.align = align;
  return old;
}

UINT GetTextAlign(HDC hdc) {
  DC* dc = dcOf(hdc);
  return dc ? dc->a.align : 0;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  DC* dc = dcOf(hdc);
  if (!dc) return 0;
  COLORREF old = dc->a.textColor;
  // Only the three colour bytes are kept; the flag byte on top is cleared.
  dc->a.textColor = color & 0xFFFFFF;
  return old;
}

COLORREF GetTextColor(HDC hdc) {
  DC* dc = dcOf(hdc);
  return dc ? dc->a.textColor : 0;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  DC* dc = dcOf(hdc);
  if (!dc) return 0;
  COLORREF old = dc->a.bkColor;
  dc->a.bkColor = color & 0xFFFFFF;
  return old;
}

INT16 SetBkMode(HDC hdc, INT16 mode) {
  DC* dc = dcOf(hdc);
  // Neither valid mode is 0, so a 0 answer always means that nothing was changed.
  if (!dc || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
  INT16 old = dc->a.bkMode;
  dc->a.bkMode = mode;
  return old;
}

INT16 GetBkMode(HDC hdc) {
  DC* dc = dcOf(hdc);
  return dc ? dc->a.bkMode : 0;
}

INT16 GetDeviceCaps(HDC hdc, INT16 index) {
  DC* dc = dcOf(hdc);
  if (!dc) return 0;
  int horz = 0, vert = 0;
  int dpiX = logicalDpiOf(*dc), dpiY = dpiX;
  int tech = DT_RASDISPLAY;
  switch (dc->type) {
    case DCType::Window:
      horz = screen().screenWidth();
      vert = screen().screenHeight();
      break;
    case DCType::Raster:
      // A raster DC's visible box starts at 0,0, so its right and bottom are the bitmap's width
      // and height.
      horz = dc->visible.right;
      vert = dc->visible.bottom;
      break;
    case DCType::Printer:
      horz = dc->job->horzRes();
      vert = dc->job->vertRes();
      // A printer's two resolutions may differ, so both replace the single logical value set
      // above.
      dpiX = std::max(1, dc->job->dpiX());
      dpiY = std::max(1, dc->job->dpiY());
      tech = DT_RASPRINTER;
      break;
  }
  switch (index) {
    case DRIVERVERSION:
      return 0x030A;
    case TECHNOLOGY:
      return static_cast<INT16>(tech);
    case HORZSIZE:
      // An inch is 25.4 mm, written as 254/10 to stay in integers: 1024 pixels at 96 per inch give
      // 260096 / 960 = 270, rounded down.
      return clamp16(horz * 254L / (dpiX * 10L));  // millimetres
    case VERTSIZE:
      return clamp16(vert * 254L / (dpiY * 10L));
    case HORZRES:
      return clamp16(horz);
    case VERTRES:
      return clamp16(vert);
    case BITSPIXEL:
      return 24;
    case PLANES:
      return 1;
    case NUMCOLORS:
      return -1;  // more colours than a palette holds
    case LOGPIXELSX:
      return clamp16(dpiX);
    case LOGPIXELSY:
      return clamp16(dpiY);
    default:
      return 0;
  }
}
