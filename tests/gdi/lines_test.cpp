/*
 * Pins down which pixels LineTo inks for the various pens, by drawing on a small raster DC and
 * comparing rows, columns or pixel counts. The current position carries over between calls: MoveTo
 * sets it, LineTo starts there and leaves it at its end point. Created pens are swapped out for
 * the previous or a stock pen before they are deleted.
 */
#include <gtest/gtest.h>

#include "support/raster_fixture.h"

using namespace gdi_test;

namespace {

// Sets the position afresh, so a line drawn this way does not depend on earlier ones; a following
// bare LineTo continues from (x1, y1).
void line(HDC hdc, int x0, int y0, int x1, int y1) {
  MoveTo(hdc, static_cast<INT16>(x0), static_cast<INT16>(y0));
  LineTo(hdc, static_cast<INT16>(x1), static_cast<INT16>(y1));
}

}  // namespace

TEST(GdiLineTo, LeavesOutTheEndPointAndMovesThere) {
  RasterDC dc(20, 20);
  line(dc, 2, 5, 10, 5);
  EXPECT_EQ(dc.row(5, kBlack), "..########..........");
  line(dc, 4, 8, 4, 2);  // upwards: rows 8 to 3
  EXPECT_EQ(dc.column(4, kBlack, 0, 10), "...######.");
  // The position is the end point: the next line starts there.
  LineTo(dc, 8, 2);
  EXPECT_EQ(dc.row(2, kBlack, 0, 10), "....####..");
  // MoveTo returns the position it replaces, x in the low word and y in the high word, which lets
  // a test read where the last line ended.
  EXPECT_EQ(MoveTo(dc, 0, 0), MAKELONG(8, 2));
}

TEST(GdiLineTo, DiagonalStepsOnePixelPerColumnWithoutItsEnd) {
  RasterDC dc(12, 12);
  line(dc, 1, 1, 9, 5);
  // x-major: one pixel per column 1..8, none at the end (9, 5).
  for (int x = 1; x <= 8; ++x) {
    // Counting the whole column catches a doubled pixel at a step as well as a missing one.
    int ink = 0;
    for (int y = 0; y < 12; ++y) ink += dc.at(x, y) == kBlack;
    EXPECT_EQ(ink, 1) << "column " << x;
  }
  EXPECT_EQ(dc.at(1, 1), kBlack);
  EXPECT_TRUE(dc.isWhite(9, 5));
  EXPECT_EQ(dc.count(kBlack), 8);
}

TEST(GdiLineTo, ZeroLengthDrawsNothingWithAnyPen) {
  RasterDC dc(20, 20);
  HPEN wide = CreatePen(PS_SOLID, 6, kBlack);
  for (HGDIOBJ pen : {GetStockObject(BLACK_PEN), HGDIOBJ(wide)}) {
    SelectObject(dc, pen);
    line(dc, 10, 10, 10, 10);
  }
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(wide);
  EXPECT_EQ(dc.inked(), 0);
}

TEST(GdiPens, WidthsCoverCentredRows) {
  struct Case {
    INT16 width;
    int rows;
    int firstRow;  // of a line at y = 20
  };
  // The first row is 20 - width / 2 in whole numbers: width 6 starts at 17 and covers 17 to 22,
  // width 3 starts at 19 and covers 19 to 21. Width 0 draws like width 1.
  for (Case c : {Case{0, 1, 20}, Case{1, 1, 20}, Case{2, 2, 19}, Case{3, 3, 19}, Case{6, 6, 17}}) {
    RasterDC dc(60, 40);
    HPEN pen = CreatePen(PS_SOLID, c.width, kBlue);
    HGDIOBJ old = SelectObject(dc, pen);
    line(dc, 10, 20, 50, 20);
    std::string col = dc.column(30, kBlue);
    // 40 characters fit both checks: the first DC is 40 high, the second 40 wide.
    std::string want(40, '.');
    want.replace(c.firstRow, c.rows, c.rows, '#');
    EXPECT_EQ(col, want) << "width " << c.width;
    // Vertical lines have the same thickness across.
    RasterDC dv(40, 60);
    SelectObject(dv, pen);
    line(dv, 20, 10, 20, 50);
    EXPECT_EQ(dv.row(30, kBlue), want) << "vertical, width " << c.width;
    // Both DCs hold the pen, and DeleteObject succeeds only once neither does.
    SelectObject(dc, old);
    SelectObject(dv, old);
    EXPECT_TRUE(DeleteObject(pen));
  }
}

TEST(GdiPens, WideDiagonalIsThickAndSolid) {
  RasterDC dc(60, 60);
  HPEN pen = CreatePen(PS_SOLID, 6, kRed);
  SelectObject(dc, pen);
  line(dc, 10, 10, 50, 50);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
  // Across the middle, perpendicular to the line, about 6 / cos 45° pixels.
  int across = 0;
  // A horizontal cut through a 45° line of width 6 is 6 / 0.707, about 8.5 pixels long, hence the
  // bounds of 7 and 10.
  for (int x = 0; x < 60; ++x) across += dc.at(x, 30) == kRed;
  EXPECT_GE(across, 7);
  EXPECT_LE(across, 10);
  // Crisp: only the pen's colour and white.
  EXPECT_EQ(dc.count(kRed) + dc.count(kWhite), 60 * 60);
}

TEST(GdiPens, DottedPenIsOnePixelThreeOnThreeOff) {
  RasterDC dc(30, 12);
  HPEN dot = CreatePen(PS_DOT, 5, kBlack);  // styled pens stay one pixel wide
  SelectObject(dc, dot);
  SetBkMode(dc, TRANSPARENT);
  line(dc, 0, 5, 20, 5);
  // Ink falls on columns 0-2, 6-8, 12-14 and 18-19; the last dash is cut short because the end
  // point 20 is left out.
  EXPECT_EQ(dc.row(5, kBlack), "###...###...###...##..........");
  EXPECT_EQ(dc.row(4, kBlack), std::string(30, '.'));
  EXPECT_EQ(dc.row(6, kBlack), std::string(30, '.'));
  // Each LineTo starts the pattern afresh.
  line(dc, 0, 8, 4, 8);
  LineTo(dc, 8, 8);
  // The first line covers columns 0 to 3 and ends on one gap pixel. The second begins at column 4
  // with a new dash; a pattern carried on would have left 4 and 5 blank.
  EXPECT_EQ(dc.row(8, kBlack, 0, 10), "###.###...");
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(dot);
}

TEST(GdiPens, DottedGapsTakeTheBackgroundWhenOpaque) {
  RasterDC dc(16, 4);
  HPEN dot = CreatePen(PS_DOT, 1, kBlack);
  SelectObject(dc, dot);
  SetBkColor(dc, kRed);  // OPAQUE is the default mode
  line(dc, 0, 1, 12, 1);
  EXPECT_EQ(dc.row(1, kBlack), "###...###.......");
  // The two rows complement each other over columns 0 to 11, so each pixel of the line is either
  // pen or background colour.
  EXPECT_EQ(dc.row(1, kRed), "...###...###....");
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(dot);
}

TEST(GdiPens, NullPenMovesWithoutDrawing) {
  RasterDC dc(20, 20);
  SelectObject(dc, GetStockObject(NULL_PEN));
  line(dc, 0, 0, 15, 15);
  EXPECT_EQ(dc.inked(), 0);
  EXPECT_EQ(MoveTo(dc, 0, 0), MAKELONG(15, 15));
}
