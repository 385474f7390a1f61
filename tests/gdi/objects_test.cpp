/*
 * Checks how drawing objects and device contexts live and die: what a new DC has selected, when a
 * handle may be deleted, and what calls return for handles that are stale or of the wrong kind.
 * The tests lean on two return values as probes: SelectObject hands back the object it replaced,
 * and MoveTo hands back the previous position. An object can be deleted only once no DC holds it,
 * neither as its current selection nor in a saved state, so tests put stock objects back before
 * deleting their own.
 */
#include <gtest/gtest.h>

#include "support/raster_fixture.h"

using namespace gdi_test;
using win16::gdi::liveDCCount;
using win16::gdi::liveObjectCount;

TEST(GdiObjects, FreshDCHoldsTheStockDefaults) {
  RasterDC dc(8, 8);
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  HBRUSH brush = CreateSolidBrush(kRed);
  LOGFONT lf = arialFont(-12, 0);
  HFONT font = CreateFontIndirect(&lf);
  EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
  // SelectObject gives what it replaced, each time.
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), HGDIOBJ(pen));
  EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), HGDIOBJ(brush));
  EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), HGDIOBJ(font));
  EXPECT_EQ(GetTextColor(dc), kBlack);
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetTextAlign(dc), TA_LEFT | TA_TOP);
  // The result packs the old position into a DWORD, so 0 means the DC started at (0, 0).
  EXPECT_EQ(MoveTo(dc, 3, 4), 0u);
  for (HGDIOBJ o : {HGDIOBJ(pen), HGDIOBJ(brush), HGDIOBJ(font)}) EXPECT_TRUE(DeleteObject(o));
}

TEST(GdiObjects, StockObjectsSurviveDeleteObject) {
  for (INT16 i :
       {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN, NULL_PEN,
        OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT}) {
    HGDIOBJ o = GetStockObject(i);
    ASSERT_TRUE(o) << i;
    // Deleting a stock object reports success but has no effect: the same index gives the same
    // handle on the next line.
    EXPECT_TRUE(DeleteObject(o)) << i;
    EXPECT_EQ(GetStockObject(i), o);
  }
  // Still usable after the attempts.
  RasterDC dc(10, 10);
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  Rectangle(dc, 0, 0, 10, 10);
  // The default black pen draws the border and the black brush the inside, so all 10 x 10 pixels
  // turn black.
  EXPECT_EQ(dc.count(kBlack), 100);
  // 9 is the gap in the stock numbering between NULL_PEN (8) and OEM_FIXED_FONT (10); the other
  // two lie outside it.
  EXPECT_FALSE(GetStockObject(9));
  EXPECT_FALSE(GetStockObject(-1));
  EXPECT_FALSE(GetStockObject(400));
}

TEST(GdiObjects, StaleAndWrongKindHandlesFailEveryCall) {
  RasterDC dc(10, 10);
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  HBRUSH brush = CreateSolidBrush(kRed);
  // A pen passed as a brush is a pen still: selecting it replaces the pen.
  EXPECT_EQ(SelectObject(dc, HGDIOBJ(HBRUSH(pen.h))), GetStockObject(BLACK_PEN));
  // The pen has to leave the DC here, or the DeleteObject(pen) further down would be refused.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  // Where a kind is fixed by the call, another kind fails.
  EXPECT_EQ(FillRect(dc, nullptr, brush), 0);
  RECT rc{0, 0, 5, 5};
  EXPECT_EQ(FillRect(dc, &rc, HBRUSH(pen.h)), 0);
  EXPECT_EQ(SelectClipRgn(dc, HRGN(brush.h)), ERROR);
  EXPECT_EQ(dc.inked(), 0);
  // A DC is no drawing object and a drawing object no DC.
  EXPECT_FALSE(DeleteObject(HGDIOBJ(static_cast<WORD>(static_cast<HDC>(dc).h))));
  EXPECT_FALSE(Rectangle(HDC(pen.h), 0, 0, 5, 5));

  EXPECT_TRUE(DeleteObject(pen));
  // The brush was never selected, so it can go without any deselection.
  EXPECT_TRUE(DeleteObject(brush));
  // Deleted handles are refused from now on.
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_FALSE(SelectObject(dc, pen));
  EXPECT_FALSE(SelectObject(dc, brush));
  // Random values.
  for (WORD v : {WORD(0), WORD(1), WORD(31), WORD(0x7777), WORD(0xFFFF)}) {
    EXPECT_FALSE(SelectObject(dc, HGDIOBJ(v))) << v;
    EXPECT_FALSE(DeleteObject(HGDIOBJ(v))) << v;
    HDC bad(v);
    EXPECT_FALSE(LineTo(bad, 1, 1));
    EXPECT_FALSE(TextOut(bad, 0, 0, "a", 1));
    EXPECT_EQ(GetTextExtent(bad, "a", 1), 0u);
    EXPECT_EQ(GetDeviceCaps(bad, HORZRES), 0);
    EXPECT_EQ(SetTextAlign(bad, TA_CENTER), 0u);
    EXPECT_EQ(Escape(bad, NEWFRAME, 0, nullptr, nullptr), SP_ERROR);
    EXPECT_FALSE(DeleteDC(bad));
  }
  // A result of 0 also shows that no failed call above moved this DC's position.
  EXPECT_EQ(MoveTo(dc, 0, 0), 0u);  // the DC itself is untouched
}

