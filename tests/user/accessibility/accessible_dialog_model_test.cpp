// The main dialog as a screen reader sees it through the accessible model,
// on the headless host: roles and names, the six fields told apart, the
// chart's painted figures, the actions and the events.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "host/headless/headless.h"
#include "kernel/codepage.h"
#include "support/accessible_tree.h"
#include "support/dialog_checks.h"
#include "support/dialog_script.h"
#include "texts/ui_text.h"

namespace {

using namespace zeph_test;
using win16::a11y::Role;

constexpr CalDate kBirth = {16, 3, 1973};

// The model is on for one test, with a listener that keeps the events.
class DialogModel : public testing::Test {
 protected:
  void SetUp() override {
    win16::a11y::setActive(true);
    listener_ = win16::a11y::listen([this](const win16::a11y::Event& e) { events.push_back(e); });
  }
  void TearDown() override {
    win16::a11y::unlisten(listener_);
    win16::a11y::setActive(false);
  }
  std::vector<win16::a11y::Event> eventsOf(win16::a11y::EventKind kind) const {
    std::vector<win16::a11y::Event> out;
    for (const auto& e : events)
      if (e.kind == kind) out.push_back(e);
    return out;
  }
  // Runs the script to its end; a step that never ran fails the test.
  static void runScript(DialogScript& script) {
    bool reached = false;
    script.step([&] { reached = true; });
    script.run(kBirth);
    EXPECT_TRUE(reached) << "the script stopped before its last step";
  }
  std::vector<win16::a11y::Event> events;

 private:
  int listener_ = 0;
};

std::string ChartText(HWND dlg) {
  auto charts = WithRole(dlg, Role::Chart);
  return charts.size() == 1 ? charts.front().text : "";
}

std::string DaysLivedLine() { return "Дней прожито: " + std::to_string(DaysLived); }

TEST_F(DialogModel, ControlsHaveTheirRolesAndNames) {
  DialogScript script;
  script.step([&] {
    const auto top = win16::a11y::describe(script.dlg);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->role, Role::Dialog);
    EXPECT_EQ(top->name, "Биоритмы для Windows");
    EXPECT_TRUE(top->states & win16::a11y::kActive);

    std::vector<std::string> buttons;
    for (const auto& n : WithRole(script.dlg, Role::PushButton)) {
      buttons.push_back(n.name);
      EXPECT_EQ(n.action, "click") << n.name;
      EXPECT_TRUE(n.states & win16::a11y::kFocusable) << n.name;
    }
    std::sort(buttons.begin(), buttons.end());
    std::vector<std::string> expected = {"Расчет", "Печать", "Закрыть", "<<", "<", "!", ">", ">>", "*"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(buttons, expected);
    EXPECT_TRUE(Named(script.dlg, Role::PushButton, "Расчет").states & win16::a11y::kDefault);
    EXPECT_FALSE(Named(script.dlg, Role::PushButton, ">").states & win16::a11y::kDefault);

    EXPECT_TRUE(Named(script.dlg, Role::Grouping, "Дата рожд.").hwnd);
    EXPECT_TRUE(Named(script.dlg, Role::Grouping, "Дата расчета").hwnd);
    EXPECT_TRUE(Named(script.dlg, Role::Label, "v 2.31").hwnd);
    EXPECT_EQ(WithRole(script.dlg, Role::Icon).size(), 1u);

    // The links read what they show; the frame of the chart's place has no node.
    auto links = WithRole(script.dlg, Role::Link);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].name, "http://zeph.example.org/");
    EXPECT_EQ(links[1].name, "zeph@example.org");
    EXPECT_EQ(links[0].action, "click");
    EXPECT_EQ(WithRole(script.dlg, Role::Chart).size(), 1u);
    EXPECT_EQ(WithRole(script.dlg, Role::None).size(), 0u);
    for (const auto& n : NodesOf(script.dlg))
      EXPECT_EQ(win16::a11y::parentOf(n.hwnd), n.hwnd == script.dlg ? HWND() : script.dlg);
  });
  runScript(script);
}

TEST_F(DialogModel, TheSixFieldsDifferByNameAndReadTheirDates) {
  DialogScript script;
  script.step([&] {
    const CalDate today = [] {
      CalDate d{};
      GetTodayDate(d);
      return d;
    }();
    struct Field {
      INT16 id;
      const char* name;
      int value;
      int limit;
    };
    const Field fields[] = {
        {100, "Дата рожд., день", 16, 2},
        {101, "Дата рожд., месяц", 3, 2},
        {102, "Дата рожд., год", 1973, 4},
        {103, "Дата расчета, день", today.day, 2},
        {104, "Дата расчета, месяц", today.month, 2},
        {105, "Дата расчета, год", today.year, 4},
    };
    std::set<std::string> names;
    for (const Field& f : fields) {
      const auto n = win16::a11y::describe(GetDlgItem(script.dlg, f.id));
      ASSERT_TRUE(n) << f.id;
      EXPECT_EQ(n->role, Role::Text);
      EXPECT_EQ(n->name, f.name);
      EXPECT_EQ(n->text, std::to_string(f.value));
      EXPECT_EQ(n->limit, f.limit);
      EXPECT_TRUE(n->states & win16::a11y::kEditable);
      names.insert(n->name);
    }
    EXPECT_EQ(names.size(), 6u);
  });
  runScript(script);
}

