// Pictures looked at pixel by pixel: a PNG read back (a snapshot the program
// or the headless host wrote), or a cairo image surface the layer draws on.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "win16.h"

namespace support {

class Image {
 public:
  // Reads a PNG; ok() is false when it cannot be read.
  explicit Image(const std::string& pngPath);
  ~Image();
  Image(Image&& other) noexcept;
  Image& operator=(Image&&) = delete;
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  bool ok() const;
  int width() const;
  int height() const;
  // The pixel as 0xRRGGBB; 0xFFFFFFFF outside the picture or when none was read.
  std::uint32_t rgb(int x, int y) const { return rgbAt(surface_, x, y); }

  // The pixel of any image surface, as rgb() gives it.
  static std::uint32_t rgbAt(cairo_surface_t* surface, int x, int y);

 private:
  cairo_surface_t* surface_;
};

// A snapshot of a top-level window on the headless host (with its frame or
// only its client area), written as PNG the way --snapshot writes it and
// read back; ok() is false when it could not be written.
Image snapshot(HWND top, bool withFrame = true);

}  // namespace support
