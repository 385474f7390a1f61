// The Print button of the real dialog: the page shows the chart's dates,
// which are the last ones set, not what the fields hold.
#include <gtest/gtest.h>

#include <string>

#include "support/dialog_script.h"
#include "support/print_fixture.h"

namespace printtest {
namespace {

using PrintButtonTest = PrintTest;

TEST_F(PrintButtonTest, PagePrintsTheChartDatesNotTheFields) {
  printToFile(pdf);
  zeph_test::DialogScript script;
  script.typeDate(103, 5, 7, 2001).click(200);  // Calculate: the chart takes 5.7.2001
  script.typeDate(103, 1, 1, 1999);             // typed, never set on the chart
  script.click(207);
  script.run(CalDate{16, 3, 1973});

  const std::string text = pdfText(pdf);
  EXPECT_NE(text.find("Дата рожд.: 16.3.1973, Дата расчета: 5.7.2001"), std::string::npos) << text;
  EXPECT_EQ(text.find("1.1.1999"), std::string::npos) << text;
  EXPECT_EQ(liveCounts(), before);
}

TEST_F(PrintButtonTest, CancelledPrintLeavesDialogAndCountsAsTheyWere) {
  // Headless without --print-to the print dialog cancels.
  zeph_test::DialogScript script;
  script.click(207);
  script.run(CalDate{16, 3, 1973});
  EXPECT_TRUE(trace->calls("Escape").empty());
  EXPECT_TRUE(trace->calls("MessageBox").empty());
  EXPECT_EQ(liveCounts(), before);
}

}  // namespace
}  // namespace printtest