TEST_F(DialogModel, ChartReadsItsFiguresAndFollowsTheMonthButton) {
  DialogScript script;
  std::string before;
  INT16 monthBefore = 0;
  script.step([&] {
    before = ChartText(script.dlg);
    EXPECT_NE(before.find(DaysLivedLine()), std::string::npos) << before;
    EXPECT_NE(before.find("Лет прожито: "), std::string::npos);
    EXPECT_NE(before.find("физическое"), std::string::npos);
    monthBefore = ChartObj->calcDate.month;
    events.clear();
    // ">" through its action, as a screen reader presses it.
    EXPECT_TRUE(win16::a11y::doAction(GetDlgItem(script.dlg, 204)));
  });
  script.step([&] {
    EXPECT_EQ(ChartObj->calcDate.month, monthBefore == 12 ? 1 : monthBefore + 1);
    EXPECT_EQ(FieldText(script.dlg, 104), std::to_string(ChartObj->calcDate.month));
    const std::string after = ChartText(script.dlg);
    EXPECT_NE(after, before);
    EXPECT_NE(after.find(DaysLivedLine()), std::string::npos) << after;
    const HWND chart = WithRole(script.dlg, Role::Chart).front().hwnd;
    auto changes = eventsOf(win16::a11y::EventKind::TextChanged);
    EXPECT_TRUE(std::any_of(changes.begin(), changes.end(), [&](const auto& e) { return e.hwnd == chart; }));
    // The words for screen readers follow the month too: the results and
    // the table's calculation day.
    EXPECT_EQ(win16::a11y::describe(script.dlg)->description.rfind(DaysLivedLine() + ". Лет прожито: ", 0), 0u);
    const auto table = win16::a11y::tableOf(chart);
    ASSERT_TRUE(table);
    const std::string calcDay = table->rows[static_cast<std::size_t>(table->startRow)][0];
    EXPECT_NE(calcDay.find(" " + std::to_string(ChartObj->calcDate.day) + " " +
                           win16::cp::toUtf8(kMonthGenitiveNames[ChartObj->calcDate.month]) + " "),
              std::string::npos)
        << calcDay;
  });
  runScript(script);
}

TEST_F(DialogModel, TypedYearAndCalculateThroughTheModel) {
  DialogScript script;
  HWND year{};
  script.step([&] {
    year = GetDlgItem(script.dlg, 102);
    events.clear();
    // Five digits into a field of four: the fifth is refused with a beep, as typing is.
    EXPECT_TRUE(win16::a11y::setTextContents(year, "19801"));
  });
  script.step([&] {
    EXPECT_EQ(FieldText(script.dlg, 102), "1980");
    EXPECT_EQ(win16::headless::record().beeps.size(), 1u);
    auto changes = eventsOf(win16::a11y::EventKind::TextChanged);
    EXPECT_TRUE(std::any_of(changes.begin(), changes.end(), [&](const auto& e) { return e.hwnd == year; }));
    EXPECT_TRUE(win16::a11y::deleteText(year, 2, 4));
    EXPECT_TRUE(win16::a11y::insertText(year, 2, "75"));
  });
  script.step([&] {
    EXPECT_EQ(FieldText(script.dlg, 102), "1975");
    EXPECT_TRUE(win16::a11y::doAction(GetDlgItem(script.dlg, 200)));
  });
  script.step([&] {
    EXPECT_TRUE(DateIs(ChartObj->birthDate, 16, 3, 1975));
    EXPECT_NE(ChartText(script.dlg).find(DaysLivedLine()), std::string::npos);
    // Labels and buttons are not fields.
    EXPECT_FALSE(win16::a11y::setTextContents(GetDlgItem(script.dlg, 200), "1"));
  });
  runScript(script);
}

