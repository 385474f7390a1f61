// .ico and .cur files: a directory of entries, each a BMP-style image (a
// colour bitmap over an AND mask, rows bottom up), as Windows 3.x has them.
#include "user/cursors/icon_file.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <vector>

namespace win16::user {
namespace {

// Turns the bytes of an .ico or .cur file into one square ARGB32 surface. decodeIconFile checks
// the directory, ranks the entries by size and depth, and tries them in that order until decodeDib
// can read one, which scaled then brings to the wanted size. Header fields are read through u16
// and u32, which give 0 past the end; pixel reads instead rely on decodeDib having checked the
// extent of the rows beforehand.
std::uint32_t u16(std::span<const std::uint8_t> b, std::size_t at) {
  return at + 2 <= b.size() ? static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8)) : 0;
}
std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
  return at + 4 <= b.size() ? static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                                         (static_cast<std::uint32_t>(b[at + 3]) << 24))
                            : 0;
}

cairo_surface_t* decodeDib(std::span<const std::uint8_t> img) {
  const std::uint32_t headerSize = u32(img, 0);
  // This also turns PNG entries away: their first four bytes read as 0x474E5089, far more than the
  // entry's length.
  if (headerSize < 40 || headerSize > img.size()) return nullptr;
  const std::int32_t width = static_cast<std::int32_t>(u32(img, 4));
  const std::int32_t height2 = static_cast<std::int32_t>(u32(img, 8));
  const std::uint32_t bpp = u16(img, 14);
  const std::uint32_t compression = u32(img, 16);
  std::uint32_t colours = u32(img, 32);
  // The stored height counts colour and mask rows together, so 512 allows an image 256 high.
  if (width <= 0 || width > 256 || height2 <= 0 || height2 > 512 || compression != 0) return nullptr;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return nullptr;
  // A 32x32 icon stores 64 here. A stored height of 1 would halve to 0 and is taken as it is.
  const int height = height2 / 2 > 0 ? height2 / 2 : height2;
  // A count of 0 means the full palette, 16 colours at 4 bits; a count too large for the depth is
  // cut to the same.
  if (bpp <= 8 && (colours == 0 || colours > (1u << bpp))) colours = 1u << bpp;
  if (bpp > 8) colours = 0;
  const std::size_t paletteAt = headerSize;
  const std::size_t xorAt = paletteAt + static_cast<std::size_t>(colours) * 4;
  // Rows are padded to 4 bytes. For 32x32 at 4 bits the palette starts at 40, the colours at 104
  // with 16 bytes a row, and the mask at 616 with 4 bytes a row, ending at 744.
  const std::size_t xorStride = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
  const std::size_t andAt = xorAt + xorStride * static_cast<std::size_t>(height);
  const std::size_t andStride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
  if (xorAt > img.size() || andAt > img.size()) return nullptr;
  const bool haveMask = andAt + andStride * static_cast<std::size_t>(height) <= img.size();
  // Only 32-bit images may lack the mask, since they can carry alpha of their own.
  if (!haveMask && bpp != 32) return nullptr;

  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  cairo_surface_flush(s);
  unsigned char* out = cairo_image_surface_get_data(s);
  const int outStride = cairo_image_surface_get_stride(s);
  // A 32-bit image whose alpha bytes are all 0 counts as having no alpha; taken literally it would
  // be wholly invisible. It then uses the mask, or is opaque without one.
  bool anyAlpha = false;
  if (bpp == 32)
    for (int y = 0; y < height && !anyAlpha; ++y)
      for (int x = 0; x < width; ++x)
        if (img[xorAt + static_cast<std::size_t>(y) * xorStride + static_cast<std::size_t>(x) * 4 + 3]) {
          anyAlpha = true;
          break;
        }
  for (int y = 0; y < height; ++y) {
    // Rows are stored bottom up: at height 32, output row 0 reads stored row 31.
    const std::size_t row = xorAt + static_cast<std::size_t>(height - 1 - y) * xorStride;
    const std::size_t maskRow = andAt + static_cast<std::size_t>(height - 1 - y) * andStride;
    auto* px = reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(y) * outStride);
    for (int x = 0; x < width; ++x) {
      std::uint32_t r = 0, g = 0, b = 0, a = 255;
      if (bpp == 32 || bpp == 24) {
        std::size_t at = row + static_cast<std::size_t>(x) * (bpp / 8);
        b = img[at];
        g = img[at + 1];
        r = img[at + 2];
        if (bpp == 32 && anyAlpha) a = img[at + 3];
      } else {
        std::size_t bit = static_cast<std::size_t>(x) * bpp;
        std::uint32_t byte = img[row + bit / 8];
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and takes the
        // high half of the byte, x = 1 shifts by 0 and takes the low half.
        std::uint32_t index = (byte >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
        std::size_t p = paletteAt + static_cast<std::size_t>(index) * 4;
        // An index beyond the palette leaves the pixel black.
        if (index < colours && p + 3 <= img.size()) {
          b = img[p];
          g = img[p + 1];
          r = img[p + 2];
        }
      }
      if (!anyAlpha && haveMask) {
        std::uint32_t m = img[maskRow + static_cast<std::size_t>(x) / 8];
        // A set mask bit means transparent. With a at 0 the premultiplying below clears the colour
        // too, so pixels meant to invert the screen vanish.
        if ((m >> (7 - x % 8)) & 1) a = 0;
      }
      // Premultiplied, as cairo keeps ARGB32.
      r = r * a / 255;
      // For example, 200 at alpha 128 becomes 100.
      g = g * a / 255;
      b = b * a / 255;
      px[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  // Cairo must be told that the pixels were changed behind its back.
  cairo_surface_mark_dirty(s);
  return s;
}

// Takes over src: it is either returned as it is or destroyed once painted into the new surface.
cairo_surface_t* scaled(cairo_surface_t* src, int size) {
  int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
  if (w == size && h == size && cairo_image_surface_get_format(src) == CAIRO_FORMAT_ARGB32) return src;
  cairo_surface_t* dst = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(dst);
  cairo_scale(cr, static_cast<double>(size) / w, static_cast<double>(size) / h);
  cairo_set_source_surface(cr, src, 0, 0);
  // The filter belongs to the source pattern, so it can only be set after the source is.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(src);
  return dst;
}

}  // namespace

DecodedIcon decodeIconFile(std::span<const std::uint8_t> b, int size) {
  DecodedIcon out;
  if (b.size() < 6 || u16(b, 0) != 0) return out;
  const std::uint32_t type = u16(b, 2), count = u16(b, 4);
  // Each directory entry takes 16 bytes. As count is at most 65535, the product cannot overflow 32
  // bits.
  if ((type != 1 && type != 2) || count == 0 || 6 + count * 16 > b.size()) return out;
  // Entries nearest to the size first, deeper colours before shallower.
  std::vector<std::uint32_t> order(count);
  for (std::uint32_t i = 0; i < count; ++i) order[i] = i;
  // Lowest score wins. For size 32, a 32x32 icon scores -8 at 8 bits and -4 at 4 bits, while a
  // 16x16 one at 32 bits scores 2016. A size byte of 0 stands for 256. Cursors keep their hot spot
  // in these words, so depth is left out for them.
  auto score = [&](std::uint32_t i) {
    std::size_t e = 6 + i * 16;
    int w = b[e] ? b[e] : 256, h = b[e + 1] ? b[e + 1] : 256;
    int depth = type == 1 ? static_cast<int>(u16(b, e + 6)) : 0;
    return (std::abs(w - size) + std::abs(h - size)) * 64 - depth;
  };
  std::stable_sort(order.begin(), order.end(), [&](auto x, auto y) { return score(x) < score(y); });
  for (std::uint32_t i : order) {
    std::size_t e = 6 + i * 16;
    std::uint32_t len = u32(b, e + 8), at = u32(b, e + 12);
    // Testing `at` first keeps the subtraction from wrapping, and subtracting avoids an overflow
    // in at + len.
    if (at >= b.size() || len > b.size() - at || len < 8) continue;
    // An entry that is no bitmap (a PNG of later Windows) gives nothing.
    cairo_surface_t* s = decodeDib(b.subspan(at, len));
    if (!s) continue;
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    if (w <= 0 || h <= 0) {
      cairo_surface_destroy(s);
      continue;
    }
    if (type == 2) {
      // Scaled by the width really decoded, not the directory's: a hot spot at 8 in a 16-wide
      // cursor becomes 16 at size 32.
      out.hotX = static_cast<int>(std::lround(static_cast<double>(u16(b, e + 4)) * size / w));
      out.hotY = static_cast<int>(std::lround(static_cast<double>(u16(b, e + 6)) * size / h));
    }
    out.image = scaled(s, size);
    return out;
  }
  return out;
}

}  // namespace win16::user
