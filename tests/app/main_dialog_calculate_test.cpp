// Calculate and Close, by button and by key: accepted dates move the chart,
// rejected ones beep and show the date-error box, fields that do not
// translate change nothing.
#include <gtest/gtest.h>

#include "host/headless/headless.h"
#include "support/dialog_checks.h"
#include "support/dialog_script.h"
#include "texts/ui_text.h"

namespace {

using namespace zeph_test;
namespace headless = win16::headless;

constexpr CalDate kBirth = {16, 3, 1973};

TEST(Calculate, AcceptedDatesMoveTheChart) {
  DialogScript script;
  // Steps are only queued here and run, with the dialog up, inside script.run. typeDate fills day,
  // month and year in fields 103 to 105, and control 200 is Calculate.
  script.typeDate(103, 1, 1, 2000).click(200).step([&] {
    EXPECT_EQ(headless::activeWindow(), script.dlg);
    EXPECT_TRUE(DateIs(ChartObj->calcDate, 1, 1, 2000));
    // From 16.3.1973 to 16.3.1999 is 26 years with six leap days, 26 * 365 + 6 = 9496 days;
    // another 291 lead to 1.1.2000, which makes 9787.
    EXPECT_EQ(DaysLived, 9787);
    EXPECT_TRUE(headless::record().beeps.empty());
  });
  script.run(kBirth);
}

TEST(Calculate, RejectedDateBeepsShowsTheBoxAndKeepsChartAndFields) {
  DialogScript script;
  CalDate chartBefore{};
  HWND box{};
  // ChartObj exists only while the dialog runs, so its date is saved in a step. Locals caught by
  // reference must outlive script.run.
  script.step([&] { chartBefore = ChartObj->calcDate; });
  script.typeDate(103, 31, 4, 2001).click(200);
  script.step([&] {
    box = headless::activeWindow();
    ASSERT_NE(box, script.dlg) << "the date-error box is up";
    EXPECT_EQ(GetParent(box), HWND()) << "the box has no owner";
    const auto texts = TextsOf(box);
    EXPECT_EQ(texts.front(), kTitle);
    EXPECT_TRUE(Contains(texts, kDateErrorText));
    // An ASSERT, because beeps[0] is read next and needs an entry to be there.
    ASSERT_EQ(headless::record().beeps.size(), 1u);
    EXPECT_EQ(headless::record().beeps[0], MB_ICONEXCLAMATION);
    // Enter dismisses the box, so that the next step finds the dialog active again.
    headless::key(box, VK_RETURN);
  });
  script.step([&] {
    EXPECT_EQ(headless::activeWindow(), script.dlg);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_TRUE(DateIs(ChartObj->calcDate, chartBefore.day, chartBefore.month, chartBefore.year));
    EXPECT_EQ(FieldText(script.dlg, 103), "31");
    EXPECT_EQ(FieldText(script.dlg, 104), "4");
    EXPECT_EQ(FieldText(script.dlg, 105), "2001");
  });
  script.run(kBirth);
}

// An empty birth year: navigation still rewrites the calculation fields but
// sets nothing; Calculate does nothing at all.
TEST(Calculate, FieldThatDoesNotTranslateChangesNothing) {
  DialogScript script;
  CalDate chartBefore{};
  script.step([&] { chartBefore = ChartObj->calcDate; });
  // Going back a month from 31 March cuts the day to 28 in the fields, while the empty birth year
  // keeps the new date from the chart.
  script.typeDate(103, 31, 3, 2001).typeInto(102, "").click(202).step([&] {
    EXPECT_EQ(FieldText(script.dlg, 103), "28");
    EXPECT_EQ(FieldText(script.dlg, 104), "2");
    EXPECT_EQ(FieldText(script.dlg, 105), "2001");
    EXPECT_TRUE(DateIs(ChartObj->calcDate, chartBefore.day, chartBefore.month, chartBefore.year));
  });
  script.click(200).step([&] {
    EXPECT_EQ(headless::activeWindow(), script.dlg) << "no message";
    EXPECT_TRUE(headless::record().beeps.empty());
    EXPECT_TRUE(DateIs(ChartObj->calcDate, chartBefore.day, chartBefore.month, chartBefore.year));
    EXPECT_EQ(FieldText(script.dlg, 102), "");
  });
  script.run(kBirth);
}

// A negative day from the command line shows in its unsigned form and reads
// back as the same rejected number.
TEST(Calculate, NegativeBirthValueShowsUnsignedAndIsRejected) {
  DialogScript script;
  script.step([&] {
    // As an unsigned 16-bit number, -5 is 65536 - 5 = 65531.
    EXPECT_EQ(FieldText(script.dlg, 100), "65531");
    EXPECT_EQ(FieldText(script.dlg, 101), "3");
  });
  script.click(200).step([&] {
    HWND box = headless::activeWindow();
    ASSERT_NE(box, script.dlg);
    EXPECT_TRUE(Contains(TextsOf(box), kDateErrorText));
    EXPECT_EQ(headless::record().beeps.size(), 1u);
  });
  script.run(CalDate{-5, 3, 1973});
}

// Enter in any of the six fields presses the default button, Calculate.
TEST(Calculate, EnterInAnyFieldCalculates) {
  struct Entry {
    INT16 id;
    const char* typed;
  };
  // The edits add up in one dialog, so each must leave both dates valid. Day 15 goes in before
  // month 6, since today's day could be 31, which June lacks.
  const Entry entries[] = {{100, "2"}, {101, "4"}, {102, "1980"}, {103, "15"}, {104, "6"}, {105, "2010"}};
  DialogScript script;
  for (const Entry& e : entries) {
    script.typeInto(e.id, e.typed).key(VK_RETURN).step([&script, e] {
      EXPECT_EQ(GetFocus(), GetDlgItem(script.dlg, e.id)) << "the focus stays in the field";
      const CalDate& d = e.id < 103 ? ChartObj->birthDate : ChartObj->calcDate;
      const std::int16_t parts[3] = {d.day, d.month, d.year};
      // Day, month and year repeat every three ids: 104 gives (104 - 100) % 3 = 1, the month.
      EXPECT_EQ(std::to_string(parts[(e.id - 100) % 3]), e.typed) << "field " << e.id;
    });
  }
  script.run(kBirth);
}

TEST(Close, EscapeAndTheCloseButtonEndTheDialog) {
  // Escape in a dialog sends the command id 2, IDCANCEL, which is also the id of the Close button.
  // Each way gets a dialog of its own.
  for (const bool byEscape : {true, false}) {
    SCOPED_TRACE(byEscape ? "Escape" : "Close button");
    DialogScript script;
    bool stepAfterCloseRan = false;
    if (byEscape)
      script.key(VK_ESCAPE);
    else
      script.click(2);
    // Queued behind the closing action, so it could run only if the dialog were still up.
    script.step([&] { stepAfterCloseRan = true; });
    script.run(kBirth);
    EXPECT_FALSE(stepAfterCloseRan) << "the dialog ended at once";
    EXPECT_EQ(ChartObj, nullptr);
  }
}

}  // namespace
