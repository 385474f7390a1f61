// The tables a program gives its windows (SetAccessibleTable): read from the
// program's text into rows and headers, taken away, offered by the shown
// windows, laid over the window as a chart's columns are, and the moves of
// a reader's keys inside them.
#include <gtest/gtest.h>

#include <vector>

#include "chart/cycle_math.h"
#include "host/headless/headless.h"
#include "user/accessible.h"
#include "win16.h"

namespace {

using win16::a11y::EventKind;
using win16::a11y::TableCell;
using win16::a11y::TableMove;

HINSTANCE instance() { return HINSTANCE(0x4A2); }

class AccessibleTable : public testing::Test {
 protected:
  void SetUp() override {
    win16::headless::installFresh();
    WNDCLASS wc{};
    if (!GetClassInfo(instance(), "TableTestWnd", &wc)) {
      wc.lpfnWndProc = DefWindowProc;
      wc.hInstance = instance();
      wc.lpszClassName = "TableTestWnd";
      ASSERT_TRUE(RegisterClass(&wc));
    }
    top = CreateWindow("TableTestWnd", "Top", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 700, 400, HWND(), HMENU(), instance(),
                       nullptr);
    ASSERT_TRUE(top);
    win16::a11y::setActive(true);
    listener_ = win16::a11y::listen([this](const win16::a11y::Event& e) { events.push_back(e); });
  }
  void TearDown() override {
    win16::a11y::unlisten(listener_);
    win16::a11y::setActive(false);
    DestroyWindow(top);
  }
  static HWND child(HWND parent, int x, int y, int w, int h, DWORD style = 0) {
    return CreateWindow("TableTestWnd", "", WS_CHILD | WS_VISIBLE | style, static_cast<INT16>(x), static_cast<INT16>(y),
                        static_cast<INT16>(w), static_cast<INT16>(h), parent, HMENU(1), instance(), nullptr);
  }
  int changes(HWND hwnd) const {
    int n = 0;
    for (const auto& e : events) n += e.kind == EventKind::TableChanged && e.hwnd == hwnd;
    return n;
  }
  HWND top{};
  std::vector<win16::a11y::Event> events;

 private:
  int listener_ = 0;
};

TEST_F(AccessibleTable, RowsAndHeadersFromTheProgramsText) {
  HWND pane = child(top, 10, 10, 200, 100);
  // "День" and "Знак" in code page 1251; a short row, a long one, a line
  // break closing the last row.
  const char* text = "\xC4\xE5\xED\xFC\t\xC7\xED\xE0\xEA\n1\t+\n2\n3\t-\textra\n";
  ASSERT_TRUE(SetAccessibleTable(pane, "\xD2\xE0\xE1\xEB\xE8\xF6\xE0", text, 1));  // "Таблица"
  const auto t = win16::a11y::tableOf(pane);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->hwnd, pane);
  EXPECT_EQ(t->name, "Таблица");
  EXPECT_EQ(t->headers, (std::vector<std::string>{"День", "Знак"}));
  const std::vector<std::vector<std::string>> rows = {{"1", "+"}, {"2", ""}, {"3", "-"}};
  EXPECT_EQ(t->rows, rows);
  EXPECT_EQ(t->startRow, 1);
  EXPECT_EQ(changes(pane), 1);

  // The same table again is no news; a start outside the rows is the nearest row.
  ASSERT_TRUE(SetAccessibleTable(pane, "\xD2\xE0\xE1\xEB\xE8\xF6\xE0", text, 1));
  EXPECT_EQ(changes(pane), 1);
  ASSERT_TRUE(SetAccessibleTable(pane, "", text, 99));
  EXPECT_EQ(win16::a11y::tableOf(pane)->startRow, 2);
  ASSERT_TRUE(SetAccessibleTable(pane, nullptr, text, -5));
  EXPECT_EQ(win16::a11y::tableOf(pane)->startRow, 0);
  EXPECT_EQ(win16::a11y::tableOf(pane)->name, "");
  EXPECT_EQ(changes(pane), 3);
  // Headers alone are a table without rows.
  ASSERT_TRUE(SetAccessibleTable(pane, "x", "a\tb", 0));
  EXPECT_TRUE(win16::a11y::tableOf(pane)->rows.empty());
}

TEST_F(AccessibleTable, NoCellsOrNoHeadersTakeItAwayAndAStaleWindowFails) {
  HWND pane = child(top, 0, 0, 100, 100);
  struct Case {
    const char* cells;
    const char* why;
  };
  const Case cases[] = {
      {nullptr, "null"},
      {"", "empty"},
      {"\n1\t2", "an empty header line"},
      {MAKEINTRESOURCE(7), "a resource number"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SetAccessibleTable(pane, "t", "h\n1", 0));
    events.clear();
    EXPECT_TRUE(SetAccessibleTable(pane, "t", c.cells, 0)) << c.why;
    EXPECT_FALSE(win16::a11y::tableOf(pane)) << c.why;
    EXPECT_EQ(changes(pane), 1) << c.why;
    EXPECT_TRUE(SetAccessibleTable(pane, "t", c.cells, 0)) << c.why;
    EXPECT_EQ(changes(pane), 1) << c.why << ": nothing went the second time";
  }
  EXPECT_FALSE(SetAccessibleTable(HWND(0x7777), "t", "h\n1", 0));
  // The table goes with its window.
  ASSERT_TRUE(SetAccessibleTable(pane, "t", "h\n1", 0));
  DestroyWindow(pane);
  EXPECT_FALSE(win16::a11y::tableOf(pane));
}

