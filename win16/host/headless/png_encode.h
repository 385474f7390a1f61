// A cairo image surface as PNG bytes, encoded for speed: no row filters and
// a low zlib level. The pixels are those cairo's own writer stores (RGB when
// every pixel is opaque, straight RGBA otherwise); only the compression is
// lighter, which a snapshot that is written once and read a few times can
// afford.
#pragma once

#include <cairo.h>

#include <string>

namespace win16::headless {

// The surface (ARGB32 or RGB24) as a PNG file's bytes in `out`; false when
// it is not an image surface of those formats or the encoder failed.
bool encodePng(cairo_surface_t* image, std::string* out);

}  // namespace win16::headless