TEST(GdiObjects, SelectedObjectIsNotDeletedUnderTheDC) {
  RasterDC dc(10, 10);
  HBRUSH brush = CreateSolidBrush(kRed);
  HGDIOBJ old = SelectObject(dc, brush);
  EXPECT_FALSE(DeleteObject(brush));
  // It still draws: nothing dangles.
  Rectangle(dc, 0, 0, 10, 10);
  EXPECT_EQ(dc.at(5, 5), kRed);
  // Kept by a SaveDC, it is still in use.
  INT16 level = SaveDC(dc);
  // The brush is now held only by the saved state, which is enough to block its deletion.
  // RestoreDC selects it again, so it takes one more SelectObject to free it.
  SelectObject(dc, old);
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_TRUE(RestoreDC(dc, level));
  EXPECT_EQ(SelectObject(dc, old), HGDIOBJ(brush));
  EXPECT_TRUE(DeleteObject(brush));
}

TEST(GdiObjects, LiveCountsReturnWhereTheyStarted) {
  // Counts are compared with their starting values, so objects left alive by other tests do not
  // matter.
  int objects = liveObjectCount();
  int dcs = liveDCCount();
  {
    RasterDC dc(10, 10);
    EXPECT_EQ(liveDCCount(), dcs + 1);
    HPEN pen = CreatePen(PS_DOT, 1, kBlack);
    HBRUSH brush = CreateSolidBrush(kRed);
    LOGFONT lf = arialFont(-12, 6);
    HFONT font = CreateFontIndirect(&lf);
    HRGN rgn = CreateRectRgn(0, 0, 5, 5);
    // One each for the pen, brush, font and region.
    EXPECT_EQ(liveObjectCount(), objects + 4);
    GetStockObject(GRAY_BRUSH);  // stock objects never count
    EXPECT_EQ(liveObjectCount(), objects + 4);
    SelectObject(dc, font);
    TextOut(dc, 0, 0, "x", 1);
    SelectObject(dc, rgn);  // a copy; the region is still ours to delete
    // The font must be deselected before the loop deletes it.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    for (HGDIOBJ o : {HGDIOBJ(pen), HGDIOBJ(brush), HGDIOBJ(font), HGDIOBJ(rgn)}) EXPECT_TRUE(DeleteObject(o));
  }
  EXPECT_EQ(liveObjectCount(), objects);
  EXPECT_EQ(liveDCCount(), dcs);
}

TEST(GdiObjects, SaveAndRestoreGiveBackAttributes) {
  RasterDC dc(10, 10);
  INT16 first = SaveDC(dc);
  SetTextColor(dc, kRed);
  SetTextAlign(dc, TA_CENTER);
  MoveTo(dc, 5, 6);
  IntersectClipRect(dc, 0, 0, 2, 2);
  INT16 second = SaveDC(dc);
  EXPECT_EQ(second, first + 1);
  SetBkMode(dc, TRANSPARENT);
  // -1 undoes the latest save, here `second`: the background mode returns to OPAQUE, while the red
  // text set before that save stays.
  EXPECT_TRUE(RestoreDC(dc, -1));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetTextColor(dc), kRed);
  EXPECT_TRUE(RestoreDC(dc, first));
  EXPECT_EQ(GetTextColor(dc), kBlack);
  EXPECT_EQ(GetTextAlign(dc), TA_LEFT);
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 10);
  // The move to (5, 6) came after the first save, so restoring that level brought the position
  // back to (0, 0).
  EXPECT_EQ(MoveTo(dc, 0, 0), 0u);
  // Levels that are gone are refused.
  EXPECT_FALSE(RestoreDC(dc, first));
  EXPECT_FALSE(RestoreDC(dc, -1));
  EXPECT_FALSE(RestoreDC(dc, 0));
}

TEST(GdiObjects, CreateRefusesBadArguments) {
  // Pen styles run from 0 (PS_SOLID) to 6 (PS_INSIDEFRAME), so 7 and -1 fall just outside at
  // either end.
  EXPECT_FALSE(CreatePen(7, 1, 0));
  EXPECT_FALSE(CreatePen(-1, 1, 0));
  EXPECT_FALSE(CreateFontIndirect(nullptr));
  // A negative width is taken as its size: -4 draws as 4.
  RasterDC dc(10, 10);
  HPEN pen = CreatePen(PS_SOLID, -4, kBlack);
  ASSERT_TRUE(pen);
  SelectObject(dc, pen);
  MoveTo(dc, 0, 5);
  LineTo(dc, 10, 5);
  // Ten columns by four rows of pen make 40 pixels.
  EXPECT_EQ(dc.count(kBlack), 40);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}
