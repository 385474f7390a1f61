// The README's examples, run as the README writes them: the input script
// sets the dates its comment names, the printed page holds the two lines
// shown, and the usage line is the program's own. An example that stops
// doing what the text around it says fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/fake_time.h"
#include "support/pdf_tools.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

// The lines of the first fenced block after the line that starts with
// `after` (a heading, a sentence); empty when there is none.
std::vector<std::string> exampleAfter(const std::string& after) {
  std::ifstream readme(ZEPH_SOURCE_DIR "/README.md");
  std::vector<std::string> block;
  bool found = false, inBlock = false;
  for (std::string line; std::getline(readme, line);) {
    if (!found) {
      found = line.rfind(after, 0) == 0;
    } else if (line.rfind("```", 0) == 0) {
      if (inBlock) return block;
      inBlock = true;
    } else if (inBlock) {
      block.push_back(line);
    }
  }
  return {};
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

class ReadmeExamples : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("ZEPH_EXE")) GTEST_SKIP() << "ZEPH_EXE names the program under ctest";
    if (support::fakeTimeLibrary().empty()) GTEST_SKIP() << "faketime's library is not installed";
  }
  // The program run headless in the test's folder on 5 July 2001, with no
  // profile file of the user's.
  zeph_test::Run run(const std::string& args) const {
    return zeph_test::runProgram(args, "cd '" + dir.path().string() + "'",
                                 "WIN16_WINDIR='" + dir.path().string() + "' WIN16_TRACE='" + dir.file("trace.jsonl") +
                                     "' LD_PRELOAD='" + support::fakeTimeLibrary() +
                                     "' FAKETIME='@2001-07-05 12:00:00' FAKETIME_DONT_FAKE_MONOTONIC=1");
  }
  support::TempDir dir{"readme"};
};

TEST_F(ReadmeExamples, TheInputScriptSetsTheDatesItsCommentNames) {
  const auto script = exampleAfter("### Input scripts");
  ASSERT_FALSE(script.empty()) << "no example under the README's Input scripts";
  ASSERT_EQ(script.front(), "# birth date 1 May 1980, calculation date one month on")
      << "the example's comment changed: say here what it should do";
  dir.write("example.txt", joined(script));
  const auto r = run("--input example.txt");
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string trace = dir.read("trace.jsonl");
  // Every key is taken: a refused one beeps.
  EXPECT_EQ(trace.find("\"call\":\"MessageBeep\""), std::string::npos) << "a key of the example was refused";
  // 1 May 1980 to 5 August 2001, one month on from today, is 7766 days; the
  // birth date left at 16 May, as a refused "1" leaves it, gives 7751.
  const auto last = trace.rfind("Дней прожито: ");
  ASSERT_NE(last, std::string::npos);
  EXPECT_EQ(trace.substr(last, trace.find('"', last) - last), "Дней прожито: 7766");
  // The snapshot it names is written beside it.
  EXPECT_EQ(dir.read("chart.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST_F(ReadmeExamples, ThePrintedPageHoldsTheLinesShown) {
  const auto page = exampleAfter("### Printing");
  ASSERT_EQ(page.size(), 2u) << joined(page);
  dir.write("print.txt", "click 207\n");
  const auto r = run("--headless --print-to page.pdf --input print.txt 16031973");
  EXPECT_EQ(r.code, 0) << r.err;
  // pdftotext lays the page out in columns of blanks.
  const std::string text = std::regex_replace(printtest::pdfText(dir.file("page.pdf")), std::regex("[ \t]+"), " ");
  for (const auto& line : page) EXPECT_NE(text.find(line), std::string::npos) << line << "\nin:\n" << text;
}

TEST_F(ReadmeExamples, TheUsageLineIsTheProgramsOwn) {
  const auto usage = exampleAfter("## Using the program");
  ASSERT_EQ(usage.size(), 1u) << joined(usage);
  bool ok = false;
  const std::string help = printtest::runProgram({std::getenv("ZEPH_EXE"), "--help"}, &ok);
  EXPECT_TRUE(ok);
  EXPECT_NE(help.find("Usage: " + usage.front() + "\n"), std::string::npos) << help;
}

}  // namespace
