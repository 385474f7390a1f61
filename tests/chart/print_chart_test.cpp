// The printed page of PrintChart, read back from the PDF: the chart in the
// top half of the largest square, the two lines under it, and every object
// and memory block back where it was.
#include "chart/print_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "chart/chart_wnd.h"
#include "commdlg/print_dlg.h"
#include "gdi/print_job.h"
#include "support/print_fixture.h"

namespace printtest {
namespace {

// A4 at 300 dpi: the printable area of the PDF printer.
constexpr int kPageW = 2480;
constexpr int kPageH = 3507;

class PrintChartTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    ASSERT_TRUE(chart.SetDates(CalDate{16, 3, 1973}, 5, 7, 2001));
  }
  ChartWnd chart;
};

int darkInRows(const Raster& r, int x, int y0, int y1) {
  for (int y = y0; y <= y1; ++y)
    if (r.isDark(x, y)) return 1;
  return 0;
}

TEST_F(PrintChartTest, PageHoldsTheChartInTheTopHalfOfTheSquare) {
  printToFile(pdf);
  PrintChart(HWND(), chart);

  ASSERT_EQ(pdfPageCount(pdf), 1);
  const Raster page = renderPage(pdf, 300);
  ASSERT_TRUE(page.ok());
  ASSERT_GE(page.width, kPageW);
  ASSERT_GE(page.height, kPageH);
  const int side = kPageW, half = side / 2, mid = half / 2;

  // The mid line runs the whole width of the chart.
  int onMid = 0, onOther = 0;
  for (int x = 0; x < side; ++x) {
    onMid += darkInRows(page, x, mid - 1, mid + 1);
    onOther += darkInRows(page, x, mid - 41, mid - 39);
  }
  EXPECT_GT(onMid, side * 95 / 100);
  EXPECT_LT(onOther, side * 30 / 100);

  // The calculation day's column (the 17th, x 1240 to 1318) is filled grey.
  int grey = 0, all = 0;
  for (int y = 150; y < mid - 2 * (half / 10) - 20; y += 3)
    for (int x = 1250; x < 1308; x += 3, ++all) grey += page.isColour(x, y, 220, 220, 220);
  EXPECT_GT(grey, all * 6 / 10) << grey << " of " << all;

  // The last column's frame reaches the right edge of the square.
  int frame = 0;
  for (int y = 200; y < half - 200; ++y) frame += !page.isWhite(side - 2, y);
  EXPECT_GT(frame, (half - 400) / 2);

  // Nothing is drawn below the two text lines.
  for (int y = half + 200; y < page.height; y += 7)
    for (int x = 0; x < page.width; x += 7) ASSERT_TRUE(page.isWhite(x, y)) << x << "," << y;
  // The first line starts at the left edge just under the chart.
  bool textUnderChart = false;
  for (int y = half; y < half + 60 && !textUnderChart; ++y)
    for (int x = 0; x < 200 && !textUnderChart; ++x) textUnderChart = page.isDark(x, y);
  EXPECT_TRUE(textUnderChart);
}

TEST_F(PrintChartTest, PageReadsTheTwoLines) {
  printToFile(pdf);
  PrintChart(HWND(), chart);
  const std::string text = pdfText(pdf);
  EXPECT_NE(text.find("Дата рожд.: 16.3.1973, Дата расчета: 5.7.2001"), std::string::npos) << text;
  EXPECT_NE(text.find("v 2.31: http://zeph.example.org/"), std::string::npos) << text;
  // The chart's own words are text too, not pictures of text.
  EXPECT_NE(text.find("Состояния:"), std::string::npos) << text;
}

