// --dump-accessible: the program run headless writes the accessible tree
// whenever it changed at an idle point, where scripts and tests read it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "runtime/command_line.h"
#include "support/fake_time.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

// Runs the program headless under a fixed today (faketime's library
// preloaded, as its wrapper would); gives its exit code.
int RunZeph(const std::string& args) {
  const char* exe = std::getenv("ZEPH_EXE");
  const char* lsan = std::getenv("LSAN_OPTIONS");
  std::string leakOptions = lsan && *lsan ? "LSAN_OPTIONS='" + std::string(lsan) + ":fast_unwind_on_malloc=0' " : "";
  const std::string cmd =
      "env -u DISPLAY -u WAYLAND_DISPLAY " + leakOptions + "LD_PRELOAD=" + support::fakeTimeLibrary() +
      " FAKETIME='@2001-07-05 12:00:00' FAKETIME_DONT_FAKE_MONOTONIC=1 " + exe + " " + args + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class DumpAccessible : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("ZEPH_EXE")) GTEST_SKIP() << "ZEPH_EXE names the program under ctest";
    if (support::fakeTimeLibrary().empty()) GTEST_SKIP() << "faketime's library is not installed";
    temp.emplace();
    dir = temp->path().string() + "/";
  }
  std::optional<support::TempDir> temp;  // dir is its path
  std::string dir;
};

TEST(DumpAccessibleOption, TakesAFileAndRunsHeadless) {
  auto ok = win16::runtime::parseCommandLine({"--dump-accessible", "tree.txt", "16031973"});
  EXPECT_EQ(ok.error, "");
  EXPECT_EQ(ok.options.dumpAccessible, "tree.txt");
  EXPECT_TRUE(ok.options.headless);
  EXPECT_EQ(win16::runtime::parseCommandLine({"--dump-accessible"}).error, "--dump-accessible wants a file name");
}

TEST_F(DumpAccessible, TheFirstTreeAndAMessageBoxAsAnAlert) {
  const std::string tree = dir + "tree.txt", script = dir + "script.txt";
  // A birth month of 13, then Calculate: the date-error box.
  std::ofstream(script) << "click 101\nkey Home\nkey Shift+End\ntype 13\nclick 200\nwait\n";
  ASSERT_EQ(RunZeph("--dump-accessible " + tree + " --input " + script + " 16031973"), 0);
  const std::string text = support::readFile(tree);
  // The first tree: the dialog, described by the results it opens with,
  // and its controls, one a line.
  EXPECT_EQ(text.rfind("# idle point 1\ndialog \"Биоритмы для Windows\" description=\"Дней прожито: 10338. "
                       "Лет прожито: 28. На дату расчета 5.7.2001: физическое 14%, падает; ",
                       0),
            0u)
      << text.substr(0, 300);
  for (const char* line : {
           "\n  push button \"Расчет\" states=visible,showing,enabled,focusable,focused,default action=click at=",
           "\n  text \"Дата рожд., день\" value=\"16\" caret=0 selection=0-0 limit=2 states=",
           "\n  text \"Дата расчета, год\" value=\"2001\" ",
           "\n  link \"zeph@example.org\" target=\"mailto:zeph@example.org?Subject=ZEPH\" "
           "states=visible,showing,enabled action=click at=",
           "\n  chart \"График биоритмов\" text=\"2001 2001\\nиюнь июль\\n19 20 ",
           "Дней прожито: 10338",
           // The program's words for screen readers: the calculation day read
           // off the curves (10338 days: 11 of 23, 6 of 28, 9 of 33), what the
           // short buttons do, whose the icon is.
           "description=\"На дату расчета 5.7.2001: физическое 14%, падает; эмоциональное 97%, растет; "
           "интеллектуальное 99%, падает. Столбик: все три цикла выше нуля.\"",
           "\n  push button \"<<\" description=\"на год назад\" ",
           "\n  icon \"\" description=\"ZEPH, биоритмы\" ",
           // Under the chart, its table of the days shown: the headers, then
           // a row for each column from 19 June; reading starts on row 17.
           "\n    table \"Таблица дней графика\" rows=32 columns=6 start=17\n"
           "      headers \"Дата\" \"физическое\" \"эмоциональное\" \"интеллектуальное\" \"Критический день\" "
           "\"Столбик\"\n"
           "      row 1 \"вторник, 19 июня 2001\" \"-98%, растет\" \"-78%, падает\" \"-97%, растет\" \"нет\" "
           "\"все три цикла ниже нуля\"\n",
           "\n      row 17 \"четверг, 5 июля 2001, день расчета\" \"14%, падает\" \"97%, растет\" \"99%, падает\" "
           "\"физическое\" \"все три цикла выше нуля\"\n",
           "\n      row 32 \"пятница, 20 июля 2001\" ",
       })
    EXPECT_NE(text.find(line), std::string::npos) << line;
  // Later: the field as typed, then the message box.
  EXPECT_NE(text.find("text \"Дата рожд., месяц\" value=\"13\""), std::string::npos);
  EXPECT_NE(text.find("\nalert \"Биоритмы для Windows\" text=\"Ошибка даты\" description=\"Информация\" states="),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\n  push button \"OK\" states=visible,showing,enabled,focusable,focused,default action=click"),
            std::string::npos);
}

TEST_F(DumpAccessible, AFileThatCannotBeMadeIsAnError) {
  EXPECT_EQ(RunZeph("--dump-accessible /nonexistent/dir/tree.txt 16031973"), 1);
  // Alone, the option writes the first tree and ends.
  const std::string tree = dir + "alone.txt";
  ASSERT_EQ(RunZeph("--dump-accessible " + tree + " 16031973"), 0);
  const std::string text = support::readFile(tree);
  EXPECT_NE(text.find("push button \">\""), std::string::npos);
  EXPECT_EQ(text.find("# idle point 2"), std::string::npos) << "one tree: the dialog closed at once";
}

}  // namespace
