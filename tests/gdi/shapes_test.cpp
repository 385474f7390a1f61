/*
 * Pins down, pixel by pixel, what rectangles, block fills, focus frames and single pixels put on a
 * small raster surface. Most rectangle tests draw with a red pen and a blue brush, so outline and
 * fill can be counted apart, and compare rows or columns with strings in which # marks a pixel of
 * the asked colour. Right and bottom coordinates are exclusive throughout.
 */
#include <gtest/gtest.h>

#include "support/raster_fixture.h"

using namespace gdi_test;

namespace {

// Selects a red-outlined, blue-filled pair and gives it back at the end.
struct Paint {
  // Declare a Paint after its RasterDC, so that it is destroyed first and its destructor still has
  // a live DC to work on.
  Paint(HDC target, INT16 penStyle, INT16 penWidth) : hdc(target) {
    pen = CreatePen(penStyle, penWidth, kRed);
    brush = CreateSolidBrush(kBlue);
    SelectObject(hdc, pen);
    SelectObject(hdc, brush);
  }
  // Stock objects go back in first because DeleteObject refuses an object that is still selected.
  // What was selected before the Paint is not remembered, so this suits DCs that start with the
  // stock pen and brush.
  ~Paint() {
    SelectObject(hdc, GetStockObject(BLACK_PEN));
    SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(brush);
  }
  HDC hdc;
  HPEN pen;
  HBRUSH brush;
};

}  // namespace

TEST(GdiRectangle, OnePixelPenOutlinesLeftToRightMinusOne) {
  RasterDC dc(12, 10);
  Paint p(dc, PS_SOLID, 1);
  Rectangle(dc, 2, 1, 8, 6);
  // x from 2 to 8 covers columns 2 to 7 and y from 1 to 6 covers rows 1 to 5; column 8 and row 6
  // stay white.
  EXPECT_EQ(dc.row(1, kRed), "..######....");
  EXPECT_EQ(dc.row(3, kRed), "..#....#....");
  EXPECT_EQ(dc.row(3, kBlue), "...####.....");
  EXPECT_EQ(dc.row(5, kRed), "..######....");
  EXPECT_EQ(dc.row(6, kRed), "............");
  EXPECT_EQ(dc.column(2, kRed), ".#####....");
}

TEST(GdiRectangle, LargeFillsCoverTheSamePixels) {
  // Small areas are written straight into memory, large ones through
  // cairo: both must cover exactly the same pixels.
  RasterDC dc(200, 120);
  Paint p(dc, PS_SOLID, 1);
  Rectangle(dc, 10, 10, 190, 110);
  // Inside the one-pixel outline lie columns 11 to 188 and rows 11 to 108. The outline has two
  // full rows of 180 and two sides of 98, the corners being counted with the rows.
  EXPECT_EQ(dc.count(kBlue), 178 * 98);
  EXPECT_EQ(dc.count(kRed), 2 * 180 + 2 * 98);
  EXPECT_EQ(dc.at(10, 50), kRed);
  EXPECT_EQ(dc.at(189, 50), kRed);
  EXPECT_EQ(dc.at(11, 11), kBlue);
  EXPECT_EQ(dc.at(188, 108), kBlue);
  EXPECT_TRUE(dc.isWhite(190, 50));
  EXPECT_TRUE(dc.isWhite(50, 110));
}

TEST(GdiRectangle, CornersInEitherOrderSpanTheSameRectangle) {
  RasterDC a(12, 10), b(12, 10), c(12, 10);
  {
    Paint p(a, PS_SOLID, 1);
    Rectangle(a, 2, 1, 8, 6);
  }
  {
    Paint p(b, PS_SOLID, 1);
    Rectangle(b, 8, 6, 2, 1);
  }
  {
    Paint p(c, PS_SOLID, 1);
    Rectangle(c, 8, 1, 2, 6);
  }
  for (int y = 0; y < 10; ++y) {
    EXPECT_EQ(b.row(y, kRed), a.row(y, kRed)) << y;
    EXPECT_EQ(c.row(y, kBlue), a.row(y, kBlue)) << y;
  }
}

TEST(GdiRectangle, NullPenAndNullBrushSkipTheirParts) {
  {
    RasterDC dc(12, 10);
    Paint p(dc, PS_SOLID, 1);
    // This replaces the Paint's brush; its destructor still works, since it only puts stock
    // objects back and deletes its own.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 2, 1, 8, 6);
    EXPECT_EQ(dc.count(kBlue), 0);
    EXPECT_EQ(dc.row(3, kRed), "..#....#....");
    EXPECT_TRUE(dc.isWhite(4, 3));
  }
  {
    RasterDC dc(12, 10);
    Paint p(dc, PS_SOLID, 1);
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 2, 1, 8, 6);
    EXPECT_EQ(dc.count(kRed), 0);
    // Without an outline the fill is one pixel smaller each way.
    EXPECT_EQ(dc.row(1, kBlue), "..#####.....");
    EXPECT_EQ(dc.column(2, kBlue), ".####.....");
    // Columns 2 to 6 and rows 1 to 4 are filled; column 7 and row 5, where the outline would have
    // run, stay white.
    EXPECT_EQ(dc.count(kBlue), 5 * 4);
  }
}