// A text far longer than a field takes is cut to the room the field has
// left before anything is posted: the field fills, and one beep says the
// rest was refused, as for a paste. Control characters are no text: a
// Backspace among them erases nothing.
TEST_F(DialogModel, AHugeTextIsCutToTheFieldsRoomWithOneBeep) {
  const std::string huge(100000, '7');
  struct Case {
    const char* what;
    std::function<bool(HWND)> act;
    std::string field;
    std::size_t beeps;
  };
  const Case cases[] = {
      {"set 100000 characters", [&](HWND f) { return win16::a11y::setTextContents(f, huge); }, "7777", 1},
      {"insert 100000 into 1973", [&](HWND f) { return win16::a11y::insertText(f, 2, huge); }, "1973", 1},
      {"insert Backspaces", [&](HWND f) { return win16::a11y::insertText(f, 4, "\b\b\x7f\r\n"); }, "1973", 0},
      {"set with control characters",
       [&](HWND f) {
         return win16::a11y::setTextContents(f,
                                             "1\b9\t8\x1b"
                                             "0");
       },
       "1980", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DialogScript script;
    HWND year{};
    script.step([&] {
      year = GetDlgItem(script.dlg, 102);
      EXPECT_TRUE(c.act(year));
    });
    script.step([&] {
      EXPECT_EQ(FieldText(script.dlg, 102), c.field);
      EXPECT_EQ(win16::headless::record().beeps.size(), c.beeps);
    });
    runScript(script);
  }
}

TEST_F(DialogModel, TabMovesTheFocusInTabOrderWithAnEventEach) {
  DialogScript script;
  script.step([&] { events.clear(); });
  for (int i = 0; i < 15; ++i) script.key(VK_TAB);
  script.step([&] {
    std::vector<int> ids;
    for (const auto& e : eventsOf(win16::a11y::EventKind::Focus)) ids.push_back(GetDlgCtrlID(e.hwnd));
    const std::vector<int> order = {2, 103, 104, 105, 100, 101, 102, 201, 202, 203, 204, 205, 206, 207, 200};
    EXPECT_EQ(ids, order);
    EXPECT_TRUE(win16::a11y::describe(GetDlgItem(script.dlg, 200))->states & win16::a11y::kFocused);
    // Grabbing the focus moves the layer's focus, as the dialog manager does.
    EXPECT_TRUE(win16::a11y::grabFocus(GetDlgItem(script.dlg, 105)));
  });
  script.step([&] {
    EXPECT_EQ(GetFocus(), GetDlgItem(script.dlg, 105));
    const auto n = win16::a11y::describe(GetFocus());
    EXPECT_EQ(n->selStart, 0);
    EXPECT_EQ(n->selEnd, static_cast<int>(n->text.size()));
    EXPECT_FALSE(win16::a11y::grabFocus(WithRole(script.dlg, Role::Chart).front().hwnd));
  });
  runScript(script);
}

TEST_F(DialogModel, ABadDateShowsAnAlertWithItsText) {
  DialogScript script;
  script.typeInto(101, "13");
  script.step([&] {
    events.clear();
    EXPECT_TRUE(win16::a11y::doAction(GetDlgItem(script.dlg, 200)));
  });
  script.step([&] {
    const HWND box = win16::headless::activeWindow();
    ASSERT_NE(box, script.dlg);
    const auto n = win16::a11y::describe(box);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->role, Role::Alert);
    EXPECT_EQ(n->name, "Биоритмы для Windows");
    EXPECT_EQ(n->text, "Ошибка даты");
    EXPECT_EQ(n->description, "Информация");
    const auto ok = Named(box, Role::PushButton, "OK");
    EXPECT_TRUE(ok.hwnd);
    EXPECT_TRUE(ok.states & win16::a11y::kDefault);
    auto alerts = eventsOf(win16::a11y::EventKind::Alert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.front().hwnd, box);
    auto created = eventsOf(win16::a11y::EventKind::Created);
    EXPECT_TRUE(std::any_of(created.begin(), created.end(), [&](const auto& e) { return e.hwnd == box; }));
    events.clear();
    EXPECT_TRUE(win16::a11y::doAction(ok.hwnd));
  });
  script.step([&] {
    EXPECT_EQ(win16::headless::activeWindow(), script.dlg);
    auto gone = eventsOf(win16::a11y::EventKind::Destroyed);
    EXPECT_GE(gone.size(), 3u);  // the box, its label and its button
    EXPECT_TRUE(std::any_of(gone.begin(), gone.end(), [](const auto& e) { return !e.parent; }));
  });
  runScript(script);
}

