// A raster DC for one test and ways to look at its pixels.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "gdi/surface_dc.h"
#include "win16.h"

namespace gdi_test {

// A pixel of an ARGB32 surface (opaque, as the layer's surfaces are).
inline COLORREF pixelAt(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const unsigned char* row =
      cairo_image_surface_get_data(s) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
  std::uint32_t px = reinterpret_cast<const std::uint32_t*>(row)[x];
  return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}

class RasterDC {
 public:
  RasterDC(int w, int h) : hdc_(win16::gdi::createRasterDC(w, h)), w_(w), h_(h) {}
  ~RasterDC() { DeleteDC(hdc_); }
  RasterDC(const RasterDC&) = delete;
  RasterDC& operator=(const RasterDC&) = delete;
  operator HDC() const { return hdc_; }
  int width() const { return w_; }
  int height() const { return h_; }

  // The colour on the surface itself, whatever the DC's clip says.
  COLORREF at(int x, int y) const { return pixelAt(win16::gdi::surfaceOf(hdc_), x, y); }
  bool isWhite(int x, int y) const { return at(x, y) == RGB(255, 255, 255); }
  // Row y (or column x) as a string: '#' for pixels of `c`, '.' otherwise.
  std::string row(int y, COLORREF c, int from = 0, int to = -1) const {
    std::string s;
    for (int x = from; x < (to < 0 ? w_ : to); ++x) s += at(x, y) == c ? '#' : '.';
    return s;
  }
  std::string column(int x, COLORREF c, int from = 0, int to = -1) const {
    std::string s;
    for (int y = from; y < (to < 0 ? h_ : to); ++y) s += at(x, y) == c ? '#' : '.';
    return s;
  }
  int count(COLORREF c) const {
    int n = 0;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) n += at(x, y) == c;
    return n;
  }
  // Pixels that are not white.
  int inked() const {
    int n = 0;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) n += !isWhite(x, y);
    return n;
  }
  // Bounding box of the non-white pixels; right and bottom exclusive.
  RECT inkBox() const {
    RECT r{static_cast<INT16>(w_), static_cast<INT16>(h_), 0, 0};
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        if (!isWhite(x, y)) {
          r.left = std::min<INT16>(r.left, x);
          r.top = std::min<INT16>(r.top, y);
          r.right = std::max<INT16>(r.right, x + 1);
          r.bottom = std::max<INT16>(r.bottom, y + 1);
        }
    return r;
  }

 private:
  HDC hdc_;
  int w_, h_;
};

inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kRed = RGB(200, 0, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 200);

// An Arial LOGFONT made the way the program makes its fonts.
inline LOGFONT arialFont(INT16 height, INT16 width, BYTE charset = RUSSIAN_CHARSET, BYTE underline = 0) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfCharSet = charset;
  lf.lfUnderline = underline;
  lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Arial");
  return lf;
}

}  // namespace gdi_test
