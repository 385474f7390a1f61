// Snapshots are encoded by the layer's own fast PNG writer: what any PNG
// reader decodes from it must be exactly what cairo's writer stores.
#include "host/headless/png_encode.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A read position in an encoded picture. The string is borrowed and must outlive the decoding.
struct Reader {
  const std::string* bytes;
  std::size_t at = 0;
};

// Cairo wants exactly `length` bytes or an error, so a short rest is never handed over: with 10
// bytes left and 13 asked for, the read fails. `at` never passes the size, which keeps the
// unsigned subtraction from wrapping.
cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* r = static_cast<Reader*>(closure);
  if (r->bytes->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r->bytes->data() + r->at, length);
  r->at += length;
  return CAIRO_STATUS_SUCCESS;
}

// Cairo may deliver the file in several pieces, so each one is added to the end of the string
// behind `closure`.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The decoded pixels, row by row, and the decoded surface's format.
std::vector<std::uint32_t> decode(const std::string& png, cairo_format_t* format) {
  Reader r{&png};
  // On failure cairo returns a surface in an error state, not null. That is why the status is
  // checked before the pixels are touched and the surface is destroyed either way. A failed decode
  // gives an empty vector and leaves `format` as it was.
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readBytes, &r);
  std::vector<std::uint32_t> px;
  EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    *format = cairo_image_surface_get_format(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    for (int y = 0; y < h; ++y) {
      // The stride counts bytes, so the row offset is added to the byte pointer before the cast to
      // pixels. Only `w` pixels are copied from a row, which keeps any padding out of the
      // comparison.
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          cairo_image_surface_get_data(s) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s));
      px.insert(px.end(), row, row + w);
    }
  }
  cairo_surface_destroy(s);
  return px;
}

// A picture with everything a snapshot may hold: flat fills, text-like
// edges that antialiasing leaves half covered, and (when asked) holes and
// translucent pixels.
cairo_surface_t* picture(cairo_format_t format, bool translucent) {
  cairo_surface_t* s = cairo_image_surface_create(format, 61, 37);  // odd sizes: rows with padding
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0.5);
  cairo_rectangle(cr, 2, 2, 57, 9);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.8, 0.1, 0.3);
  cairo_set_line_width(cr, 1.3);
  cairo_move_to(cr, 0, 30);
  cairo_curve_to(cr, 20, 5, 40, 40, 61, 12);
  cairo_stroke(cr);
  if (translucent) {
    // The source operator replaces pixels, alpha included. With cairo's default operator the
    // half-transparent fill would blend into the opaque grey, and the fully transparent one would
    // change nothing.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0.2, 0.9, 0.4, 0.37);
    cairo_rectangle(cr, 10, 14, 20, 10);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0);
    cairo_rectangle(cr, 40, 20, 8, 8);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  return s;
}

// Both files go through the same decoder, so the test compares pixels and not file bytes: the two
// writers are free to compress differently.
TEST(PngEncode, DecodesToTheSamePixelsAsCairosWriter) {
  struct Case {
    const char* name;
    cairo_format_t format;
    bool translucent;
  } cases[] = {{"opaque ARGB32", CAIRO_FORMAT_ARGB32, false},
               {"RGB24", CAIRO_FORMAT_RGB24, false},
               {"translucent ARGB32", CAIRO_FORMAT_ARGB32, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cairo_surface_t* s = picture(c.format, c.translucent);
    std::string ours, theirs;
    ASSERT_TRUE(win16::headless::encodePng(s, &ours));
    ASSERT_EQ(cairo_surface_write_to_png_stream(s, appendBytes, &theirs), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(s);
    ASSERT_EQ(ours.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
    cairo_format_t ourFormat{}, theirFormat{};
    const auto a = decode(ours, &ourFormat), b = decode(theirs, &theirFormat);
    // Checked before the comparison because two failed decodes would both be empty, and so equal.
    ASSERT_EQ(a.size(), 61u * 37u);
    EXPECT_EQ(a, b);
    // Opaque pictures are stored without an alpha channel, as cairo does.
    EXPECT_EQ(ourFormat, theirFormat);
    // The stored format follows the pixels and not the surface: the opaque ARGB32 picture is read
    // back as RGB24.
    EXPECT_EQ(ourFormat, c.translucent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24);
  }
}

// A recording surface keeps drawing commands instead of pixels, and an A8 surface has alpha but no
// colour. Both are refused with false, as is a null surface.
TEST(PngEncode, RefusesWhatIsNotAPictureInMemory) {
  std::string out;
  cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR, nullptr);
  EXPECT_FALSE(win16::headless::encodePng(recording, &out));
  cairo_surface_destroy(recording);
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
  EXPECT_FALSE(win16::headless::encodePng(mask, &out));
  cairo_surface_destroy(mask);
  EXPECT_FALSE(win16::headless::encodePng(nullptr, &out));
}

}  // namespace
