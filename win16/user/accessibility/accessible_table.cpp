// The tables the program gives its windows for a screen reader's table
// navigation (SetAccessibleTable): kept on the window's record in UTF-8,
// where each cell lies, and where a reader's keys move in them.
#include <algorithm>
#include <string>
#include <vector>

#include "kernel/codepage.h"
#include "user/accessibility/accessible_notes.h"
#include "user/accessibility/accessible_shared.h"

namespace win16::a11y {
namespace {

// Keeps one parsed table on a window's record and answers questions about it. SetAccessibleTable
// parses the program's code page text into UTF-8, then stores, replaces or detaches the record.
// tableOf hands out a copy, and cellRect and moveIn work on the table they are passed, so a later
// change to the record does not reach them. tablesOf walks the windows below a top-level one for
// those that carry a record. The record is kept whether or not the model is on; that switch only
// decides whether TableChanged is sent.
struct TableRecord final : user::WindowRecord {
  Table table;
};

// Gives at least one part, an empty one for empty text, so parseTable may call front() on the
// result. Empty parts are kept: "a\t\tb" gives "a", "" and "b", which holds later cells under
// their own headers.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// The program's text as a table: the headers, then a row a line, each row
// cut or filled to a cell per header. Nothing when there are no headers.
std::optional<Table> parseTable(HWND hwnd, const std::string& name, std::string cells, int startRow) {
  // A line break at the end closes the last row; it starts no other.
  if (cells.size() > 1 && cells.back() == '\n') cells.pop_back();
  // Cut while still in code page bytes, converted cell by cell afterwards. "Day\tHigh\n1\t20\n2"
  // gives the headers Day and High and the rows {1, 20} and {2, empty}.
  std::vector<std::string> lines = split(cells, '\n');
  if (lines.front().empty()) return std::nullopt;
  Table t;
  t.hwnd = hwnd;
  t.name = cp::toUtf8(name);
  for (const std::string& h : split(lines.front(), '\t')) t.headers.push_back(cp::toUtf8(h));
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> row;
    for (const std::string& c : split(lines[i], '\t')) row.push_back(cp::toUtf8(c));
    row.resize(t.headers.size());
    t.rows.push_back(std::move(row));
  }
  // With headers but no rows this is 0, which keeps the clamp's bounds in order; startRow is then
  // 0 although there is no row to index.
  const int last = std::max(0, static_cast<int>(t.rows.size()) - 1);
  t.startRow = std::clamp(startRow, 0, last);
  return t;
}

void collectTables(const user::Window* w, std::vector<HWND>* tables) {
  for (HWND c : w->children) {
    const user::Window* child = user::find(c);
    // Skipping a hidden or disabled child skips everything below it too.
    if (!child || !user::visibleTree(child) || (child->style & WS_DISABLED)) continue;
    if (user::recordOf<TableRecord>(c)) tables->push_back(c);
    collectTables(child, tables);
  }
}

// The n-th of `parts` shares of `length`, its edges rounded as MulDiv rounds.
int edge(int n, int length, int parts) { return (2 * n * length + parts) / (2 * parts); }

}  // namespace

std::optional<Table> tableOf(HWND hwnd) {
  const TableRecord* r = user::recordOf<TableRecord>(hwnd);
  if (!r) return std::nullopt;
  return r->table;
}

std::vector<HWND> tablesOf(HWND top) {
  std::vector<HWND> tables;
  if (const user::Window* w = user::find(top); w && !w->isChild()) collectTables(w, &tables);
  return tables;
}

RECT cellRect(const Table& table, int row, int column) {
  const user::Window* w = user::find(table.hwnd);
  const int rows = static_cast<int>(table.rows.size()), columns = static_cast<int>(table.headers.size());
  // Also keeps edge() from dividing by zero: with no rows, no row number passes.
  if (!w || row < 0 || row >= rows || column < 0 || column >= columns) return RECT{};
  RECT client{};
  GetClientRect(table.hwnd, &client);
  const POINT o = user::clientOriginInTop(w);
  const int width = client.right, height = client.bottom;
  // Each edge is computed from the full length, so neighbours meet without gaps: a width of 100
  // for 3 rows gives the edges 0, 33, 67 and 100.
  return RECT{static_cast<INT16>(o.x + edge(row, width, rows)), static_cast<INT16>(o.y + edge(column, height, columns)),
              static_cast<INT16>(o.x + edge(row + 1, width, rows)),
              static_cast<INT16>(o.y + edge(column + 1, height, columns))};
}

TableCell moveIn(const Table& table, TableCell from, TableMove move) {
  const int lastRow = std::max(0, static_cast<int>(table.rows.size()) - 1);
  const int lastColumn = std::max(0, static_cast<int>(table.headers.size()) - 1);
  TableCell at{std::clamp(from.row, 0, lastRow), std::clamp(from.column, 0, lastColumn)};
  TableCell to = at;
  switch (move) {
    case TableMove::PreviousRow:
      --to.row;
      break;
    case TableMove::NextRow:
      ++to.row;
      break;
    case TableMove::PreviousColumn:
      --to.column;
      break;
    case TableMove::NextColumn:
      ++to.column;
      break;
    case TableMove::RowStart:
      to.column = 0;
      break;
    case TableMove::RowEnd:
      to.column = lastColumn;
      break;
    case TableMove::FirstRow:
      to.row = 0;
      break;
    case TableMove::LastRow:
      to.row = lastRow;
      break;
  }
  // In a table of 3 rows, a place at row 5 is first held to row 2; NextRow then makes 3, which is
  // outside, so row 2 is the answer.
  if (to.row < 0 || to.row > lastRow || to.column < 0 || to.column > lastColumn) return at;
  return to;
}

}  // namespace win16::a11y

BOOL SetAccessibleTable(HWND hwnd, LPCSTR name, LPCSTR cells, INT16 startRow) {
  namespace a11y = win16::a11y;
  if (!win16::user::find(hwnd)) return FALSE;
  // The resource number test comes before the dereference, because such a value is a small number
  // and no address.
  const bool none = !cells || IS_INTRESOURCE(cells) || !*cells;
  const std::string nameText = name && !IS_INTRESOURCE(name) ? std::string(name) : std::string();
  std::optional<a11y::Table> table = none ? std::nullopt : a11y::parseTable(hwnd, nameText, cells, startRow);
  auto* record = win16::user::recordOf<a11y::TableRecord>(hwnd);
  if (!table) {
    if (!record) return TRUE;
    win16::user::detachRecord<a11y::TableRecord>(hwnd);
  } else {
    // startRow is compared after clamping, so the same table given again sends no event.
    if (record && record->table.name == table->name && record->table.headers == table->headers &&
        record->table.rows == table->rows && record->table.startRow == table->startRow)
      return TRUE;
    if (!record) record = win16::user::attachRecord<a11y::TableRecord>(hwnd);
    if (!record) return FALSE;
    record->table = std::move(*table);
  }
  if (a11y::detail::on) a11y::emit(a11y::EventKind::TableChanged, hwnd);
  return TRUE;
}
