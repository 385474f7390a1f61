/*
 * Loads a PNG into a cairo surface and reads single pixels from it. A snapshot passes through a
 * PNG in a temporary folder; the constructor decodes it into memory, so the folder can go before
 * the caller looks at a pixel. Failed loads are caught by the surface status, which is tested
 * before the size or the data is used.
 */
#include "support/image.h"

#include <cstddef>
#include <utility>

#include "host/headless/headless.h"
#include "support/temp_dir.h"

namespace support {

Image::Image(const std::string& pngPath) : surface_(cairo_image_surface_create_from_png(pngPath.c_str())) {}

Image::~Image() {
  if (surface_) cairo_surface_destroy(surface_);
}

// Leaves the source null, so its destructor destroys nothing and the surface keeps one owner.
Image::Image(Image&& other) noexcept : surface_(std::exchange(other.surface_, nullptr)) {}

bool Image::ok() const { return surface_ && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }

int Image::width() const { return ok() ? cairo_image_surface_get_width(surface_) : 0; }

int Image::height() const { return ok() ? cairo_image_surface_get_height(surface_) : 0; }

std::uint32_t Image::rgbAt(cairo_surface_t* surface, int x, int y) {
  if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return 0xFFFFFFFF;
  if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) || y >= cairo_image_surface_get_height(surface))
    return 0xFFFFFFFF;
  cairo_surface_flush(surface);
  // The stride counts bytes, so the row offset is added before the cast to 32-bit pixels.
  const auto* row = reinterpret_cast<const std::uint32_t*>(
      cairo_image_surface_get_data(surface) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface));
  return row[x] & 0xFFFFFF;
}

Image snapshot(HWND top, bool withFrame) {
  TempDir dir("snapshot");
  const std::string path = dir.file("window.png");
  if (!win16::headless::writePng(top, path, withFrame)) return Image("");
  return Image(path);
}

}  // namespace support