TEST(GdiRectangle, WidePenIsCentredOnTheOutline) {
  RasterDC dc(30, 30);
  Paint p(dc, PS_SOLID, 4);
  Rectangle(dc, 10, 10, 20, 20);
  // The outline runs over columns 10 and 19; four pixels wide, centred there.
  EXPECT_EQ(dc.row(15, kRed, 5, 25), "...####.....####....");
  EXPECT_EQ(dc.row(15, kBlue, 5, 25), ".......#####........");
  EXPECT_EQ(dc.column(15, kRed, 5, 25), "...####.....####....");
}

TEST(GdiRectangle, InsideFramePenStaysInside) {
  RasterDC dc(30, 30);
  Paint p(dc, PS_INSIDEFRAME, 3);
  Rectangle(dc, 10, 10, 20, 20);
  EXPECT_EQ(dc.inkBox().left, 10);
  EXPECT_EQ(dc.inkBox().right, 20);
  // From column 8 on, the bands cover columns 10 to 12 and 17 to 19, so the whole pen width lies
  // within the rectangle.
  EXPECT_EQ(dc.row(15, kRed, 8, 22), "..###....###..");
}

TEST(GdiRectangle, EmptyRectanglesDrawNothing) {
  RasterDC dc(20, 20);
  Paint p(dc, PS_SOLID, 3);
  // No height here, no width on the next line: both succeed, and not even the three-pixel pen
  // leaves a mark.
  EXPECT_TRUE(Rectangle(dc, 5, 10, 15, 10));
  EXPECT_TRUE(Rectangle(dc, 5, 5, 5, 15));
  EXPECT_EQ(dc.inked(), 0);
}

TEST(GdiPatBlt, FillsWithBrushBlackOrWhite) {
  RasterDC dc(10, 10);
  Paint p(dc, PS_SOLID, 1);
  EXPECT_TRUE(PatBlt(dc, 1, 1, 4, 3, PATCOPY));
  EXPECT_EQ(dc.count(kBlue), 12);
  EXPECT_TRUE(PatBlt(dc, 9, 9, -3, -2, BLACKNESS));  // negative sizes reach back
  // From x = 9 a width of -3 covers columns 6 to 8, and from y = 9 a height of -2 covers rows 7
  // and 8; the starting column and row are left out.
  EXPECT_EQ(dc.row(8, kBlack), "......###.");
  EXPECT_EQ(dc.count(kBlack), 6);
  EXPECT_TRUE(PatBlt(dc, 0, 0, 10, 10, WHITENESS));
  EXPECT_EQ(dc.inked(), 0);
  EXPECT_FALSE(PatBlt(dc, 0, 0, 5, 5, 0x00123456));
}

TEST(GdiUserRects, FillAndFocus) {
  RasterDC dc(12, 12);
  HBRUSH red = CreateSolidBrush(kRed);
  RECT rc{2, 2, 8, 6};
  EXPECT_EQ(FillRect(dc, &rc, red), 1);
  EXPECT_EQ(dc.count(kRed), 6 * 4);  // right and bottom edges left out
  // A focus rectangle inverts every other frame pixel; twice undoes it.
  RasterDC f(10, 10);
  RECT focus{1, 1, 9, 9};
  DrawFocusRect(f, &focus);
  EXPECT_EQ(f.row(1, kBlack), ".#.#.#.#..");
  // The frame spans 8 x 8 pixels, so its border has 28, of which every other one is inverted.
  EXPECT_EQ(f.count(kBlack), 14);
  DrawFocusRect(f, &focus);
  EXPECT_EQ(f.inked(), 0);
  DeleteObject(red);
  // A system colour index plus one stands for that colour's brush.
  RasterDC s(4, 4);
  // Were this colour white, the fill below could not be told from an untouched surface.
  ASSERT_NE(GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF, kWhite);
  RECT all{0, 0, 4, 4};
  // The added one keeps colour index 0 distinct from a null brush handle.
  EXPECT_EQ(FillRect(s, &all, HBRUSH(static_cast<WORD>(COLOR_BTNSHADOW + 1))), 1);
  EXPECT_EQ(s.count(GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF), 16);
}

TEST(GdiPixels, SetPixelAndGetPixel) {
  RasterDC dc(5, 5);
  EXPECT_EQ(SetPixel(dc, 2, 3, RGB(10, 20, 30)), RGB(10, 20, 30));
  EXPECT_EQ(dc.at(2, 3), RGB(10, 20, 30));
  EXPECT_EQ(dc.inked(), 1);
  // RGB leaves the top byte zero, so 0xFFFFFFFF cannot be mistaken for a colour.
  EXPECT_EQ(GetPixel(dc, 5, 0), 0xFFFFFFFFu);  // outside the surface
  EXPECT_EQ(GetPixel(dc, -1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(SetPixel(dc, 7, 7, 0), 0xFFFFFFFFu);
  // Outside the clip GetPixel has no answer.
  IntersectClipRect(dc, 0, 0, 2, 2);
  // The pixel still holds the colour set above, but the clip now covers only columns and rows 0
  // and 1.
  EXPECT_EQ(GetPixel(dc, 2, 3), 0xFFFFFFFFu);
  EXPECT_EQ(GetPixel(dc, 1, 1), kWhite);
}
