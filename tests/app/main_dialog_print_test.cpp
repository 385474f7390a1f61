// The Print button hands the chart to printing: a PDF with --print-to, and
// only the (cancelled) print dialog on a headless host without it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "commdlg/print_dlg.h"
#include "host/headless/headless.h"
#include "support/dialog_script.h"
#include "support/temp_dir.h"

namespace {

using namespace zeph_test;
namespace headless = win16::headless;
namespace fs = std::filesystem;

TEST(PrintButton, PrintsToTheChosenFileOrNothingWhenNoPrinterIsChosen) {
  const support::TempDir dir;
  const fs::path pdf = dir.path() / "printed.pdf";
  for (const bool toFile : {true, false}) {
    SCOPED_TRACE(toFile ? "to a file" : "no printer");
    win16::commdlg::setPrintToFile(toFile ? pdf.string() : std::string());
    DialogScript script;
    script.typeDate(103, 1, 1, 2000).click(200).typeDate(103, 7, 7, 2007).click(207).step([&] {
      EXPECT_EQ(headless::activeWindow(), script.dlg);
      EXPECT_TRUE(headless::record().beeps.empty());
      EXPECT_EQ(headless::record().printDialogs, toFile ? 0 : 1);
    });
    script.run(CalDate{16, 3, 1973});
    if (toFile) {
      ASSERT_TRUE(fs::exists(pdf));
      EXPECT_GT(fs::file_size(pdf), 1000u);
      // The page carries the dates the chart holds, not the fields' text.
      const fs::path txt = fs::path(pdf).replace_extension(".txt");
      const std::string cmd = "pdftotext '" + pdf.string() + "' '" + txt.string() + "'";
      ASSERT_EQ(std::system(cmd.c_str()), 0);
      std::stringstream text;
      text << std::ifstream(txt).rdbuf();
      EXPECT_NE(text.str().find("16.3.1973"), std::string::npos) << text.str();
      EXPECT_NE(text.str().find("1.1.2000"), std::string::npos) << text.str();
      EXPECT_EQ(text.str().find("7.7.2007"), std::string::npos);
      fs::remove(txt);
      fs::remove(pdf);
    } else {
      EXPECT_FALSE(fs::exists(pdf));
    }
  }
  win16::commdlg::setPrintToFile({});
}

}  // namespace
