// Device contexts over cairo surfaces, for USER (window DCs), printing
// (printer DCs) and tests (raster DCs on memory surfaces).
#pragma once

#include <cairo.h>

#include <memory>

#include "gdi/device.h"
#include "win16/types.h"

namespace win16::gdi {

// A DC that draws on `surface` with its origin at (originX, originY) of the
// surface and everything clipped to `clip` (surface coordinates). The
// surface must outlive the DC. `owner` is the window, for the trace.
HDC createWindowDC(cairo_surface_t* surface, int originX, int originY, RECT clip, HWND owner);
// Moves an existing window DC (the window moved or its surface was replaced).
void retargetWindowDC(HDC hdc, cairo_surface_t* surface, int originX, int originY, RECT clip);
void releaseWindowDC(HDC hdc);  // the DC and its selections go; objects stay

// A printer DC on the job's page surface; DeleteDC ends it. STARTDOC,
// NEWFRAME and ENDDOC go to the job.
HDC createPrinterDC(std::unique_ptr<PrintJob> job);

// A DC on a new white ARGB32 memory surface of this size; DeleteDC frees both.
HDC createRasterDC(int width, int height);
cairo_surface_t* surfaceOf(HDC hdc);  // the surface a DC draws on; null if invalid

// Paints an ARGB32 image (an icon) with its top-left corner at (x, y) of
// the DC, through the DC's clip; for USER's DrawIcon.
bool drawImage(HDC hdc, int x, int y, cairo_surface_t* image);

// Counts of live objects, for tests that check a painting returns them.
int liveObjectCount();  // pens, brushes, fonts and regions, stock objects not counted
int liveDCCount();

}  // namespace win16::gdi
