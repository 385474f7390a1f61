// The program as a screen reader meets it: a private D-Bus session with the
// accessibility bus, the program in a real window under Xvfb, and this test
// as the assistive technology, reading and acting through libatspi as a
// screen reader does.
#include <atspi/atspi.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/fake_time.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "support/toolkit_log.h"
#include "support/x_session.h"

// The leak checker of the sanitizer build is for the program under test,
// which runs in its own process with the checker on. This process only
// stands in for the screen reader: the bus client library keeps a small
// record of events that arrive while the test ends, and the checker would
// count that here, against no code of ours.
extern "C" int __lsan_is_turned_off() { return 1; }

namespace {

using namespace e2e;
using namespace std::chrono_literals;

std::string Take(gchar* s) {
  std::string out = s ? s : "";
  g_free(s);
  return out;
}

// Lets libatspi take the events that came in.
void Drain() {
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

// Polls with the events flowing.
bool WaitWithEvents(const std::function<bool()>& pred, std::chrono::milliseconds timeout) {
  return waitFor(
      [&] {
        Drain();
        return pred();
      },
      timeout);
}

struct Found {
  AtspiAccessible* obj = nullptr;  // one reference
  ~Found() {
    if (obj) g_object_unref(obj);
  }
};

std::string NameOf(AtspiAccessible* a) { return Take(atspi_accessible_get_name(a, nullptr)); }
AtspiRole RoleOf(AtspiAccessible* a) { return atspi_accessible_get_role(a, nullptr); }

std::string TextOf(AtspiAccessible* a) {
  AtspiText* text = atspi_accessible_get_text_iface(a);
  if (!text) return "";
  std::string out = Take(atspi_text_get_text(text, 0, -1, nullptr));
  g_object_unref(text);
  return out;
}

bool HasState(AtspiAccessible* a, AtspiStateType state) {
  AtspiStateSet* set = atspi_accessible_get_state_set(a);
  const bool has = set && atspi_state_set_contains(set, state);
  if (set) g_object_unref(set);
  return has;
}

// Every node under `root` (not `root` itself), depth first; each holds a reference.
void Walk(AtspiAccessible* root, std::vector<AtspiAccessible*>& out, int depth = 0) {
  if (depth > 12) return;
  const gint n = atspi_accessible_get_child_count(root, nullptr);
  for (gint i = 0; i < n; ++i) {
    AtspiAccessible* c = atspi_accessible_get_child_at_index(root, i, nullptr);
    if (!c) continue;
    out.push_back(c);
    Walk(c, out, depth + 1);
  }
}

class Tree {
 public:
  explicit Tree(AtspiAccessible* root) { Walk(root, nodes_); }
  ~Tree() {
    for (auto* n : nodes_) g_object_unref(n);
  }
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;
  std::vector<AtspiAccessible*> withRole(AtspiRole role) const {
    std::vector<AtspiAccessible*> out;
    for (auto* n : nodes_)
      if (RoleOf(n) == role) out.push_back(n);
    return out;
  }
  AtspiAccessible* named(AtspiRole role, const std::string& name) const {
    for (auto* n : withRole(role))
      if (NameOf(n) == name) return n;
    return nullptr;
  }

 private:
  std::vector<AtspiAccessible*> nodes_;
};

// The focus events a screen reader hears, by the name of what got the focus.
std::vector<std::string>& focusEvents() {
  static std::vector<std::string> names;
  return names;
}

void OnFocus(AtspiEvent* event, void*) {
  if (event->detail1 == 1 && event->source) focusEvents().push_back(NameOf(event->source));
  g_boxed_free(ATSPI_TYPE_EVENT, event);
}

// What a screen reader hears of a field's editing: "delete AT N TEXT",
// "insert AT N TEXT" and "caret AT", each with the field's name in front.
std::vector<std::string>& editEvents() {
  static std::vector<std::string> heard;
  return heard;
}

void OnEdit(AtspiEvent* event, void*) {
  const std::string type = event->type ? event->type : "";
  std::string what;
  if (type.rfind("object:text-caret-moved", 0) == 0) {
    what = "caret " + std::to_string(event->detail1);
  } else {
    const bool insert = type.find(":insert") != std::string::npos;
    const bool remove = type.find(":delete") != std::string::npos;
    const char* text = G_VALUE_HOLDS_STRING(&event->any_data) ? g_value_get_string(&event->any_data) : "";
    if (insert || remove)
      what = std::string(insert ? "insert " : "delete ") + std::to_string(event->detail1) + " " +
             std::to_string(event->detail2) + " " + (text ? text : "");
  }
  if (!what.empty() && event->source) editEvents().push_back(NameOf(event->source) + ": " + what);
  g_boxed_free(ATSPI_TYPE_EVENT, event);
}

constexpr const char* kEditEvents[] = {"object:text-changed", "object:text-caret-moved"};

class ScreenReader : public testing::Test {
 protected:
  void SetUp() override {
    const char* program = std::getenv("ZEPH_EXE");
    if (!program) GTEST_SKIP() << "ZEPH_EXE names the program under ctest";
    for (const char* tool : {"dbus-daemon", kWindowManager, "xdotool", "xprop"})
      if (!programExists(tool)) GTEST_SKIP() << tool << " is not installed";
    const std::string fakeTime = support::fakeTimeLibrary();
    if (fakeTime.empty()) GTEST_SKIP() << "faketime's library is not installed";
    ASSERT_TRUE(x.ok()) << "Xvfb did not start";
    ASSERT_FALSE(bus.address().empty()) << "no session bus";
    ASSERT_FALSE(runtime.path().empty()) << "no runtime folder";
    // This process is the assistive technology: it finds the accessibility
    // bus through the session bus, which starts the bus launcher for it.
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
    setenv("DISPLAY", x.display().c_str(), 1);
    ASSERT_EQ(atspi_init(), 0);
    listener = atspi_event_listener_new(OnFocus, nullptr, nullptr);
    ASSERT_TRUE(atspi_event_listener_register(listener, "object:state-changed:focused", nullptr));
    editListener = atspi_event_listener_new(OnEdit, nullptr, nullptr);
    for (const char* event : kEditEvents) ASSERT_TRUE(atspi_event_listener_register(editListener, event, nullptr));
    // Today is 5 July 2001: faketime's library is preloaded as its wrapper
    // would (the wrapper's semaphores, left behind by a killed one, can stop
    // a later one from starting).
    // Opening a link runs `true` for a browser, in a home of the test's own.
    // A critical message of GLib or the toolkit ends the program (a fault
    // to mend), and its stderr is kept for the check at the end.
    const std::string h = home.path().string();
    const int err = ::open(stderrPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(err, 0);
    zeph = Child(
        {program, "16031973"},
        {"DISPLAY=" + x.display(), "DBUS_SESSION_BUS_ADDRESS=" + bus.address(), "LD_PRELOAD=" + fakeTime,
         "FAKETIME=@2001-07-05 12:00:00", "FAKETIME_DONT_FAKE_MONOTONIC=1", "LC_ALL=C.UTF-8", "LANGUAGE=C",
         "WIN16_TRACE=" + tracePath(), "HOME=" + h, "XDG_DATA_HOME=" + h, "XDG_DATA_DIRS=" + h, "XDG_CONFIG_HOME=" + h,
         "XDG_CONFIG_DIRS=" + h, "XDG_RUNTIME_DIR=" + runtime.path(), "BROWSER=true", "G_DEBUG=fatal-criticals"},
        -1, {}, err);
    ::close(err);
    ASSERT_TRUE(zeph.started());
    ASSERT_TRUE(WaitWithEvents([&] { return (dialog = findDialog()) != nullptr; }, 30s)) << "no dialog on the bus";
  }
  void TearDown() override {
    const std::vector<std::string> complaints = support::toolkitComplaints(support::readFile(stderrPath()));
    EXPECT_TRUE(complaints.empty()) << "on the program's stderr:\n" << support::complaintsText(complaints);
    if (dialog) g_object_unref(dialog);
    if (listener) {
      atspi_event_listener_deregister(listener, "object:state-changed:focused", nullptr);
      g_object_unref(listener);
    }
    if (editListener) {
      for (const char* event : kEditEvents) atspi_event_listener_deregister(editListener, event, nullptr);
      g_object_unref(editListener);
    }
    // Events still on their way, then the library's own records.
    Drain();
    atspi_exit();
    focusEvents().clear();
    editEvents().clear();
  }

  // The program's application on the bus, then its dialog: the toolkit's
  // window, titled and of role dialog, and the node of the dialog's client
  // area under it, which holds the controls.
  static AtspiAccessible* findDialog() {
    AtspiAccessible* desktop = atspi_get_desktop(0);
    AtspiAccessible* result = nullptr;
    const gint apps = atspi_accessible_get_child_count(desktop, nullptr);
    for (gint i = 0; i < apps && !result; ++i) {
      AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
      if (!app) continue;
      const gint frames = atspi_accessible_get_child_count(app, nullptr);
      for (gint f = 0; f < frames && !result; ++f) {
        AtspiAccessible* frame = atspi_accessible_get_child_at_index(app, f, nullptr);
        if (!frame) continue;
        if (NameOf(frame) == "Биоритмы для Windows" && RoleOf(frame) == ATSPI_ROLE_DIALOG &&
            atspi_accessible_get_child_count(frame, nullptr) > 0) {
          AtspiAccessible* inner = atspi_accessible_get_child_at_index(frame, 0, nullptr);
          if (inner && RoleOf(inner) == ATSPI_ROLE_PANEL && NameOf(inner).empty())
            result = inner;
          else if (inner)
            g_object_unref(inner);
        }
        g_object_unref(frame);
      }
      g_object_unref(app);
    }
    g_object_unref(desktop);
    return result;
  }

  // An alert anywhere in the program's windows, with one reference; or null.
  AtspiAccessible* findAlert() {
    AtspiAccessible* app = atspi_accessible_get_application(dialog, nullptr);
    if (!app) return nullptr;
    Tree t(app);
    auto alerts = t.withRole(ATSPI_ROLE_ALERT);
    AtspiAccessible* a = alerts.empty() ? nullptr : ATSPI_ACCESSIBLE(g_object_ref(alerts.front()));
    g_object_unref(app);
    return a;
  }

  std::string chartText() {
    Tree t(dialog);
    auto charts = t.withRole(ATSPI_ROLE_CHART);
    return charts.size() == 1 ? TextOf(charts.front()) : "";
  }

  bool press(const std::string& name) {
    Tree t(dialog);
    AtspiAccessible* button = t.named(ATSPI_ROLE_PUSH_BUTTON, name);
    if (!button) return false;
    AtspiAction* action = atspi_accessible_get_action_iface(button);
    if (!action) return false;
    const std::string actionName = Take(atspi_action_get_action_name(action, 0, nullptr));
    const bool done = actionName == "click" && atspi_action_do_action(action, 0, nullptr);
    g_object_unref(action);
    return done;
  }

  bool typeInto(const std::string& fieldName, const std::string& text) {
    Tree t(dialog);
    AtspiAccessible* field = t.named(ATSPI_ROLE_ENTRY, fieldName);
    if (!field) return false;
    AtspiEditableText* editable = atspi_accessible_get_editable_text_iface(field);
    if (!editable) return false;
    const bool done = atspi_editable_text_set_text_contents(editable, text.c_str(), nullptr);
    g_object_unref(editable);
    return done;
  }

  std::string fieldValue(const std::string& fieldName) {
    Tree t(dialog);
    AtspiAccessible* field = t.named(ATSPI_ROLE_ENTRY, fieldName);
    return field ? TextOf(field) : "<no field>";
  }

  std::string tracePath() const { return (home.path() / "trace.jsonl").string(); }
  std::string stderrPath() const { return (home.path() / "stderr.txt").string(); }
  // How many times the program opened a link.
  int opens() const {
    std::ifstream in(tracePath());
    std::string line;
    int n = 0;
    while (std::getline(in, line)) n += line.find("\"call\":\"ShellOpen\"") != std::string::npos;
    return n;
  }

  support::TempDir home{"screen-reader"};
  RuntimeDir runtime;
  XServer x;
  // The session's own bus, whose accessibility bus is the session's too.
  MessageBus bus{{"XDG_RUNTIME_DIR=" + runtime.path(), "DISPLAY=" + x.display()}};
  Child zeph;
  AtspiEventListener* listener = nullptr;
  AtspiEventListener* editListener = nullptr;
  AtspiAccessible* dialog = nullptr;
};

TEST_F(ScreenReader, ReadsTheDialogTypesPressesAndHearsTheChart) {
  // What a screen reader finds: the buttons, six fields told apart by name
  // whose values are the dates shown, two links, and the chart's figures.
  {
    Tree t(dialog);
    std::set<std::string> buttons;
    for (auto* b : t.withRole(ATSPI_ROLE_PUSH_BUTTON)) buttons.insert(NameOf(b));
    EXPECT_EQ(buttons, (std::set<std::string>{"Расчет", "Печать", "Закрыть", "<<", "<", "!", ">", ">>", "*"}));
    std::vector<std::pair<std::string, std::string>> fields;
    for (auto* f : t.withRole(ATSPI_ROLE_ENTRY)) fields.emplace_back(NameOf(f), TextOf(f));
    std::sort(fields.begin(), fields.end());
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Дата расчета, год", "2001"}, {"Дата расчета, день", "5"}, {"Дата расчета, месяц", "7"},
        {"Дата рожд., год", "1973"},   {"Дата рожд., день", "16"},  {"Дата рожд., месяц", "3"},
    };
    EXPECT_EQ(fields, expected);
    std::set<std::string> links;
    for (auto* l : t.withRole(ATSPI_ROLE_LINK)) links.insert(NameOf(l));
    EXPECT_EQ(links, (std::set<std::string>{"http://zeph.example.org/", "zeph@example.org"}));
    AtspiAccessible* calculate = t.named(ATSPI_ROLE_PUSH_BUTTON, "Расчет");
    ASSERT_TRUE(calculate);
    EXPECT_TRUE(HasState(calculate, ATSPI_STATE_IS_DEFAULT));
    EXPECT_TRUE(HasState(calculate, ATSPI_STATE_FOCUSED));
  }
  // The chart is read from what it painted, which takes a paint after the
  // screen reader first looked.
  EXPECT_TRUE(WaitWithEvents([&] { return chartText().find("Дней прожито: 10338") != std::string::npos; }, 10s))
      << chartText();

  // Tab walks the dialog's tab order, with a focus event for each control.
  focusEvents().clear();
  const std::vector<std::string> order = {"Закрыть", "Дата расчета, день", "Дата расчета, месяц", "Дата расчета, год",
                                          "Дата рожд., день"};
  for (std::size_t i = 0; i < order.size(); ++i) {
    bool ok = false;
    runTool(x.display(), {"xdotool", "key", "Tab"}, &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(WaitWithEvents([&] { return focusEvents().size() > i; }, 10s)) << "no focus event for " << order[i];
  }
  EXPECT_EQ(focusEvents(), order);

  // Editing by keys is heard as it happens: the caret's moves, and only the
  // character taken out or typed, not the whole field again. The round trip
  // to the program brings in what it told before, which is then let go.
  EXPECT_EQ(fieldValue("Дата рожд., день"), "16");
  Drain();
  editEvents().clear();
  const std::string day = "Дата рожд., день: ";
  // Typing over a selection takes the whole selection out, then puts in
  // what was typed, never only the characters the two do not share.
  const std::vector<std::string> heard = {day + "caret 0",       day + "caret 1",      day + "delete 1 1 6",
                                          day + "insert 1 1 6",  day + "caret 2",      day + "caret 0",
                                          day + "delete 0 2 16", day + "insert 0 1 1", day + "caret 1",
                                          day + "insert 1 1 6",  day + "caret 2"};
  const std::pair<const char*, std::size_t> keys[] = {{"Home", 1},       {"Right", 2}, {"Delete", 3}, {"6", 5},
                                                      {"shift+Home", 6}, {"1", 9},     {"6", 11}};
  for (const auto& step : keys) {
    bool ok = false;
    runTool(x.display(), {"xdotool", "key", step.first}, &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(WaitWithEvents([&] { return editEvents().size() >= step.second; }, 10s)) << "after " << step.first;
  }
  EXPECT_EQ(editEvents(), heard);
  EXPECT_EQ(fieldValue("Дата рожд., день"), "16");

  // A client's text goes in only as far as its string reaches, whatever
  // length the client says it has; a text far too long fills the field.
  {
    Tree t(dialog);
    AtspiAccessible* field = t.named(ATSPI_ROLE_ENTRY, "Дата рожд., день");
    ASSERT_TRUE(field);
    AtspiEditableText* editable = atspi_accessible_get_editable_text_iface(field);
    ASSERT_TRUE(editable);
    EXPECT_TRUE(atspi_editable_text_delete_text(editable, 0, -1, nullptr));
    EXPECT_TRUE(WaitWithEvents([&] { return TextOf(field).empty(); }, 10s));
    EXPECT_TRUE(atspi_editable_text_insert_text(editable, 0, "7", 64, nullptr));
    EXPECT_TRUE(WaitWithEvents([&] { return !TextOf(field).empty(); }, 10s));
    EXPECT_EQ(TextOf(field), "7");
    EXPECT_TRUE(atspi_editable_text_set_text_contents(editable, std::string(100000, '2').c_str(), nullptr));
    EXPECT_TRUE(WaitWithEvents([&] { return TextOf(field) == "22"; }, 10s)) << TextOf(field);
    g_object_unref(editable);
  }
  ASSERT_TRUE(typeInto("Дата рожд., день", "16"));
  EXPECT_TRUE(WaitWithEvents([&] { return fieldValue("Дата рожд., день") == "16"; }, 10s));

  // A year typed through the editable text, then Calculate through its action.
  ASSERT_TRUE(typeInto("Дата рожд., год", "1980"));
  EXPECT_TRUE(WaitWithEvents([&] { return fieldValue("Дата рожд., год") == "1980"; }, 10s));
  ASSERT_TRUE(press("Расчет"));
  EXPECT_TRUE(WaitWithEvents([&] { return chartText().find("Дней прожито: 7781") != std::string::npos; }, 10s))
      << chartText();

  // ">" moves the chart by a month: the chart's text tells the new days lived.
  ASSERT_TRUE(press(">"));
  EXPECT_TRUE(WaitWithEvents([&] { return chartText().find("Дней прожито: 7812") != std::string::npos; }, 10s))
      << chartText();
  EXPECT_EQ(fieldValue("Дата расчета, месяц"), "8");

  // A link tells its target through the hyperlink interface, and one
  // activation opens it once: the next action's answer (the chart of the
  // month after) comes after anything the click could still have done.
  {
    Tree t(dialog);
    AtspiAccessible* mail = t.named(ATSPI_ROLE_LINK, "zeph@example.org");
    ASSERT_TRUE(mail);
    AtspiHyperlink* link = atspi_accessible_get_hyperlink(mail);
    ASSERT_TRUE(link);
    EXPECT_EQ(Take(atspi_hyperlink_get_uri(link, 0, nullptr)), "mailto:zeph@example.org?Subject=ZEPH");
    g_object_unref(link);
    AtspiAction* action = atspi_accessible_get_action_iface(mail);
    ASSERT_TRUE(action);
    EXPECT_TRUE(atspi_action_do_action(action, 0, nullptr));
    g_object_unref(action);
  }
  EXPECT_TRUE(WaitWithEvents([&] { return opens() >= 1; }, 10s)) << "the link did not open";
  ASSERT_TRUE(press(">"));
  EXPECT_TRUE(WaitWithEvents([&] { return chartText().find("Дней прожито: 7843") != std::string::npos; }, 10s))
      << chartText();
  EXPECT_EQ(opens(), 1);

  // A bad date: the message box is an alert with its text.
  ASSERT_TRUE(typeInto("Дата рожд., месяц", "13"));
  EXPECT_TRUE(WaitWithEvents([&] { return fieldValue("Дата рожд., месяц") == "13"; }, 10s));
  ASSERT_TRUE(press("Расчет"));
  AtspiAccessible* alert = nullptr;
  EXPECT_TRUE(WaitWithEvents([&] { return (alert = findAlert()) != nullptr; }, 10s)) << "no alert";
  if (alert) {
    EXPECT_EQ(NameOf(alert), "Биоритмы для Windows");
    EXPECT_EQ(Take(atspi_accessible_get_description(alert, nullptr)), "Информация");
    Tree inAlert(alert);
    EXPECT_TRUE(inAlert.named(ATSPI_ROLE_LABEL, "Ошибка даты"));
    AtspiAccessible* ok = inAlert.named(ATSPI_ROLE_PUSH_BUTTON, "OK");
    ASSERT_TRUE(ok);
    AtspiAction* action = atspi_accessible_get_action_iface(ok);
    ASSERT_TRUE(action);
    EXPECT_TRUE(atspi_action_do_action(action, 0, nullptr));
    g_object_unref(action);
    g_object_unref(alert);
    EXPECT_TRUE(WaitWithEvents(
        [&] {
          AtspiAccessible* still = findAlert();
          if (still) g_object_unref(still);
          return still == nullptr;
        },
        10s));
  }

  // Close through its action ends the program normally.
  ASSERT_TRUE(press("Закрыть"));
  EXPECT_EQ(zeph.wait(20s), 0);
}

// The chart's days as a table under the chart: its size, headers and cells
// through the table interfaces, then read from the keyboard as a screen
// reader follows it, from the links' menu to Escape, the focus heard back on
// Расчет, which the program never let go.
TEST_F(ScreenReader, TheChartsDaysAreATableReadFromTheKeyboard) {
  AtspiAccessible* tableNode = nullptr;
  {
    Tree t(dialog);
    auto charts = t.withRole(ATSPI_ROLE_CHART);
    ASSERT_EQ(charts.size(), 1u);
    const gint n = atspi_accessible_get_child_count(charts.front(), nullptr);
    ASSERT_GE(n, 1);
    tableNode = atspi_accessible_get_child_at_index(charts.front(), n - 1, nullptr);
  }
  ASSERT_TRUE(tableNode);
  EXPECT_EQ(RoleOf(tableNode), ATSPI_ROLE_TABLE);
  EXPECT_EQ(NameOf(tableNode), "Таблица дней графика");
  AtspiTable* table = atspi_accessible_get_table_iface(tableNode);
  ASSERT_TRUE(table);
  EXPECT_EQ(atspi_table_get_n_rows(table, nullptr), 32);
  EXPECT_EQ(atspi_table_get_n_columns(table, nullptr), 6);
  EXPECT_EQ(Take(atspi_table_get_column_description(table, 4, nullptr)), "Критический день");
  AtspiAccessible* header = atspi_table_get_column_header(table, 1, nullptr);
  ASSERT_TRUE(header);
  EXPECT_EQ(NameOf(header), "физическое");
  g_object_unref(header);
  // The calculation day, its place and its column's header through the cell.
  AtspiAccessible* calcDay = atspi_table_get_accessible_at(table, 16, 0, nullptr);
  ASSERT_TRUE(calcDay);
  EXPECT_EQ(NameOf(calcDay), "четверг, 5 июля 2001, день расчета");
  EXPECT_EQ(RoleOf(calcDay), ATSPI_ROLE_TABLE_CELL);
  const gint index = atspi_accessible_get_index_in_parent(calcDay, nullptr);
  EXPECT_EQ(atspi_table_get_index_at(table, 16, 0, nullptr), index);
  EXPECT_EQ(atspi_table_get_row_at_index(table, index, nullptr), 16);
  EXPECT_EQ(atspi_table_get_column_at_index(table, index, nullptr), 0);
  AtspiTableCell* cell = atspi_accessible_get_table_cell(calcDay);
  ASSERT_TRUE(cell);
  gint row = -1, column = -1;
  atspi_table_cell_get_position(cell, &row, &column, nullptr);
  EXPECT_EQ(row, 16);
  EXPECT_EQ(column, 0);
  GPtrArray* headers = atspi_table_cell_get_column_header_cells(cell, nullptr);
  ASSERT_TRUE(headers);
  ASSERT_EQ(headers->len, 1u);
  EXPECT_EQ(NameOf(ATSPI_ACCESSIBLE(g_ptr_array_index(headers, 0))), "Дата");
  g_ptr_array_unref(headers);
  g_object_unref(cell);
  // Closed, it is no part of what shows.
  EXPECT_FALSE(HasState(tableNode, ATSPI_STATE_SHOWING));
  g_object_unref(calcDay);

  // From the keyboard: the links' menu, its last item, and the table opens
  // on the calculation day; the arrows move by day and by column.
  const auto press = [&](const char* key) {
    bool ok = false;
    runTool(x.display(), {"xdotool", "key", key}, &ok);
    return ok;
  };
  const auto focusedLast = [&](const std::string& name) {
    return WaitWithEvents([&] { return !focusEvents().empty() && focusEvents().back() == name; }, 10s);
  };
  focusEvents().clear();
  ASSERT_TRUE(press("Menu"));
  ASSERT_TRUE(press("Up"));
  ASSERT_TRUE(press("Return"));
  EXPECT_TRUE(focusedLast("четверг, 5 июля 2001, день расчета")) << testing::PrintToString(focusEvents());
  EXPECT_TRUE(HasState(tableNode, ATSPI_STATE_SHOWING));
  const std::pair<const char*, const char*> moves[] = {
      {"Down", "пятница, 6 июля 2001"},
      {"Down", "суббота, 7 июля 2001"},
      {"Down", "воскресенье, 8 июля 2001"},
      {"Right", "-63%, падает"},
      {"End", "больше циклов выше нуля"},
      {"Right", "больше циклов выше нуля"},  // the edge: no move
      // Ctrl+Home: the first day, in the column being read; Home: its date.
      {"ctrl+Home", "все три цикла ниже нуля"},
      {"Up", "все три цикла ниже нуля"},
      {"Home", "вторник, 19 июня 2001"},
  };
  for (const auto& [key, heard] : moves) {
    ASSERT_TRUE(press(key));
    EXPECT_TRUE(focusedLast(heard)) << key << ": " << testing::PrintToString(focusEvents());
  }
  // Escape: the focus is heard where it was, and the table shows no more.
  ASSERT_TRUE(press("Escape"));
  EXPECT_TRUE(focusedLast("Расчет")) << testing::PrintToString(focusEvents());
  EXPECT_FALSE(HasState(tableNode, ATSPI_STATE_SHOWING));
  g_object_unref(table);
  g_object_unref(tableNode);
  // The keys read the table and nothing else: Расчет still has the
  // program's focus (Space presses it) and no link opened.
  ASSERT_TRUE(press("space"));
  EXPECT_TRUE(WaitWithEvents([&] { return chartText().find("Дней прожито: 10338") != std::string::npos; }, 10s));
  EXPECT_EQ(opens(), 0);
  ASSERT_TRUE(press("Escape"));
  EXPECT_EQ(zeph.wait(20s), 0);
}

}  // namespace
