// The print jobs behind the desktop's printers: a printable area inside
// margins (device pixels counted from its corner) and PostScript output.
#include <gtest/gtest.h>

#include <string>

#include "chart/chart_wnd.h"
#include "chart/print_chart.h"
#include "commdlg/print_dlg.h"
#include "gdi/print_job.h"
#include "support/files.h"
#include "support/print_fixture.h"

namespace printtest {
namespace {

using PrintJobTest = PrintTest;

// A job of the given format and page that writes `path`.
win16::commdlg::PrintJobSource fileJob(const std::string& path, win16::gdi::PageGeometry page,
                                       win16::gdi::DocFormat format) {
  return [=](HWND) -> std::unique_ptr<win16::gdi::PrintJob> {
    return std::make_unique<win16::gdi::CairoPrintJob>(
        page, format, win16::gdi::PrinterNames{"TEST", "test printer", path, false},
        [path](const std::string& doc, const std::string&, std::string& reason) {
          return win16::gdi::writeWholeFile(path, doc, reason);
        });
  };
}

TEST_F(PrintJobTest, MarginsMoveTheOriginToThePrintableArea) {
  // A4 with half an inch (150 device pixels) of margin on every side.
  win16::gdi::PageGeometry page = win16::gdi::a4Page300();
  page.marginLeftPt = page.marginTopPt = 36;
  page.printableWidthPt = page.paperWidthPt - 72;
  page.printableHeightPt = page.paperHeightPt - 72;
  win16::commdlg::setPrintJobSource(fileJob(pdf, page, win16::gdi::DocFormat::Pdf));
  ChartWnd chart;
  ASSERT_TRUE(chart.SetDates(CalDate{16, 3, 1973}, 5, 7, 2001));
  PrintChart(HWND(), chart);

  const auto texts = trace->calls("TextOut");
  ASSERT_GE(texts.size(), 2u);
  const int side = 2480 - 300;  // the printable width, narrower than it is high
  EXPECT_EQ(texts[texts.size() - 2]["y"].get<long>(), side / 2);

  const Raster r = renderPage(pdf, 300);
  ASSERT_TRUE(r.ok());
  // Nothing in the margins; the mid line lies 150 + side / 4 down the sheet.
  for (int y = 0; y < r.height; y += 5)
    for (int x = 0; x < 146; x += 5) ASSERT_TRUE(r.isWhite(x, y)) << x << "," << y;
  for (int y = 0; y < 146; y += 5)
    for (int x = 0; x < r.width; x += 5) ASSERT_TRUE(r.isWhite(x, y)) << x << "," << y;
  const int mid = 150 + side / 4;
  int onMid = 0;
  for (int x = 150; x < 150 + side; ++x) onMid += r.isDark(x, mid - 1) || r.isDark(x, mid) || r.isDark(x, mid + 1);
  EXPECT_GT(onMid, side * 95 / 100);
  EXPECT_EQ(liveCounts(), before);
}

// A page whose device pixels would not fit in 16 bits (A0 at 1200 dpi,
// 39,700 pixels high) is printed at the highest resolution at which they do,
// so that the chart's arithmetic holds on it.
TEST_F(PrintJobTest, APageTooLargeForItsResolutionIsPrintedAtALowerOne) {
  win16::gdi::PageGeometry page{};
  page.paperWidthPt = page.printableWidthPt = 841.0 / 25.4 * 72.0;
  page.paperHeightPt = page.printableHeightPt = 1189.0 / 25.4 * 72.0;
  page.dpi = 1200;
  win16::gdi::CairoPrintJob job(page, win16::gdi::DocFormat::Pdf,
                                win16::gdi::PrinterNames{"TEST", "test printer", pdf, false},
                                [](const std::string&, const std::string&, std::string&) { return true; });
  EXPECT_EQ(job.dpiX(), 699);  // 32767 / 46.81 inches, rounded down
  EXPECT_LE(job.vertRes(), 32767);
  EXPECT_LE(job.horzRes(), 32767);
  EXPECT_GT(job.vertRes(), 32000);
  // A page that fits keeps its resolution.
  win16::gdi::CairoPrintJob a4(win16::gdi::a4Page300(), win16::gdi::DocFormat::Pdf,
                               win16::gdi::PrinterNames{"TEST", "test printer", pdf, false},
                               [](const std::string&, const std::string&, std::string&) { return true; });
  EXPECT_EQ(a4.dpiX(), 300);
  EXPECT_EQ(a4.horzRes(), 2480);
}

TEST_F(PrintJobTest, PostScriptPrinterWritesOneLandscapePage) {
  win16::gdi::PageGeometry page = win16::gdi::a4Page300();
  std::swap(page.paperWidthPt, page.paperHeightPt);
  std::swap(page.printableWidthPt, page.printableHeightPt);
  const std::string ps = pdf + ".ps";
  win16::commdlg::setPrintJobSource(fileJob(ps, page, win16::gdi::DocFormat::PostScript));
  ChartWnd chart;
  ASSERT_TRUE(chart.SetDates(CalDate{16, 3, 1973}, 5, 7, 2001));
  PrintChart(HWND(), chart);

  const std::string doc = support::readFile(ps);
  std::remove(ps.c_str());
  ASSERT_EQ(doc.rfind("%!PS-Adobe", 0), 0u) << doc.substr(0, 40);
  EXPECT_NE(doc.find("%%Pages: 1"), std::string::npos);
  EXPECT_NE(doc.find("%%PageOrientation: Landscape"), std::string::npos);
  EXPECT_NE(doc.find("%%Title: ZEPH"), std::string::npos);
  EXPECT_EQ(liveCounts(), before);
}

}  // namespace
}  // namespace printtest
