#include "host/headless/png_encode.h"

#include <png.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace win16::headless {
namespace {

bool opaque(const unsigned char* data, int width, int height, int stride) {
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x)
      if ((row[x] >> 24) != 0xFF) return false;
  }
  return true;
}

// Cairo keeps native-endian 32-bit pixels, alpha premultiplied; PNG wants
// bytes in order, alpha straight. Rounded as cairo's writer rounds.
void toRgb(const unsigned char* data, int width, int height, int stride, bool alpha, std::vector<png_byte>* px) {
  const int channels = alpha ? 4 : 3;
  px->resize(static_cast<std::size_t>(width) * height * channels);
  png_byte* out = px->data();
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      const unsigned a = p >> 24;
      if (alpha) {
        if (a == 0) {
          r = g = b = 0;
        } else if (a != 0xFF) {
          r = (r * 255 + a / 2) / a;
          g = (g * 255 + a / 2) / a;
          b = (b * 255 + a / 2) / a;
        }
      }
      *out++ = static_cast<png_byte>(r);
      *out++ = static_cast<png_byte>(g);
      *out++ = static_cast<png_byte>(b);
      if (alpha) *out++ = static_cast<png_byte>(a);
    }
  }
}

}  // namespace

bool encodePng(cairo_surface_t* image, std::string* out) {
  if (!image || !out || cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  const cairo_format_t format = cairo_image_surface_get_format(image);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return false;
  cairo_surface_flush(image);
  const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  if (!data || width <= 0 || height <= 0) return false;
  const bool alpha = format == CAIRO_FORMAT_ARGB32 && !opaque(data, width, height, stride);
  std::vector<png_byte> pixels;
  toRgb(data, width, height, stride, alpha, &pixels);

  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width);
  png.height = static_cast<png_uint_32>(height);
  png.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  // Fast: no filters and a low zlib level, a fifth of the time of cairo's
  // writer (which tries every filter on every row at the default level).
  // The file is tagged sRGB, which the pixels are; viewers show it as the
  // untagged file cairo writes.
  png.flags = PNG_IMAGE_FLAG_FAST;
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
  out->resize(size);
  const bool ok = png_image_write_to_memory(&png, out->data(), &size, 0, pixels.data(), 0, nullptr) != 0;
  png_image_free(&png);
  out->resize(ok ? size : 0);
  return ok;
}

}  // namespace win16::headless
