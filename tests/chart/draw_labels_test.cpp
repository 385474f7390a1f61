// What the chart writes: day numbers and weekdays, Sundays in red, the
// month and year wherever the month changes, the two counts and the legend.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/chart_drawing.h"

namespace {

using chart_test::ChartDrawing;
using chart_test::Hex;
using chart_test::json;

// Finds each kind of text among the recorded TextOut calls by its alignment and height, since the
// calls carry no label of their own. DayNumbers, Weekdays and MonthsAndYears do this filtering and
// keep the drawing order, which lets the tests use an index as the column number. The tests assert
// the list sizes before indexing, and a change to where DrawChart puts a text must be followed in
// these filters, or the lists come back empty.
constexpr CalDate kBirth = {16, 3, 1973};
// Index 0 is Sunday and 6 is Saturday; the order matters to the test that computes an index into
// this table.
const char* const kWeekdaysUtf8[7] = {"вс", "пн", "вт", "ср", "чт", "пт", "сб"};

// The texts drawn centred at the top (day numbers) in column order.
std::vector<json> DayNumbers(const ChartDrawing& d) {
  std::vector<json> out;
  // Day numbers and weekdays share the centred alignment 6, so only the exact y tells them apart:
  // here 2 * d.T + 2, just below the frames' top edge.
  for (const json& t : d.Calls("TextOut"))
    if (t["align"] == 6 && t["y"] == 2 * d.T + 2) out.push_back(t);
  return out;
}

// The weekdays stand near the bottom, at d.H - 3 * d.T, and come back in column order like the day
// numbers.
std::vector<json> Weekdays(const ChartDrawing& d) {
  std::vector<json> out;
  for (const json& t : d.Calls("TextOut"))
    if (t["align"] == 6 && t["y"] == d.H - 3 * d.T) out.push_back(t);
  return out;
}

// Month names (at y = T) and years (at y = 0), drawn left-aligned.
std::vector<json> MonthsAndYears(const ChartDrawing& d) {
  // A month name is followed by its year, so even indexes hold months and odd ones years.
  // Alignment 0 keeps out the legend, which is drawn with TA_UPDATECP.
  std::vector<json> out;
  for (const json& t : d.Calls("TextOut"))
    if (t["align"] == 0 && (t["y"] == 0 || t["y"] == d.T)) out.push_back(t);
  return out;
}

TEST(DrawChartLabels, NewYear2001StartsInDecemberAndMarksJanuary) {
  ChartDrawing d(kBirth, {1, 1, 2001}, 640, 300);
  const std::vector<json> days = DayNumbers(d);
  ASSERT_EQ(days.size(), 33u);
  EXPECT_EQ(days[0]["text"], "16");  // 16 December 2000
  EXPECT_EQ(days[15]["text"], "31");
  EXPECT_EQ(days[16]["text"], "1");   // the calculation day
  EXPECT_EQ(days[31]["text"], "16");  // the last visible column
  for (int k = 0; k < 33; ++k) EXPECT_EQ(days[k]["x"], 20 * k + 10) << "centred in column " << k;

  const std::vector<json> marks = MonthsAndYears(d);
  // Two pairs: one for column 0, and one for column 16, where 1 January falls at x = 16 * 20 =
  // 320.
  ASSERT_EQ(marks.size(), 4u);
  EXPECT_EQ(marks[0]["text"], "декабpь");  // Latin p, as stored
  EXPECT_EQ(marks[0]["x"], 0);
  EXPECT_EQ(marks[0]["y"], d.T);
  EXPECT_EQ(marks[1]["text"], "2000");
  EXPECT_EQ(marks[1]["y"], 0);
  EXPECT_EQ(marks[2]["text"], "янваpь");
  EXPECT_EQ(marks[2]["x"], 320);
  EXPECT_EQ(marks[3]["text"], "2001");
  EXPECT_EQ(marks[3]["x"], 320);
}

TEST(DrawChartLabels, MonthAndYearSitOnWhiteBoxes) {
  ChartDrawing d(kBirth, {1, 1, 2001}, 640, 300);
  std::vector<json> boxes;
  // The null pen sets these boxes apart from the day frames, which have a grey or black pen.
  for (const json& r : d.Calls("Rectangle"))
    if (r["pen"]["style"] == "null") boxes.push_back(r);
  ASSERT_EQ(boxes.size(), 4u);  // a month box and a year box, twice
  const json month = d.TextsOf("янваpь").at(0);
  const int tw = month["width"];
  const json& mbox = boxes[2];
  EXPECT_EQ(mbox["brush"]["color"], Hex(255, 255, 255));
  // The month box is measured from its text: half a width to the left of the column's edge and two
  // widths to the right, so a name 40 wide would get 300 to 400.
  EXPECT_EQ(mbox["left"], 320 - tw / 2);
  EXPECT_EQ(mbox["right"], 320 + 2 * tw);
  EXPECT_EQ(mbox["top"], d.T);
  EXPECT_EQ(mbox["bottom"], 2 * d.T);
  const json& ybox = boxes[3];
  EXPECT_EQ(ybox["left"], 318);
  EXPECT_EQ(ybox["right"], 420);
  EXPECT_EQ(ybox["top"], 0);
  EXPECT_EQ(ybox["bottom"], d.T);
}

TEST(DrawChartLabels, LastDayOfALeapYearTurnsToJanuary) {
  ChartDrawing d(kBirth, {31, 12, 2000}, 640, 300);
  const std::vector<json> days = DayNumbers(d);
  ASSERT_EQ(days.size(), 33u);
  EXPECT_EQ(days[0]["text"], "15");
  EXPECT_EQ(days[16]["text"], "31");
  EXPECT_EQ(days[17]["text"], "1");
  // Day 366 still belongs to 2000: 31 December 2000 is a Sunday.
  const std::vector<json> weekdays = Weekdays(d);
  ASSERT_EQ(weekdays.size(), 33u);
  EXPECT_EQ(weekdays[16]["text"], "вс");
  EXPECT_EQ(days[16]["textColor"], Hex(220, 0, 0));
  EXPECT_EQ(weekdays[17]["text"], "пн");
  const std::vector<json> marks = MonthsAndYears(d);
  ASSERT_EQ(marks.size(), 4u);
  EXPECT_EQ(marks[0]["text"], "декабpь");
  EXPECT_EQ(marks[1]["text"], "2000");
  EXPECT_EQ(marks[2]["text"], "янваpь");
  // 1 January is column 17 here, so the mark moves one column on, to 17 * 20.
  EXPECT_EQ(marks[2]["x"], 340);
  EXPECT_EQ(marks[3]["text"], "2001");
}

// Column 0 is no month change, yet it gets its pair. July begins in column 27 and repeats the
// year, although 2001 has not changed.
TEST(DrawChartLabels, FirstColumnAlwaysNamesItsMonth) {
  ChartDrawing d(kBirth, {20, 6, 2001}, 640, 300);  // 4 June to 6 July
  const std::vector<json> marks = MonthsAndYears(d);
  ASSERT_EQ(marks.size(), 4u);
  EXPECT_EQ(marks[0]["text"], "июнь");
  EXPECT_EQ(marks[0]["x"], 0);
  EXPECT_EQ(marks[1]["text"], "2001");
  EXPECT_EQ(marks[2]["text"], "июль");
  EXPECT_EQ(marks[3]["text"], "2001");
}

TEST(DrawChartLabels, SundaysInRedEverythingElseBlack) {
  // 16 December 2000 to 17 January 2001; 1 January 2001 is a Monday.
  ChartDrawing d(kBirth, {1, 1, 2001}, 640, 300);
  const std::vector<json> days = DayNumbers(d);
  const std::vector<json> weekdays = Weekdays(d);
  ASSERT_EQ(days.size(), 33u);
  ASSERT_EQ(weekdays.size(), 33u);
  // Listed outright, so the colour check does not lean on the weekday formula in the loop; both
  // agree that k % 7 == 1 is a Sunday.
  const std::set<int> sundays = {1, 8, 15, 22, 29};  // 17, 24, 31 December, 7, 14 January
  for (int k = 0; k < 33; ++k) {
    const int wd = (k + 6) % 7;  // column 0, 16 December 2000, is a Saturday
    EXPECT_EQ(weekdays[k]["text"], kWeekdaysUtf8[wd]) << k;
    const std::string colour = sundays.contains(k) ? Hex(220, 0, 0) : Hex(0, 0, 0);
    EXPECT_EQ(days[k]["textColor"], colour) << k;
    EXPECT_EQ(weekdays[k]["textColor"], colour) << k;
    // With an opaque background the text cell would paint over the grey fill of the calculation
    // day's column.
    EXPECT_EQ(days[k]["bkMode"], "transparent");
  }
  EXPECT_EQ(days[22]["text"], "7");
  EXPECT_EQ(weekdays[22]["text"], "вс");
  EXPECT_EQ(weekdays[23]["text"], "пн");
}

TEST(DrawChartLabels, JanuaryOfYear10000KeepsToTheSevenNames) {
  // Calculation 31 December 9999: the last 16 columns are days of January 10000.
  ChartDrawing d({31, 12, 9999}, {31, 12, 9999}, 640, 300);
  const std::vector<json> weekdays = Weekdays(d);
  ASSERT_EQ(weekdays.size(), 33u);
  const std::set<std::string> names(std::begin(kWeekdaysUtf8), std::end(kWeekdaysUtf8));
  // Membership catches a weekday index that runs outside the table once the year has five digits.
  for (const json& w : weekdays) EXPECT_TRUE(names.count(w["text"].get<std::string>())) << w["text"];
  EXPECT_EQ(weekdays[16]["text"], "пт");  // 31 December 9999 is a Friday
  const std::vector<json> marks = MonthsAndYears(d);
  ASSERT_EQ(marks.size(), 4u);
  EXPECT_EQ(marks[3]["text"], "10000");
}

// The texts are whole labels with the number in them, so a wrong count shows up as a label that is
// not found.
struct CountsCase {
  CalDate birth;
  CalDate calc;
  const char* days;
  const char* years;
};

TEST(DrawChartLabels, CountsAtTheBottomRight) {
  // Years are the difference of the calendar years, less one while the birthday is still ahead in
  // the calculation year. 15.3.2001 gives 28 - 1 = 27 and 20.2.1990 gives 0 - 1 = -1; 31.12.1990
  // is past 1 January, so 1990 - 2001 = -11 stands.
  const CountsCase cases[] = {
      {kBirth, {15, 3, 2001}, "Дней прожито: 10226", "Лет прожито: 27"},
      {kBirth, {16, 3, 2001}, "Дней прожито: 10227", "Лет прожито: 28"},
      {kBirth, kBirth, "Дней прожито: 0", "Лет прожито: 0"},
      {{5, 5, 1990}, {20, 2, 1990}, "Дней прожито: -74", "Лет прожито: -1"},
      {{1, 1, 2001}, {31, 12, 1990}, "Дней прожито: -3654", "Лет прожито: -11"},
  };
  for (const CountsCase& c : cases) {
    SCOPED_TRACE(c.days);
    ChartDrawing d(c.birth, c.calc, 640, 300);
    const std::vector<json> days = d.TextsOf(c.days);
    const std::vector<json> years = d.TextsOf(c.years);
    ASSERT_EQ(days.size(), 1u);
    ASSERT_EQ(years.size(), 1u);
    // With TA_BOTTOM, y is the lower edge of the text: the years stand on the chart's bottom edge
    // and the days d.T above them.
    EXPECT_EQ(days[0]["align"], TA_RIGHT | TA_BOTTOM);
    EXPECT_EQ(days[0]["x"], 637);
    EXPECT_EQ(days[0]["y"], 300 - d.T);
    EXPECT_EQ(days[0]["textColor"], Hex(0, 0, 0));
    EXPECT_EQ(years[0]["x"], 637);
    EXPECT_EQ(years[0]["y"], 300);
  }
}

TEST(DrawChartLabels, LegendRunsOnFromTheCurrentPosition) {
  ChartDrawing d(kBirth, {1, 1, 2001}, 640, 300);
  std::vector<json> legend;
  // TA_UPDATECP makes TextOut start at the current position and move it past the text, so the
  // pieces join without being measured. Seven are expected: the title, then three names, each with
  // a separator.
  for (const json& t : d.Calls("TextOut"))
    if (t["align"] == (TA_LEFT | TA_BOTTOM | TA_UPDATECP)) legend.push_back(t);
  ASSERT_EQ(legend.size(), 7u);
  const json& title = legend[0];
  EXPECT_EQ(title["text"], "Состояния:");
  EXPECT_EQ(title["left"], 2);
  const int th = title["height"];
  EXPECT_EQ(title["top"], 300 - th - th) << "bottom at H minus the title's cell height";

  const char* texts[6] = {"физическое", ", ", "эмоциональное", ", ", "интеллектуальное", " "};
  const std::string colours[6] = {Hex(200, 0, 0), Hex(0, 0, 0),   Hex(0, 200, 0),
                                  Hex(0, 0, 0),   Hex(0, 0, 200), Hex(0, 0, 0)};
  // The names start again at x = 2 on the line below the title; adding each recorded width
  // predicts where the next piece must begin.
  int left = 2;
  for (int j = 0; j < 6; ++j) {
    const json& t = legend[j + 1];
    EXPECT_EQ(t["text"], texts[j]);
    EXPECT_EQ(t["textColor"], colours[j]);
    EXPECT_EQ(t["left"], left) << "starts where the text before it ended";
    EXPECT_EQ(t["top"], 300 - t["height"].get<int>());
    left += t["width"].get<int>();
  }
}

}  // namespace
