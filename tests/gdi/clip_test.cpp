/*
 * Checks that drawing through a DC stays inside its clip, both on raster DCs and on window DCs
 * laid over a cairo surface. The tests set a clip, draw, and compare the clip box or the resulting
 * pixels with it. A window DC also has a fixed clip, given in surface coordinates, which selected
 * regions can narrow but not widen. Window DCs are released before their surface is destroyed.
 */
#include <gtest/gtest.h>

#include "support/raster_fixture.h"

using namespace gdi_test;

TEST(GdiClip, RegionClipsAndTheRegionCanGoAtOnce) {
  RasterDC dc(20, 20);
  HRGN rgn = CreateRectRgn(5, 5, 15, 10);
  EXPECT_EQ(SelectClipRgn(dc, rgn), SIMPLEREGION);
  EXPECT_TRUE(DeleteObject(rgn));  // the DC keeps its own copy
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  Rectangle(dc, 0, 0, 20, 20);
  EXPECT_EQ(dc.inkBox().left, 5);
  EXPECT_EQ(dc.inkBox().top, 5);
  // Right and bottom are exclusive: the inked columns are 5 to 14 and the rows 5 to 9.
  EXPECT_EQ(dc.inkBox().right, 15);
  EXPECT_EQ(dc.inkBox().bottom, 10);
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.bottom, 10);
  // No region: the whole DC again.
  EXPECT_EQ(SelectClipRgn(dc, HRGN()), SIMPLEREGION);
  Rectangle(dc, 0, 0, 20, 20);
  EXPECT_EQ(dc.count(kBlack), 400);
}

TEST(GdiClip, SelectObjectOfARegionGivesItsTypeAndIntersectNarrows) {
  RasterDC dc(20, 20);
  HRGN rgn = CreateRectRgn(2, 2, 18, 18);
  // For a region, SelectObject returns the region's type in place of a previous object, so the raw
  // handle value is compared.
  EXPECT_EQ(SelectObject(dc, rgn).h, SIMPLEREGION);
  EXPECT_EQ(IntersectClipRect(dc, 10, 0, 30, 30), SIMPLEREGION);
  RECT box;
  GetClipBox(dc, &box);
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.top, 2);
  EXPECT_EQ(box.right, 18);
  // The clip is now (10, 2)-(18, 18); a rectangle ending at x = 5 shares nothing with it.
  EXPECT_EQ(IntersectClipRect(dc, 0, 0, 5, 5), NULLREGION);
  EXPECT_EQ(GetClipBox(dc, &box), NULLREGION);
  PatBlt(dc, 0, 0, 20, 20, BLACKNESS);
  EXPECT_EQ(dc.inked(), 0);
  // Left equals right, so the region has no area. Selecting it blocks all drawing, whereas a null
  // handle lifts the clip.
  HRGN empty = CreateRectRgn(4, 4, 4, 9);
  EXPECT_EQ(SelectClipRgn(dc, empty), NULLREGION);
  DeleteObject(empty);
  DeleteObject(rgn);
}