// The month names are painted with a Latin p for the Cyrillic one; the
// page's text reads them in Cyrillic, so that they can be found and copied.
// The first of every other month shows that month and the one before.
TEST_F(PrintChartTest, MonthNamesReadInCyrillic) {
  const char* const months[] = {"январь", "февраль", "март",     "апрель",  "май",    "июнь",
                                "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};
  for (std::int16_t month = 2; month <= 12; month += 2) {
    SCOPED_TRACE(month);
    ASSERT_TRUE(chart.SetDates(CalDate{16, 3, 1973}, 1, month, 2001));
    printToFile(pdf);
    PrintChart(HWND(), chart);
    const std::string text = pdfText(pdf);
    for (const std::string name : {months[month - 2], months[month - 1]}) {
      EXPECT_NE(text.find(name), std::string::npos) << name << " in\n" << text;
      std::string painted = name;  // as the program writes it
      for (std::size_t at; (at = painted.find("р")) != std::string::npos;) painted.replace(at, 2, "p");
      if (painted != name) {
        EXPECT_EQ(text.find(painted), std::string::npos) << painted << " in\n" << text;
      }
    }
  }
}

TEST_F(PrintChartTest, LinesUseTheCaptionFontAndTheLineHeight) {
  printToFile(pdf);
  PrintChart(HWND(), chart);
  const auto texts = trace->calls("TextOut");
  ASSERT_GE(texts.size(), 2u);
  const support::json& line1 = texts[texts.size() - 2];
  const support::json& line2 = texts.back();
  EXPECT_EQ(line1["x"].get<long>(), 0);
  EXPECT_EQ(line1["y"].get<long>(), kPageW / 2);
  EXPECT_EQ(line2["x"].get<long>(), 0);
  // Line 2 stands one cell height of "M" plus 4 lower.
  const long gap = line2["y"].get<long>() - line1["y"].get<long>();
  EXPECT_GT(gap, 4 + 30);
  EXPECT_LT(gap, 4 + 80);
  const auto escapes = trace->calls("Escape");
  ASSERT_EQ(escapes.size(), 3u);
  EXPECT_EQ(escapes[0]["number"].get<long>(), 10);  // STARTDOC
  EXPECT_EQ(escapes[1]["number"].get<long>(), 1);   // NEWFRAME
  EXPECT_EQ(escapes[2]["number"].get<long>(), 11);  // ENDDOC
  EXPECT_EQ(liveCounts(), before);
}

TEST_F(PrintChartTest, CancelledDialogPrintsNothingAndLeaksNothing) {
  // Headless and no --print-to: the print dialog answers Cancel.
  PrintChart(HWND(), chart);
  EXPECT_EQ(std::fopen(pdf.c_str(), "rb"), nullptr);
  EXPECT_TRUE(trace->calls("Escape").empty());
  EXPECT_TRUE(trace->calls("TextOut").empty());
  EXPECT_EQ(liveCounts(), before);
}

TEST_F(PrintChartTest, PrintingLeavesEveryObjectAndBlockAsItWas) {
  printToFile(pdf);
  PrintChart(HWND(), chart);
  PrintChart(HWND(), chart);
  EXPECT_EQ(liveCounts(), before);
  EXPECT_EQ(pdfPageCount(pdf), 1);
}

// A landscape page with an odd side: 1400 x 999 device pixels at 300 dpi.
TEST_F(PrintChartTest, LandscapePageWithAnOddSide) {
  win16::gdi::PageGeometry page;
  page.dpi = 300;
  page.paperWidthPt = page.printableWidthPt = 1400 * 72.0 / 300;
  page.paperHeightPt = page.printableHeightPt = 999 * 72.0 / 300;
  const std::string path = pdf;
  win16::commdlg::setPrintJobSource([path, page](HWND) { return win16::gdi::makePdfFileJob(path, page); });
  PrintChart(HWND(), chart);

  const auto texts = trace->calls("TextOut");
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[texts.size() - 2]["y"].get<long>(), 499);  // half of 999, rounded down
  EXPECT_EQ(texts[texts.size() - 2]["x"].get<long>(), 0);

  const Raster r = renderPage(pdf, 300);
  ASSERT_EQ(r.width, 1400);
  ASSERT_EQ(r.height, 999);
  // The chart is 999 wide and 499 high at the top left, and nothing is
  // right of it (the renderer widens hairlines at x 998 by a pixel or two;
  // the clipped last column would reach far beyond).
  constexpr int kSlack = 4;
  for (int y = 0; y < 499; y += 3)
    for (int x = 999 + kSlack; x < 1400; x += 3) ASSERT_TRUE(r.isWhite(x, y)) << x << "," << y;
  int onMid = 0;
  for (int x = 0; x < 999; ++x) onMid += darkInRows(r, x, 248, 250);
  EXPECT_GT(onMid, 999 * 95 / 100);
  int beyondMid = 0;
  for (int x = 999 + kSlack; x < 1400; ++x) beyondMid += darkInRows(r, x, 248, 250);
  EXPECT_EQ(beyondMid, 0);
  EXPECT_EQ(liveCounts(), before);
}