// A window that is disabled (the owner of a modal dialog or box) takes no
// input, and neither do its controls: not from a screen reader either.
TEST_F(DialogModel, TheControlsOfADisabledWindowTakeNoAction) {
  DialogScript script;
  script.step([&] {
    EnableWindow(script.dlg, FALSE);
    const HWND field = GetDlgItem(script.dlg, 102);
    const auto links = WithRole(script.dlg, Role::Link);
    ASSERT_FALSE(links.empty());
    const struct {
      const char* name;
      std::function<bool()> act;
    } cases[] = {
        {"Calculate", [&] { return win16::a11y::doAction(GetDlgItem(script.dlg, 200)); }},
        {"a link", [&] { return win16::a11y::doAction(links.front().hwnd); }},
        {"the focus", [&] { return win16::a11y::grabFocus(field); }},
        {"set a text", [&] { return win16::a11y::setTextContents(field, "1980"); }},
        {"insert", [&] { return win16::a11y::insertText(field, 0, "7"); }},
        {"delete", [&] { return win16::a11y::deleteText(field, 0, -1); }},
        {"select", [&] { return win16::a11y::setSelection(field, 0, 2); }},
    };
    for (const auto& c : cases) EXPECT_FALSE(c.act()) << c.name;
  });
  script.step([&] {
    EXPECT_EQ(FieldText(script.dlg, 102), "1973");
    EXPECT_TRUE(win16::headless::record().shellOpens.empty());
    EnableWindow(script.dlg, TRUE);
    EXPECT_TRUE(win16::a11y::setTextContents(GetDlgItem(script.dlg, 102), "1980"));
  });
  script.step([&] { EXPECT_EQ(FieldText(script.dlg, 102), "1980"); });
  runScript(script);
}

TEST_F(DialogModel, LinkActionClicksOnItsText) {
  DialogScript script;
  script.step([&] {
    auto links = WithRole(script.dlg, Role::Link);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_TRUE(win16::a11y::doAction(links[1].hwnd));
  });
  script.step([&] {
    ASSERT_EQ(win16::headless::record().shellOpens.size(), 1u);
    EXPECT_EQ(win16::headless::record().shellOpens.front(), "mailto:zeph@example.org?Subject=ZEPH");
  });
  runScript(script);
}

}  // namespace

namespace {

// Calculate on 15 April 2001 (10257 days, the chart shows March and April):
// the chart is read in Cyrillic though its month names are drawn with a
// Latin "p", every character of its text has a place inside the chart, its
// description follows the new date, and the new figures are announced once.
TEST_F(DialogModel, ChartIsReadInCyrillicWithEveryCharacterInPlace) {
  DialogScript script;
  script.step([&] {
    SetDlgItemText(script.dlg, 103, "15");
    SetDlgItemText(script.dlg, 104, "4");
    SetDlgItemText(script.dlg, 105, "2001");
    events.clear();
    EXPECT_TRUE(win16::a11y::doAction(GetDlgItem(script.dlg, 200)));
  });
  script.step([&] {
    const auto charts = WithRole(script.dlg, Role::Chart);
    ASSERT_EQ(charts.size(), 1u);
    const win16::a11y::Node& chart = charts.front();
    EXPECT_EQ(chart.name, "График биоритмов");
    EXPECT_NE(chart.text.find("март апрель"), std::string::npos) << chart.text;
    EXPECT_EQ(chart.text.find('p'), std::string::npos) << "a Latin p is left in " << chart.text;
    EXPECT_EQ(chart.description.rfind("На дату расчета 15.4.2001: физическое ", 0), 0u) << chart.description;
    const std::vector<RECT> cells = win16::a11y::characterCells(chart.hwnd);
    const auto characters = std::count_if(chart.text.begin(), chart.text.end(),
                                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    EXPECT_EQ(cells.size(), static_cast<std::size_t>(characters));
    for (const RECT& c : cells) {
      EXPECT_TRUE(c.left >= chart.inTop.left && c.right <= chart.inTop.right && c.left <= c.right);
      EXPECT_TRUE(c.top >= chart.inTop.top && c.bottom <= chart.inTop.bottom && c.top < c.bottom);
    }
    const auto said = eventsOf(win16::a11y::EventKind::Announcement);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said.front().text.rfind("Дней прожито: 10257. Лет прожито: 28. На дату расчета 15.4.2001: ", 0), 0u)
        << said.front().text;
    // The same results are the dialog's description, said as it opens; the
    // chart's table of days starts on the new calculation day.
    EXPECT_EQ(win16::a11y::describe(script.dlg)->description, said.front().text);
    EXPECT_EQ(win16::a11y::tablesOf(script.dlg), std::vector<HWND>{chart.hwnd});
    const auto table = win16::a11y::tableOf(chart.hwnd);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->name, "Таблица дней графика");
    ASSERT_EQ(table->rows.size(), 32u);
    EXPECT_EQ(table->rows[static_cast<std::size_t>(table->startRow)][0], "воскресенье, 15 апреля 2001, день расчета");
    EXPECT_EQ(eventsOf(win16::a11y::EventKind::TableChanged).size(), 1u);
  });
  runScript(script);
}

}  // namespace