TEST(GdiClip, WindowDCKeepsItsOwnClipUnderEveryRegion) {
  // A window at (10, 5) of its top-level surface, 20 x 10, partly covered:
  // only (10, 5)-(25, 15) of the surface is its own.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 30);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  HDC hdc = win16::gdi::createWindowDC(surface, 10, 5, RECT{10, 5, 25, 15}, HWND(7));
  ASSERT_TRUE(hdc);
  RECT box;
  GetClipBox(hdc, &box);
  // The box is relative to the window's origin: 25 - 10 = 15 and 15 - 5 = 10.
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 15);
  EXPECT_EQ(box.bottom, 10);
  // A region larger than the window does not reach past its clip.
  HRGN rgn = CreateRectRgn(-100, -100, 100, 100);
  SelectClipRgn(hdc, rgn);
  DeleteObject(rgn);
  PatBlt(hdc, -50, -50, 200, 200, BLACKNESS);
  EXPECT_EQ(GetPixel(hdc, 0, 0), kBlack);
  EXPECT_EQ(GetPixel(hdc, 14, 9), kBlack);
  EXPECT_EQ(GetPixel(hdc, 15, 0), 0xFFFFFFFFu);  // outside the clip
  // The surface is read directly, not through the DC, so ink that strayed outside the clip is
  // found too.
  int black = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      bool isBlack = pixelAt(surface, x, y) == kBlack;
      black += isBlack;
      if (isBlack) {
        EXPECT_TRUE(x >= 10 && x < 25 && y >= 5 && y < 15) << x << "," << y;
      }
    }
  EXPECT_EQ(black, 15 * 10);
  // Drawing goes through the window's origin.
  SelectClipRgn(hdc, HRGN());
  PatBlt(hdc, 0, 0, 15, 10, WHITENESS);
  SetPixel(hdc, 1, 2, kRed);
  EXPECT_EQ(pixelAt(surface, 11, 7), kRed);
  // Moved: the same DC now draws at the new place.
  win16::gdi::retargetWindowDC(hdc, surface, 0, 0, RECT{0, 0, 5, 5});
  GetClipBox(hdc, &box);
  EXPECT_EQ(box.right, 5);
  // Counted before DeleteDC, so the drop of one checked below also shows that the refused call
  // freed nothing.
  int dcs = win16::gdi::liveDCCount();
  EXPECT_FALSE(DeleteDC(hdc));  // window DCs go back through USER
  win16::gdi::releaseWindowDC(hdc);
  EXPECT_EQ(win16::gdi::liveDCCount(), dcs - 1);
  EXPECT_FALSE(LineTo(hdc, 1, 1));
  cairo_surface_destroy(surface);
}

TEST(GdiClip, ImagesAreDrawnThroughTheClip) {
  RasterDC dc(20, 20);
  cairo_surface_t* icon = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  cairo_t* cr = cairo_create(icon);
  cairo_set_source_rgb(cr, 200 / 255.0, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  IntersectClipRect(dc, 0, 0, 10, 20);
  EXPECT_TRUE(win16::gdi::drawImage(dc, 6, 2, icon));
  // The image would span x = 6 to 13, but the clip ends at 10, which leaves four pixels.
  EXPECT_EQ(dc.row(5, kRed), "......####..........");
  EXPECT_FALSE(win16::gdi::drawImage(dc, 0, 0, nullptr));
  EXPECT_FALSE(win16::gdi::drawImage(HDC(0x7777), 0, 0, icon));
  cairo_surface_destroy(icon);
}

TEST(GdiClip, HiDpiWindowSurfaceCountsLayerPixels) {
  // Two device pixels per layer pixel: the DC still works in layer pixels.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40);
  cairo_surface_set_device_scale(surface, 2, 2);
  HDC hdc = win16::gdi::createWindowDC(surface, 0, 0, RECT{0, 0, 100, 100}, HWND(3));
  RECT box;
  GetClipBox(hdc, &box);
  // The clip asked for is larger than the surface, so the surface bounds it: 40 device pixels / 2
  // = 20.
  EXPECT_EQ(box.right, 20);
  EXPECT_EQ(box.bottom, 20);
  PatBlt(hdc, 0, 0, 20, 20, WHITENESS);
  SetPixel(hdc, 3, 4, kBlue);
  EXPECT_EQ(GetPixel(hdc, 3, 4), kBlue);
  // Layer pixel (3, 4) covers device pixels (6, 8) to (7, 9); (8, 8) already belongs to its
  // neighbour.
  EXPECT_EQ(pixelAt(surface, 6, 8), kBlue);
  EXPECT_EQ(pixelAt(surface, 7, 9), kBlue);
  EXPECT_EQ(pixelAt(surface, 8, 8), kWhite);
  win16::gdi::releaseWindowDC(hdc);
  cairo_surface_destroy(surface);
}
