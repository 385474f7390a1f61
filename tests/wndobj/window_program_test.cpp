// A small program of two window-object classes: their windows are made
// under a parent window, painted, moved and sized, and destroyed with the
// parent, and everything they took is given back.
#include <cairo.h>

#include <cstddef>

#include "support/wndobj_fixture.h"
#include "user/input.h"

namespace {

// The destructors count here, outside the objects, because the test reads the numbers after the
// objects are gone.
int swatchDeletions = 0;
int outlineDeletions = 0;

// Fills its client area with one colour.
class Swatch : public WndObj {
 public:
  explicit Swatch(COLORREF colour) : WndObj(nullptr), colour_(colour) {}
  ~Swatch() override { ++swatchDeletions; }
  void GetCreateParams(CreateParams& cp) override { cp.style = WS_CHILD | WS_VISIBLE; }
  const char* ClassName() override { return "T_Swatch"; }
  // Relies on width and height following the window's size; with stale fields an enlarged window
  // would be filled only to its old extent. FillRect leaves out the right and bottom edges, so
  // exactly width by height pixels are covered.
  void Paint(HDC hdc, PAINTSTRUCT&) override {
    HBRUSH brush = CreateSolidBrush(colour_);
    RECT rc{0, 0, width, height};
    FillRect(hdc, &rc, brush);
    DeleteObject(brush);
  }

 private:
  COLORREF colour_;
};

// A red outline on the white class background.
class Outline : public WndObj {
 public:
  Outline() : WndObj(nullptr) {}
  ~Outline() override { ++outlineDeletions; }
  void AdjustClass(WNDCLASS& wc) override { wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH)); }
  void GetCreateParams(CreateParams& cp) override { cp.style = WS_CHILD | WS_VISIBLE; }
  const char* ClassName() override { return "T_Outline"; }
  // The null brush leaves the class background showing inside. The old pen is selected back before
  // DeleteObject, since a pen still selected into a device context cannot be deleted.
  void Paint(HDC hdc, PAINTSTRUCT&) override {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    Rectangle(hdc, 0, 0, width, height);
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(pen);
  }
};

// A pixel of a top-level window's client surface.
COLORREF PixelAt(HWND top, int x, int y) {
  cairo_surface_t* s = win16::input::surfaceOf(top);
  // RGB leaves the top byte zero, so this value equals no colour and a missing surface fails the
  // comparison.
  if (s == nullptr) return 0xFFFFFFFF;
  // Pending drawing has to reach the pixel memory before it is read directly.
  cairo_surface_flush(s);
  const unsigned char* row =
      cairo_image_surface_get_data(s) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
  const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[x];
  // The surface keeps red in bits 16 to 23, a COLORREF in its lowest byte: the swatch's green,
  // 0x00A040 in the surface, becomes 0x40A000.
  return RGB(static_cast<BYTE>(argb >> 16), static_cast<BYTE>(argb >> 8), static_cast<BYTE>(argb));
}

using WindowProgram = WndObjTest;

TEST_F(WindowProgram, TwoClassesPaintFollowTheirWindowsAndEndWithTheParent) {
  swatchDeletions = 0;
  outlineDeletions = 0;
  constexpr COLORREF kGreen = RGB(0, 160, 64);
  HWND host = MakeHostWindow(200, 120);
  ASSERT_TRUE(IsWindow(host));

  auto* swatch = new Swatch(kGreen);
  swatch->x = 10;
  swatch->y = 10;
  swatch->width = 60;
  swatch->height = 40;
  auto* outline = new Outline;
  outline->x = 100;
  outline->y = 10;
  outline->width = 50;
  outline->height = 40;
  ASSERT_EQ(swatch->Create(host), swatch);
  ASSERT_EQ(outline->Create(host), outline);
  // Paint messages wait for the message loop, so pixels are read only after pumping.
  win16::headless::pumpUntilIdle();

  const COLORREF background = GetSysColor(COLOR_WINDOW);
  // The swatch covers x 10 to 69 and y 10 to 49; (70, 50) lies just past its corner.
  EXPECT_EQ(PixelAt(host, 10, 10), kGreen);
  EXPECT_EQ(PixelAt(host, 69, 49), kGreen);
  EXPECT_EQ(PixelAt(host, 70, 50), background);
  EXPECT_EQ(PixelAt(host, 100, 10), RGB(255, 0, 0));
  EXPECT_EQ(PixelAt(host, 149, 49), RGB(255, 0, 0));
  EXPECT_EQ(PixelAt(host, 125, 30), RGB(255, 255, 255));
  EXPECT_EQ(win16::gdi::liveObjectCount(), gdiAtStart_) << "a painting kept a GDI object";

  // Moved and made larger: the fields follow and the new area is painted.
  ASSERT_TRUE(MoveWindow(swatch->hwnd, 20, 60, 80, 50, TRUE));
  // The fields are checked before pumping because the move and size messages are sent during
  // MoveWindow itself.
  EXPECT_EQ(swatch->x, 20);
  EXPECT_EQ(swatch->y, 60);
  EXPECT_EQ(swatch->width, 80);
  EXPECT_EQ(swatch->height, 50);
  win16::headless::pumpUntilIdle();
  EXPECT_EQ(PixelAt(host, 20, 60), kGreen);
  EXPECT_EQ(PixelAt(host, 99, 109), kGreen);
  EXPECT_EQ(PixelAt(host, 15, 15), background) << "the old place was not repainted";

  // SWP_NOMOVE makes the call ignore the two zeros, so x stays 100. The new last pixel is at 100 +
  // 30 - 1 = 129 and 10 + 20 - 1 = 29.
  ASSERT_TRUE(SetWindowPos(outline->hwnd, HWND(), 0, 0, 30, 20, SWP_NOMOVE | SWP_NOZORDER));
  EXPECT_EQ(outline->x, 100);
  EXPECT_EQ(outline->width, 30);
  EXPECT_EQ(outline->height, 20);
  win16::headless::pumpUntilIdle();
  EXPECT_EQ(PixelAt(host, 129, 29), RGB(255, 0, 0));

  // Destroying the host is what deletes both heap-owned objects; the test never deletes them
  // itself.
  DestroyWindow(host);
  EXPECT_EQ(swatchDeletions, 1);
  EXPECT_EQ(outlineDeletions, 1);
  EXPECT_EQ(ObjListHead, nullptr);
  EXPECT_EQ(win16::kernel::liveLocalBlocks(), blocksAtStart_);
  EXPECT_EQ(win16::gdi::liveObjectCount(), gdiAtStart_);
}

}  // namespace
