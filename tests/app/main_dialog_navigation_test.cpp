// The buttons that move the calculation date: their limits, the day clamp,
// fields that hold no month of the year, and the chart following the fields.
#include <gtest/gtest.h>

#include "host/headless/headless.h"
#include "support/dialog_checks.h"
#include "support/dialog_script.h"

namespace {

using namespace zeph_test;

constexpr CalDate kBirth = {16, 3, 1973};

// One press of one button on a typed date. The fields are compared with the expected date whether
// or not the chart takes it.
struct NavCase {
  const char* name;
  // Only typed into the fields, never calculated, so the chart still holds its starting date when
  // the button is pressed.
  CalDate typed;  // calculation date typed before the button
  INT16 button;
  CalDate expected;  // calculation fields afterwards
  // False when the rewritten fields still name no real date, such as day 0 or month 98; the chart
  // must then keep the date it had.
  bool accepted;     // the chart takes the new date
};

class Navigation : public testing::TestWithParam<NavCase> {};

TEST_P(Navigation, RewritesTheFieldsAndMovesTheChart) {
  const NavCase& c = GetParam();
  DialogScript script;
  CalDate chartBefore{};
  script.typeDate(103, c.typed.day, c.typed.month, c.typed.year);
  // Saved after the typing and before the click, so that a refused date is compared with what the
  // chart held at the moment of the press.
  script.step([&] { chartBefore = ChartObj->calcDate; });
  script.click(c.button);
  script.step([&] {
    EXPECT_EQ(win16::headless::activeWindow(), script.dlg) << "navigation shows no message";
    EXPECT_EQ(FieldText(script.dlg, 103), std::to_string(c.expected.day));
    EXPECT_EQ(FieldText(script.dlg, 104), std::to_string(c.expected.month));
    EXPECT_EQ(FieldText(script.dlg, 105), std::to_string(c.expected.year));
    if (c.accepted)
      EXPECT_TRUE(DateIs(ChartObj->calcDate, c.expected.day, c.expected.month, c.expected.year));
    else
      EXPECT_TRUE(DateIs(ChartObj->calcDate, chartBefore.day, chartBefore.month, chartBefore.year));
    // The button hands the chart a pair of dates, but the birth half comes from untouched fields
    // and must stay the same, even where the calculation date lies long before it.
    EXPECT_TRUE(DateIs(ChartObj->birthDate, 16, 3, 1973));
    EXPECT_TRUE(win16::headless::record().beeps.empty());
  });
  script.run(kBirth);
}

// Control ids of the four stepping buttons. The two ids between and after them, 203 for today and
// 206 for the birth date, have tests of their own below.
constexpr INT16 kYearBack = 201, kMonthBack = 202, kMonthForward = 204, kYearForward = 205;

// Years stop at 2 and 9999, and a press at the limit still sets the chart to the typed date.
// Stepping forward from month 12 or above gives January of the next year, so 99 in 2001 becomes 1
// in 2002, but stepping back from 99 just gives 98. The day is cut to the length of the new month
// and is never raised; a month above 12 has no length, so day 45 stays. The names become test
// names, for which googletest wants letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, Navigation,
    testing::Values(NavCase{"MarchEndBackToFebruary", {31, 3, 2001}, kMonthBack, {28, 2, 2001}, true},
                    NavCase{"MarchEndBackToLeapFebruary", {31, 3, 2000}, kMonthBack, {29, 2, 2000}, true},
                    NavCase{"JanuaryEndForwardToFebruary", {31, 1, 2001}, kMonthForward, {28, 2, 2001}, true},
                    NavCase{"JanuaryEndForwardToLeapFebruary", {31, 1, 2004}, kMonthForward, {29, 2, 2004}, true},
                    NavCase{"LeapDayYearForward", {29, 2, 2000}, kYearForward, {28, 2, 2001}, true},
                    NavCase{"LeapDayYearBack", {29, 2, 2004}, kYearBack, {28, 2, 2003}, true},
                    NavCase{"YearBackToTheLowest", {15, 6, 3}, kYearBack, {15, 6, 2}, true},
                    NavCase{"YearBackAtTheLowest", {15, 6, 2}, kYearBack, {15, 6, 2}, true},
                    NavCase{"MonthBackIntoTheLowestYear", {31, 1, 3}, kMonthBack, {31, 12, 2}, true},
                    NavCase{"MonthBackAtTheLowest", {31, 1, 2}, kMonthBack, {31, 1, 2}, true},
                    NavCase{"MonthForwardIntoTheHighestYear", {15, 12, 9998}, kMonthForward, {15, 1, 9999}, true},
                    NavCase{"MonthForwardAtTheHighest", {15, 12, 9999}, kMonthForward, {15, 12, 9999}, true},
                    NavCase{"YearForwardAtTheHighest", {15, 6, 9999}, kYearForward, {15, 6, 9999}, true},
                    NavCase{"MonthZeroBackIsDecember", {10, 0, 2001}, kMonthBack, {10, 12, 2000}, true},
                    NavCase{"MonthThirteenForwardIsJanuary", {10, 13, 2001}, kMonthForward, {10, 1, 2002}, true},
                    NavCase{"MonthNinetyNineForwardIsJanuary", {31, 99, 2001}, kMonthForward, {31, 1, 2002}, true},
                    NavCase{"MonthNinetyNineBackStepsDown", {31, 99, 2001}, kMonthBack, {31, 98, 2001}, false},
                    NavCase{"MonthOutsideTheYearKeepsTheDay", {45, 13, 2001}, kYearForward, {45, 13, 2002}, false},
                    // Month 0 has 0 days in the month table.
                    NavCase{"MonthZeroClampsTheDayToZero", {15, 0, 2001}, kYearForward, {0, 0, 2002}, false},
                    NavCase{"MonthZeroYearBack", {20, 0, 2001}, kYearBack, {0, 0, 2000}, false},
                    NavCase{"DayZeroIsNotRaised", {0, 3, 2001}, kMonthBack, {0, 2, 2001}, false}),
    [](const testing::TestParamInfo<NavCase>& param) { return std::string(param.param.name); });

