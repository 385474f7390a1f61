// GDI: objects, drawing, clipping and MulDiv.
//
// Sources: the Windows 3.1 SDK reference (CreatePen, CreateSolidBrush,
// GetStockObject, SelectObject, DeleteObject, SaveDC, RestoreDC, MoveTo,
// LineTo, Rectangle, FillRect, PatBlt, SetPixel, GetPixel, SetBkMode,
// SetTextColor, IntersectClipRect, SelectClipRgn, GetClipBox and its region
// types, MulDiv) and the expectations of Wine's gdi32 tests (a negative pen
// width taken as its size; MulDiv's rounding, and the 16-bit MulDiv's
// -32768 for a zero divisor or an overflow) as expected values only.
//
// Win32-only behaviour is left as Win16 has it: a COLORREF's palette bits
// (0x01000000 PALETTEINDEX, 0x02000000 PALETTERGB) are not looked at; the
// colour is its low 24 bits, which is what a 16-bit display driver without a
// palette does.
#include <algorithm>
#include <vector>

#include "support/raster_fixture.h"

namespace {

using gdi_test::RasterDC;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A pen's width is its size; a negative width counts as its size too;
// PS_NULL draws nothing. Stock objects stay after DeleteObject, and a
// deleted object can no longer be selected.
TEST(GdiConformance, PensBrushesAndTheirLives) {
  struct PenCase {
    INT16 style, width;
    int thickness;  // black pixels across the middle of a horizontal line
  };
  for (const PenCase& c : {PenCase{PS_SOLID, 1, 1}, PenCase{PS_SOLID, 3, 3}, PenCase{PS_SOLID, -3, 3},
                           PenCase{PS_SOLID, 0, 1}, PenCase{PS_NULL, 5, 0}}) {
    RasterDC dc(20, 20);
    const HPEN pen = CreatePen(c.style, c.width, kBlack);
    ASSERT_TRUE(pen) << c.style << " " << c.width;
    const HGDIOBJ old = SelectObject(dc, pen);
    EXPECT_EQ(old, GetStockObject(BLACK_PEN)) << "SelectObject gives what it replaced";
    MoveTo(dc, 5, 10);
    LineTo(dc, 15, 10);
    const std::string across = dc.column(10, kBlack);
    EXPECT_EQ(std::count(across.begin(), across.end(), '#'), c.thickness) << c.style << " " << c.width;
    SelectObject(dc, old);
    EXPECT_TRUE(DeleteObject(pen));
  }
  RasterDC dc(4, 4);
  const HBRUSH brush = CreateSolidBrush(kRed);
  ASSERT_TRUE(brush);
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(SelectObject(dc, brush)) << "a deleted object is gone";
  DeleteObject(GetStockObject(BLACK_BRUSH));
  EXPECT_TRUE(SelectObject(dc, GetStockObject(BLACK_BRUSH))) << "stock objects are never deleted";
}

// Stock objects: each documented index gives its own object, and a new DC
// starts with WHITE_BRUSH, BLACK_PEN and SYSTEM_FONT selected (the default
// DC attributes); an index that names no stock object gives 0 (15, the
// default palette, among them: the layer has no palettes).
TEST(GdiConformance, StockObjectsAndTheDefaultSelection) {
  std::vector<WORD> seen;
  for (INT16 i :
       {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN, NULL_PEN,
        OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT}) {
    const HGDIOBJ o = GetStockObject(i);
    EXPECT_TRUE(o) << i;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), o.h), 0) << i << " is an object of its own";
    seen.push_back(o.h);
  }
  for (INT16 i : {INT16{-1}, INT16{9}, INT16{15}, INT16{17}}) EXPECT_FALSE(GetStockObject(i)) << i;
  RasterDC dc(4, 4);
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_PEN)), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, GetStockObject(ANSI_VAR_FONT)), GetStockObject(SYSTEM_FONT));
}

// The right and bottom edges are left out: Rectangle(1, 1, 5, 5) covers
// 4 x 4 pixels, FillRect likewise, LineTo leaves out its end point; MoveTo
// gives the previous position; SetPixel and GetPixel meet.
TEST(GdiConformance, ShapesLeaveOutTheirRightAndBottomEdges) {
  RasterDC dc(10, 10);
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  Rectangle(dc, 1, 1, 5, 5);
  EXPECT_EQ(dc.count(kBlack), 16);
  EXPECT_EQ(dc.row(1, kBlack), ".####.....");

  RasterDC fill(10, 10);
  const RECT rc{2, 2, 4, 7};
  const HBRUSH red = CreateSolidBrush(kRed);
  FillRect(fill, &rc, red);
  EXPECT_EQ(fill.count(kRed), 10);
  DeleteObject(red);

  RasterDC line(10, 10);
  EXPECT_EQ(MoveTo(line, 1, 1), 0u);
  EXPECT_EQ(MoveTo(line, 2, 3), static_cast<DWORD>(MAKELONG(1, 1)));
  LineTo(line, 7, 3);
  EXPECT_EQ(line.row(3, kBlack), "..#####...");

  RasterDC px(4, 4);
  SetPixel(px, 2, 1, kRed);
  EXPECT_EQ(GetPixel(px, 2, 1), kRed);
  PatBlt(px, 0, 0, 4, 4, BLACKNESS);
  EXPECT_EQ(px.count(kBlack), 16);
}