TEST_F(AccessibleTable, TheShownEnabledWindowsOfferTheirTables) {
  win16::a11y::setActive(false);  // known with the model off, as the links are
  HWND first = child(top, 0, 0, 100, 50);
  HWND hidden = child(top, 0, 0, 100, 50);
  HWND disabled = child(top, 0, 0, 100, 50);
  HWND holder = child(top, 0, 60, 200, 100);
  HWND inner = child(holder, 5, 5, 50, 50);
  for (HWND h : {first, hidden, disabled, inner}) ASSERT_TRUE(SetAccessibleTable(h, "t", "h\n1", 0));
  ShowWindow(hidden, SW_HIDE);
  EnableWindow(disabled, FALSE);
  EXPECT_EQ(win16::a11y::tablesOf(top), (std::vector<HWND>{first, inner}));
  EXPECT_TRUE(win16::a11y::tablesOf(holder).empty()) << "only a top-level window offers them";
  ASSERT_TRUE(SetAccessibleTable(first, "t", nullptr, 0));
  EXPECT_EQ(win16::a11y::tablesOf(top), (std::vector<HWND>{inner}));
}

// The rows lie across the window's client area as the chart's day columns
// do, whatever its width; the columns share its height.
TEST_F(AccessibleTable, RowsLieWhereAChartsColumnsAre) {
  for (const int width : {640, 530, 401}) {
    SCOPED_TRACE(width);
    HWND pane = child(top, 30, 40, width + 2, 222, WS_BORDER);  // a client area `width` wide
    std::string text = "a\tb\tc";
    for (int k = 0; k < 32; ++k) text += "\n" + std::to_string(k);
    ASSERT_TRUE(SetAccessibleTable(pane, "t", text.c_str(), 0));
    const auto t = win16::a11y::tableOf(pane);
    ASSERT_TRUE(t);
    for (int k = 0; k < 32; ++k) {
      const RECT r = win16::a11y::cellRect(*t, k, 1);
      EXPECT_EQ(r.left, 31 + chart_math::ColumnX(k, width, 32)) << k;
      EXPECT_EQ(r.right, 31 + chart_math::ColumnX(k + 1, width, 32)) << k;
      EXPECT_EQ(r.top, 41 + 73);  // 220 / 3, rounded
      EXPECT_EQ(r.bottom, 41 + 147);
    }
    for (const auto& [row, column] : {std::pair{-1, 0}, {32, 0}, {0, -1}, {0, 3}}) {
      const RECT r = win16::a11y::cellRect(*t, row, column);
      EXPECT_TRUE(r.left == 0 && r.right == 0 && r.top == 0 && r.bottom == 0) << row << "," << column;
    }
    DestroyWindow(pane);
  }
}

TEST_F(AccessibleTable, KeysMoveInsideTheTableAndStopAtItsEdges) {
  HWND pane = child(top, 0, 0, 100, 100);
  ASSERT_TRUE(SetAccessibleTable(pane, "t", "a\tb\tc\n1\t2\t3\n4\t5\t6\n7\t8\t9\n10\t11\t12", 0));
  const auto t = win16::a11y::tableOf(pane);
  ASSERT_TRUE(t);
  struct Case {
    TableCell from;
    TableMove move;
    TableCell to;
  };
  const Case cases[] = {
      {{1, 1}, TableMove::NextRow, {2, 1}},        {{1, 1}, TableMove::PreviousRow, {0, 1}},
      {{1, 1}, TableMove::NextColumn, {1, 2}},     {{1, 1}, TableMove::PreviousColumn, {1, 0}},
      {{1, 1}, TableMove::RowStart, {1, 0}},       {{1, 1}, TableMove::RowEnd, {1, 2}},
      {{1, 1}, TableMove::FirstRow, {0, 1}},       {{1, 1}, TableMove::LastRow, {3, 1}},
      {{3, 0}, TableMove::NextRow, {3, 0}},        {{0, 2}, TableMove::PreviousRow, {0, 2}},
      {{2, 2}, TableMove::NextColumn, {2, 2}},     {{2, 0}, TableMove::PreviousColumn, {2, 0}},
      {{9, 9}, TableMove::PreviousColumn, {3, 1}},  // a place outside is first held inside
      {{-4, -1}, TableMove::NextRow, {1, 0}},
  };
  for (const Case& c : cases) {
    const TableCell to = win16::a11y::moveIn(*t, c.from, c.move);
    EXPECT_EQ(to, c.to) << c.from.row << "," << c.from.column << " move " << static_cast<int>(c.move) << " gave "
                        << to.row << "," << to.column;
  }
}

}  // namespace
