// The headless host shows the accessible model as text: one node a line,
// indented by its depth, with its role, name, value or text, states, key,
// action and screen rectangle. --dump-accessible writes it at idle points.
#include <cstdio>
#include <fstream>

#include "host/headless/headless_state.h"
#include "user/accessible.h"

namespace win16::headless {
namespace {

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
  out += " states=" + a11y::stateNames(n->states);
  if (!n->keyBinding.empty()) out += " key=" + n->keyBinding;
  if (!n->action.empty()) out += " action=" + n->action;
  const RECT& r = n->screen;
  out += " at=" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right - r.left) + "," +
         std::to_string(r.bottom - r.top);
  out += '\n';
  for (HWND c : a11y::childrenOf(hwnd)) writeNode(out, c, depth + 1);
}

}  // namespace

std::string accessibleTree() {
  std::string out;
  for (HWND top : a11y::topWindows()) writeNode(out, top, 0);
  return out;
}

bool dumpAccessibleAtIdle(const std::string& path) {
  auto file = std::make_shared<std::ofstream>(path, std::ios::binary | std::ios::trunc);
  if (!*file) return false;
  a11y::setActive(true);
  auto last = std::make_shared<std::string>();
  auto count = std::make_shared<int>(0);
  state().idleWatchers.push_back([file, last, count] {
    ++*count;
    std::string tree = accessibleTree();
    if (tree == *last) return;
    *last = tree;
    *file << "# idle point " << *count << '\n' << tree << '\n';
    file->flush();
  });
  return true;
}

}  // namespace win16::headless
