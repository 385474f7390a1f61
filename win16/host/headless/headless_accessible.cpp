// The headless host shows the accessible model as text: one node a line,
// indented by its depth, with its role, name, value or text, states, key,
// action and screen rectangle; under a window with a table, the table with
// its headers and a line per row. --dump-accessible writes it at idle points.
#include <sys/stat.h>

#include <memory>

#include "host/headless/headless_state.h"
#include "kernel/file_write.h"
#include "user/accessible.h"

namespace win16::headless {
namespace {

// Escapes quotes, backslashes and newlines, so that a name with a line break still takes one line
// of the dump: say "hi" becomes "say \"hi\"".
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + '"';
}

// The table of a window: its name, size and first row read, then the
// headers and the rows (counted from 1), each cell quoted.
void writeTable(std::string& out, HWND hwnd, int depth) {
  const std::optional<a11y::Table> t = a11y::tableOf(hwnd);
  if (!t) return;
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  out += indent + "table " + quoted(t->name) + " rows=" + std::to_string(t->rows.size()) +
         " columns=" + std::to_string(t->headers.size()) + " start=" + std::to_string(t->startRow + 1) + '\n';
  out += indent + "  headers";
  for (const std::string& h : t->headers) out += ' ' + quoted(h);
  out += '\n';
  for (std::size_t r = 0; r < t->rows.size(); ++r) {
    out += indent + "  row " + std::to_string(r + 1);
    for (const std::string& c : t->rows[r]) out += ' ' + quoted(c);
    out += '\n';
  }
}

void writeNode(std::string& out, HWND hwnd, int depth) {
  const std::optional<a11y::Node> n = a11y::describe(hwnd);
  if (!n) return;
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += a11y::roleName(n->role);
  out += ' ' + quoted(n->name);
  if (n->role == a11y::Role::Text) {
    out += " value=" + quoted(n->text);
    out += " caret=" + std::to_string(n->caret);
    out += " selection=" + std::to_string(n->selStart) + "-" + std::to_string(n->selEnd);
    out += " limit=" + std::to_string(n->limit);
  } else if (!n->text.empty() && n->text != n->name) {
    out += " text=" + quoted(n->text);
  }
  if (!n->description.empty()) out += " description=" + quoted(n->description);
  if (!n->target.empty()) out += " target=" + quoted(n->target);
  out += " states=" + a11y::stateNames(n->states);
  if (!n->keyBinding.empty()) out += " key=" + n->keyBinding;
  if (!n->action.empty()) out += " action=" + n->action;
  const RECT& r = n->screen;
  out += " at=" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right - r.left) + "," +
         std::to_string(r.bottom - r.top);
  out += '\n';
  writeTable(out, hwnd, depth + 1);
  for (HWND c : a11y::childrenOf(hwnd)) writeNode(out, c, depth + 1);
}

}  // namespace

std::string accessibleTree() {
  std::string out;
  for (HWND top : a11y::topWindows()) writeNode(out, top, 0);
  return out;
}

namespace {

struct Dump {
  std::string path;
  std::string text;  // what the file will hold
  std::string last;  // the last tree kept
  int idlePoints = 0;
};

std::shared_ptr<Dump>& currentDump() {
  static std::shared_ptr<Dump> dump;
  return dump;
}

// Compares device and inode, so two spellings of a path, or a link to the file, count as the same.
// A path that cannot be looked up, such as an output not yet created, counts as different.
bool sameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

// Both checks come before the model is turned on, so a refused dump changes nothing here. The
// watcher shares ownership of the dump, which therefore stays valid after finishAccessibleDump
// lets go of it.
bool dumpAccessibleAtIdle(const std::string& path, const std::string& input, std::string* why) {
  kernel::WriteError error;
  if (!kernel::writableTarget(path, &error)) {
    if (why) *why = kernel::describeWriteError(error);
    return false;
  }
  if (!input.empty() && sameFile(path, input)) {
    if (why) *why = "it is the input script, which is not written over";
    return false;
  }
  a11y::setActive(true);
  auto dump = std::make_shared<Dump>();
  dump->path = path;
  currentDump() = dump;
  state().idleWatchers.push_back([dump] {
    // Counted even when the tree is unchanged, so the numbers may skip: a tree that stays the same
    // at point 2 and changes at 3 leaves headings 1 and 3.
    ++dump->idlePoints;
    std::string tree = accessibleTree();
    if (tree == dump->last) return;
    dump->text += "# idle point " + std::to_string(dump->idlePoints) + '\n' + tree + '\n';
    dump->last = std::move(tree);
  });
  return true;
}

void forgetAccessibleDump() { currentDump().reset(); }

// Taking the pointer out makes a second call find nothing to write and give true, as it does when
// no dump was begun. The text is held in memory until this call.
bool finishAccessibleDump(std::string* why) {
  const std::shared_ptr<Dump> dump = std::move(currentDump());
  if (!dump) return true;
  kernel::WriteError error;
  if (kernel::writeFileAtomically(dump->path, dump->text, &error)) return true;
  if (why) *why = kernel::describeWriteError(error);
  return false;
}

}  // namespace win16::headless
