// PrintDlg: what it hands back for the PDF printer, and its answers to a
// bad record and to Cancel.
#include "commdlg/print_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "gdi/print_job.h"
#include "support/print_fixture.h"
#include "win16.h"

namespace printtest {
namespace {

using PrintDlgTest = PrintTest;

TEST_F(PrintDlgTest, PdfPrinterGivesDcAndDeviceBlocks) {
  // Without a print target the headless dialog answers Cancel, so this has to come before
  // PrintDlg.
  printToFile(pdf);
  PRINTDLG pd{};
  pd.lStructSize = sizeof(PRINTDLG);
  pd.Flags = PD_RETURNDC;
  ASSERT_TRUE(PrintDlg(&pd));
  ASSERT_TRUE(pd.hDC);
  // A4 is 210 x 297 mm. At 300 dpi that is 210 / 25.4 * 300 = 2480.3 by 3507.9 pixels, and both
  // are cut to whole pixels, not rounded up.
  EXPECT_EQ(GetDeviceCaps(pd.hDC, HORZRES), 2480);
  EXPECT_EQ(GetDeviceCaps(pd.hDC, VERTRES), 3507);
  EXPECT_EQ(GetDeviceCaps(pd.hDC, LOGPIXELSX), 300);
  EXPECT_EQ(GetDeviceCaps(pd.hDC, LOGPIXELSY), 300);

  ASSERT_TRUE(pd.hDevMode);
  const auto* dm = static_cast<const DEVMODE*>(GlobalLock(pd.hDevMode));
  ASSERT_NE(dm, nullptr);
  EXPECT_STREQ(dm->dmDeviceName, "PDF");
  EXPECT_EQ(dm->dmSize, sizeof(DEVMODE));
  EXPECT_EQ(dm->dmOrientation, DMORIENT_PORTRAIT);
  EXPECT_EQ(dm->dmPaperSize, DMPAPER_A4);
  // DEVMODE gives paper sizes in tenths of a millimetre, so 210 mm reads as 2100.
  EXPECT_EQ(dm->dmPaperWidth, 2100);
  EXPECT_EQ(dm->dmPaperLength, 2970);
  EXPECT_EQ(dm->dmPrintQuality, 300);
  GlobalUnlock(pd.hDevMode);

  ASSERT_TRUE(pd.hDevNames);
  // The offsets in DEVNAMES count from the start of the block, so the address is kept as a char
  // pointer for the string lookups below.
  const auto* base = static_cast<const char*>(GlobalLock(pd.hDevNames));
  ASSERT_NE(base, nullptr);
  const auto* dn = reinterpret_cast<const DEVNAMES*>(base);
  EXPECT_STREQ(base + dn->wDriverOffset, "PDF");
  EXPECT_STREQ(base + dn->wDeviceOffset, "PDF");
  EXPECT_EQ(std::string(base + dn->wOutputOffset), pdf);
  EXPECT_EQ(dn->wDefault, DN_DEFAULTPRN);
  GlobalUnlock(pd.hDevNames);

  // A DC deleted without a document writes no file.
  EXPECT_TRUE(DeleteDC(pd.hDC));
  EXPECT_EQ(std::fopen(pdf.c_str(), "rb"), nullptr);
  // GlobalFree answers a null handle on success. The DC and both blocks belong to the caller, and
  // the live counts match again only once all three are released.
  EXPECT_EQ(GlobalFree(pd.hDevMode), HGLOBAL());
  EXPECT_EQ(GlobalFree(pd.hDevNames), HGLOBAL());
  EXPECT_EQ(liveCounts(), before);
}

TEST_F(PrintDlgTest, LandscapeJobReportsLandscapeDeviceMode) {
  win16::gdi::PageGeometry page = win16::gdi::a4Page300();
  // Swapping both the paper and the printable sizes makes the page wider than high; this test does
  // not touch page.landscape itself.
  std::swap(page.paperWidthPt, page.paperHeightPt);
  std::swap(page.printableWidthPt, page.printableHeightPt);
  // The job source outlives this statement, so the lambda holds its own copy of the path instead
  // of reaching into the fixture.
  const std::string path = pdf;
  win16::commdlg::setPrintJobSource([path, page](HWND) { return win16::gdi::makePdfFileJob(path, page); });
  PRINTDLG pd{};
  pd.lStructSize = sizeof(PRINTDLG);
  pd.Flags = PD_RETURNDC;
  ASSERT_TRUE(PrintDlg(&pd));
  EXPECT_GT(GetDeviceCaps(pd.hDC, HORZRES), GetDeviceCaps(pd.hDC, VERTRES));
  const auto* dm = static_cast<const DEVMODE*>(GlobalLock(pd.hDevMode));
  ASSERT_NE(dm, nullptr);
  EXPECT_EQ(dm->dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(dm->dmPaperSize, DMPAPER_A4);  // the sheet's own size does not turn
  GlobalUnlock(pd.hDevMode);
  DeleteDC(pd.hDC);
  GlobalFree(pd.hDevMode);
  GlobalFree(pd.hDevNames);
  EXPECT_EQ(liveCounts(), before);
}

// What the print dialog chose reaches DEVMODE: A5 turned to landscape, the
// copies and the scale; the device pixels are those of the printable area.
TEST_F(PrintDlgTest, ChosenPaperOrientationCopiesAndScaleReachTheDeviceMode) {
  win16::gdi::PageGeometry page;
  page.dpi = 300;
  // The page is given as already turned: 210 mm across is 595.28 pt, or 2480 pixels at 300 dpi,
  // and 148 mm down is 1748 pixels.
  page.paperWidthPt = page.printableWidthPt = 210.0 / 25.4 * 72;
  page.paperHeightPt = page.printableHeightPt = 148.0 / 25.4 * 72;
  page.landscape = true;
  win16::gdi::JobOptions options;
  options.copies = 3;
  options.scalePercent = 80;
  const std::string path = pdf;
  win16::commdlg::setPrintJobSource([path, page, options](HWND) -> std::unique_ptr<win16::gdi::PrintJob> {
    // The writer passed here reports success without touching a file, as only the dialog's answers
    // matter.
    return std::make_unique<win16::gdi::CairoPrintJob>(
        page, win16::gdi::DocFormat::Pdf, win16::gdi::PrinterNames{"PDF", "Office", path, false},
        [](const std::string&, const std::string&, std::string&) { return true; }, options);
  });
  PRINTDLG pd{};
  pd.lStructSize = sizeof(PRINTDLG);
  pd.Flags = PD_RETURNDC;
  ASSERT_TRUE(PrintDlg(&pd));
  // The 80 percent scale does not shrink the reported area: the width stays 2480, not 1984.
  EXPECT_EQ(GetDeviceCaps(pd.hDC, HORZRES), 2480);
  EXPECT_EQ(GetDeviceCaps(pd.hDC, VERTRES), 1748);
  const auto* dm = static_cast<const DEVMODE*>(GlobalLock(pd.hDevMode));
  ASSERT_NE(dm, nullptr);
  EXPECT_EQ(dm->dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(dm->dmPaperSize, DMPAPER_A5);
  // The sheet is described upright, 148 x 210 mm, although the page is 210 mm wide; dmOrientation
  // alone carries the turn.
  EXPECT_EQ(dm->dmPaperWidth, 1480);
  EXPECT_EQ(dm->dmPaperLength, 2100);
  EXPECT_EQ(dm->dmCopies, 3);
  EXPECT_EQ(dm->dmScale, 80);
  EXPECT_EQ(pd.nCopies, 1);  // the job makes the copies
  GlobalUnlock(pd.hDevMode);
  DeleteDC(pd.hDC);
  GlobalFree(pd.hDevMode);
  GlobalFree(pd.hDevNames);
  EXPECT_EQ(liveCounts(), before);
}

TEST_F(PrintDlgTest, BadRecordsAndCancelGiveNoHandles) {
  printToFile(pdf);
  EXPECT_FALSE(PrintDlg(nullptr));

  PRINTDLG pd{};
  // A working job source is set, so the refusal can only come from the size, which is not that of
  // PRINTDLG.
  pd.lStructSize = 12;
  pd.Flags = PD_RETURNDC;
  EXPECT_FALSE(PrintDlg(&pd));
  EXPECT_FALSE(pd.hDC);
  EXPECT_FALSE(pd.hDevMode);

  // Cancel gives nothing either.
  win16::commdlg::setPrintJobSource([](HWND) { return std::unique_ptr<win16::gdi::PrintJob>(); });
  // With the size put right, the empty job is the only reason left to fail.
  pd.lStructSize = sizeof(PRINTDLG);
  EXPECT_FALSE(PrintDlg(&pd));
  EXPECT_FALSE(pd.hDC);
  EXPECT_FALSE(pd.hDevMode);
  EXPECT_FALSE(pd.hDevNames);
  EXPECT_EQ(liveCounts(), before);
}

TEST_F(PrintDlgTest, WithoutReturnDcOnlyTheBlocksComeBack) {
  printToFile(pdf);
  PRINTDLG pd{};
  pd.lStructSize = sizeof(PRINTDLG);
  // Flags stays zero from the initialiser, so no DC is asked for; the two blocks still come back
  // and are the caller's to free.
  ASSERT_TRUE(PrintDlg(&pd));
  EXPECT_FALSE(pd.hDC);
  EXPECT_TRUE(pd.hDevMode);
  EXPECT_TRUE(pd.hDevNames);
  GlobalFree(pd.hDevMode);
  GlobalFree(pd.hDevNames);
  EXPECT_EQ(liveCounts(), before);
}

}  // namespace
}  // namespace printtest
