// Reading one image out of an .ico or .cur file.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <span>

namespace win16::user {

struct DecodedIcon {
  cairo_surface_t* image = nullptr;  // ARGB32, size x size; the caller owns it
  int hotX = 0, hotY = 0;            // cursors: the hot spot, scaled with the image
};

// The entry nearest to size x size, scaled to that size. image stays null
// for bytes that are no icon or cursor file, or hold only entries that
// cannot be read (every offset and length is checked).
DecodedIcon decodeIconFile(std::span<const std::uint8_t> bytes, int size);

}  // namespace win16::user