TEST(NavigationButtons, StarCopiesTheBirthDateClampedInTheCopyOnly) {
  DialogScript script;
  // Field 100 begins the birth date. The copy in 103 to 105 is cut to 30 April, a real date, but
  // the birth fields keep day 31, so the pair as a whole is refused.
  script.typeDate(100, 31, 4, 1990).click(206).step([&] {
    EXPECT_EQ(FieldText(script.dlg, 103), "30");
    EXPECT_EQ(FieldText(script.dlg, 104), "4");
    EXPECT_EQ(FieldText(script.dlg, 105), "1990");
    EXPECT_EQ(FieldText(script.dlg, 100), "31");
    // 31 April is no date: the chart keeps the pair it had.
    EXPECT_TRUE(DateIs(ChartObj->birthDate, 16, 3, 1973));
  });
  // With day 15 the birth date is real, and the chart takes both dates. It accepts a calculation
  // date equal to the birth date.
  script.typeInto(100, "15").click(206).step([&] {
    EXPECT_TRUE(DateIs(ChartObj->calcDate, 15, 4, 1990));
    EXPECT_TRUE(DateIs(ChartObj->birthDate, 15, 4, 1990));
  });
  script.run(kBirth);
}

TEST(NavigationButtons, ExclamationGoesBackToToday) {
  DialogScript script;
  // The typed date moves the fields away from today, where they start, so that the button has
  // something to bring back.
  script.typeDate(103, 1, 1, 2001).click(203).step([&] {
    const CalDate today = Today();
    EXPECT_EQ(FieldText(script.dlg, 103), std::to_string(today.day));
    EXPECT_EQ(FieldText(script.dlg, 104), std::to_string(today.month));
    EXPECT_EQ(FieldText(script.dlg, 105), std::to_string(today.year));
    EXPECT_TRUE(DateIs(ChartObj->calcDate, today.day, today.month, today.year));
  });
  script.run(kBirth);
}

}  // namespace