// A5 turned to landscape with the dialog's margins, two copies in a file at
// half the size: two pages of A5 landscape, each with the chart (a square of
// the printable height, drawn at half its size) inside the printable area.
TEST_F(PrintChartTest, CopiesAndScaleOfALandscapeA5File) {
  win16::gdi::PageGeometry page;
  page.dpi = 300;
  page.paperWidthPt = 210.0 / 25.4 * 72;
  page.paperHeightPt = 148.0 / 25.4 * 72;
  page.marginLeftPt = page.marginTopPt = 18;
  page.printableWidthPt = page.paperWidthPt - 36;
  page.printableHeightPt = page.paperHeightPt - 36;
  page.landscape = true;
  win16::gdi::JobOptions options;
  options.copies = 2;
  options.copiesInDocument = true;
  options.scalePercent = 50;
  const std::string path = pdf;
  win16::commdlg::setPrintJobSource([path, page, options](HWND) -> std::unique_ptr<win16::gdi::PrintJob> {
    return std::make_unique<win16::gdi::CairoPrintJob>(
        page, win16::gdi::DocFormat::Pdf, win16::gdi::PrinterNames{"PDF", "PDF", path, false},
        [path](const std::string& doc, const std::string&, std::string& reason) {
          return win16::gdi::writeWholeFile(path, doc, reason);
        },
        options);
  });
  PrintChart(HWND(), chart);
  EXPECT_EQ(pdfPageCount(pdf), 2);
  const std::string info = runProgram({"pdfinfo", pdf});
  double w = 0, h = 0;
  const auto at = info.find("Page size:");
  ASSERT_NE(at, std::string::npos) << info;
  ASSERT_EQ(std::sscanf(info.c_str() + at + 10, "%lf x %lf", &w, &h), 2) << info;
  EXPECT_NEAR(w, 595.28, 0.5);
  EXPECT_NEAR(h, 419.53, 0.5);

  // At 100 dpi: the sheet is 827 x 583, the printable area starts at 25.
  const Raster r = renderPage(pdf, 100);
  ASSERT_EQ(r.width, 827);
  ASSERT_EQ(r.height, 583);
  const int side = static_cast<int>((page.printableHeightPt) / 72 * 100);  // 533
  int right = 0, bottom = 0, left = r.width, top = r.height;
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x)
      if (!r.isWhite(x, y)) {
        left = std::min(left, x), top = std::min(top, y);
        right = std::max(right, x), bottom = std::max(bottom, y);
      }
  EXPECT_GE(left, 24);
  EXPECT_GE(top, 24);
  // Half of the side across, and the chart with its two lines in the top
  // half of the half-size square.
  EXPECT_NEAR(right - 25, side / 2.0, 4);
  EXPECT_LT(bottom - 25, side / 2);
  EXPECT_NE(pdfText(pdf).find("Дата рожд.: 16.3.1973, Дата расчета: 5.7.2001"), std::string::npos);
  EXPECT_EQ(liveCounts(), before);
}

TEST_F(PrintChartTest, AFileThatCannotBeWrittenIsReported) {
  const std::string path = "/nonexistent-dir/zeph.pdf";
  printToFile(path);
  PrintChart(HWND(), chart);
  const auto boxes = trace->calls("MessageBox");
  ASSERT_EQ(boxes.size(), 1u);
  const std::string said = boxes[0].value("text", "");
  EXPECT_NE(said.find(path), std::string::npos) << said;
  EXPECT_NE(said.find("нет такой папки"), std::string::npos) << said;  // the reason, in Russian too
  EXPECT_EQ(std::fopen(path.c_str(), "rb"), nullptr);
  EXPECT_EQ(liveCounts(), before);
}

}  // namespace
}  // namespace printtest