// The DC's attributes give back their previous values, and RestoreDC
// brings back what SaveDC kept.
TEST(GdiConformance, AttributesAndSavedStates) {
  RasterDC dc(4, 4);
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE) << "a DC starts opaque";
  EXPECT_EQ(SetTextColor(dc, kRed), kBlack);
  const INT16 level = SaveDC(dc);
  EXPECT_GT(level, 0);
  SetTextColor(dc, RGB(0, 0, 255));
  SelectObject(dc, GetStockObject(NULL_PEN));
  EXPECT_TRUE(RestoreDC(dc, level));
  EXPECT_EQ(GetTextColor(dc), kRed);
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), GetStockObject(BLACK_PEN));
}

// IntersectClipRect and SelectClipRgn give the region type; GetClipBox the
// box of the clip; nothing is drawn outside it; SelectClipRgn(0) ends it.
TEST(GdiConformance, Clipping) {
  RasterDC dc(10, 10);
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 10);
  EXPECT_EQ(IntersectClipRect(dc, 2, 2, 6, 6), SIMPLEREGION);
  GetClipBox(dc, &box);
  EXPECT_EQ((std::vector<int>{box.left, box.top, box.right, box.bottom}), (std::vector<int>{2, 2, 6, 6}));
  PatBlt(dc, 0, 0, 10, 10, BLACKNESS);
  EXPECT_EQ(dc.count(kBlack), 16);
  EXPECT_EQ(IntersectClipRect(dc, 7, 7, 9, 9), NULLREGION) << "nothing left";
  EXPECT_EQ(SelectClipRgn(dc, HRGN()), SIMPLEREGION);
  GetClipBox(dc, &box);
  EXPECT_EQ(box.right, 10);
  const HRGN rgn = CreateRectRgn(0, 0, 3, 3);
  EXPECT_EQ(SelectClipRgn(dc, rgn), SIMPLEREGION);
  DeleteObject(rgn);  // the DC keeps its own copy
  PatBlt(dc, 0, 0, 10, 10, WHITENESS);
  EXPECT_EQ(dc.count(kBlack), 16 - 1) << "only the overlap with the old square was whitened";
}

// MulDiv: the 32-bit product divided and rounded half away from zero; a
// zero divisor or a result past 16 bits gives -32768.
TEST(GdiConformance, MulDiv) {
  struct Case {
    INT16 n, m, d, want;
  };
  for (const Case& c :
       {Case{3, 5, 2, 8}, Case{-3, 5, 2, -8}, Case{3, -5, -2, 8}, Case{1, 1, 3, 0}, Case{2, 1, 3, 1},
        Case{300, 300, 3, 30000}, Case{5, 5, 0, -32768}, Case{32767, 2, 1, -32768}, Case{-32767, 2, 1, -32768}})
    EXPECT_EQ(MulDiv(c.n, c.m, c.d), c.want) << c.n << " * " << c.m << " / " << c.d;
}

// Text: GetTextExtent gives the width and the cell height (tmHeight);
// SetTextAlign gives the previous alignment; TA_RIGHT ends the text at x;
// TA_UPDATECP draws at the current position and moves it past the text.
TEST(GdiConformance, TextExtentAndAlignment) {
  RasterDC dc(200, 40);
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  const DWORD ext = GetTextExtent(dc, "Wide", 4);
  EXPECT_EQ(HIWORD(ext), tm.tmHeight);
  const int width = LOWORD(ext);
  ASSERT_GT(width, 0);
  EXPECT_EQ(SetTextAlign(dc, TA_RIGHT), TA_LEFT | TA_TOP);
  TextOut(dc, 100, 0, "Wide", 4);
  int rightmost = -1, leftmost = 200;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x)
      if (!dc.isWhite(x, y)) {
        rightmost = std::max(rightmost, x);
        leftmost = std::min(leftmost, x);
      }
  EXPECT_LT(rightmost, 100) << "the text ends at x";
  EXPECT_GE(leftmost, 100 - width);
  SetTextAlign(dc, TA_UPDATECP);
  MoveTo(dc, 10, 20);
  TextOut(dc, 0, 0, "Wide", 4);
  EXPECT_EQ(MoveTo(dc, 0, 0), static_cast<DWORD>(MAKELONG(10 + width, 20)));
}

// A COLORREF is its low 24 bits (see the note at the top).
TEST(GdiConformance, PaletteBitsOfAColourAreNotLookedAt) {
  RasterDC dc(2, 2);
  SetPixel(dc, 0, 0, 0x02000000 | kRed);
  EXPECT_EQ(GetPixel(dc, 0, 0), kRed);
}

}  // namespace
