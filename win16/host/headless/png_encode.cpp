#include "host/headless/png_encode.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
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

// One row of cairo's native-endian 32-bit pixels, alpha premultiplied, as
// the bytes PNG stores: R, G, B and (when kept) straight alpha, rounded as
// cairo's writer rounds.
void packRow(const std::uint32_t* row, int width, bool alpha, png_byte* out) {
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

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void noFlush(png_structp) {}

// The encoder proper. libpng reports errors by longjmp back here, so this
// function holds nothing that needs destroying: the caller owns the row
// buffer and the output.
bool encodeRows(const unsigned char* data, int width, int height, int stride, bool alpha, png_byte* row,
                std::string* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, appendBytes, noFlush);
  // No row filters and a low zlib level: a fifth of the time of cairo's
  // writer (which tries every filter on every row at the default level),
  // for a file about a tenth larger.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 3);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  // The pixels are sRGB; viewers show a file so tagged as the untagged one
  // cairo writes.
  png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    packRow(reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride), width, alpha, row);
    png_write_row(png, row);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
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
  std::vector<png_byte> row(static_cast<std::size_t>(width) * (alpha ? 4 : 3));
  out->clear();
  if (encodeRows(data, width, height, stride, alpha, row.data(), out)) return true;
  out->clear();
  return false;
}

}  // namespace win16::headless
