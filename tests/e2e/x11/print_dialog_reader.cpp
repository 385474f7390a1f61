/*
 * Finds the dialog titled "Print" in the accessibility tree, reads its lists, tabs and buttons,
 * and can choose an item or press a button there. Each query first checks that the constructor
 * joined the bus, then dispatches waiting events, gathers the dialog's nodes into a flat list and
 * searches it by role and name. No node is kept from one query to the next, so a dialog that
 * closes or is rebuilt is simply looked up again. The queries at the end also clear libatspi's
 * cache before they gather. Without a joined bus or a dialog the answer is empty, false or 0.
 */
#include "e2e/x11/print_dialog_reader.h"

#include <atspi/atspi.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace e2e {
namespace {

struct Unref {
  // Needs no null check, as unique_ptr calls its deleter for non-null pointers only.
  void operator()(void* object) const { g_object_unref(object); }
};
using Node = std::unique_ptr<AtspiAccessible, Unref>;

// Takes over a string that GLib allocated: it is copied, then freed here. Null becomes an empty
// string, so a failed name lookup reads like an unnamed node.
std::string take(gchar* s) {
  std::string out = s ? s : "";
  g_free(s);
  return out;
}

std::string nameOf(AtspiAccessible* a) { return take(atspi_accessible_get_name(a, nullptr)); }
AtspiRole roleOf(AtspiAccessible* a) { return atspi_accessible_get_role(a, nullptr); }

bool hasState(AtspiAccessible* a, AtspiStateType state) {
  AtspiStateSet* set = atspi_accessible_get_state_set(a);
  // A node whose state set can't be had counts as not having the state.
  const bool has = set && atspi_state_set_contains(set, state);
  if (set) g_object_unref(set);
  return has;
}

// Lets libatspi take the events that came in (they keep its cache of
// states up to date).
void drain() {
  // FALSE keeps the call from blocking: the loop ends as soon as no event is ready.
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

// Every node under `root`, depth first; a menu is not entered (a box's list
// of papers is long, and its items are read through the box).
void walk(AtspiAccessible* root, std::vector<Node>& out, int depth = 0) {
  // The root itself is never listed, and a menu is listed by its parent's loop before this test
  // stops the descent. The limit guards against endless depth: at depth 20 children are still
  // added, at 21 nothing is.
  if (depth > 20 || roleOf(root) == ATSPI_ROLE_MENU) return;
  const gint n = atspi_accessible_get_child_count(root, nullptr);
  for (gint i = 0; i < n; ++i) {
    Node c(atspi_accessible_get_child_at_index(root, i, nullptr));
    if (!c) continue;
    // The plain pointer stays good after the move: the vector may reallocate, but that moves the
    // owning handles and not the objects.
    AtspiAccessible* raw = c.get();
    out.push_back(std::move(c));
    walk(raw, out, depth + 1);
  }
}

// The toolkit's print dialog, titled "Print", among the windows of any
// application on the bus.
Node findDialog() {
  Node desktop(atspi_get_desktop(0));
  const gint apps = atspi_accessible_get_child_count(desktop.get(), nullptr);
  for (gint i = 0; i < apps; ++i) {
    Node app(atspi_accessible_get_child_at_index(desktop.get(), i, nullptr));
    if (!app) continue;
    const gint windows = atspi_accessible_get_child_count(app.get(), nullptr);
    for (gint w = 0; w < windows; ++w) {
      Node window(atspi_accessible_get_child_at_index(app.get(), w, nullptr));
      if (window && roleOf(window.get()) == ATSPI_ROLE_DIALOG && nameOf(window.get()) == "Print") return window;
    }
  }
  return nullptr;
}

std::vector<Node> dialogNodes() {
  std::vector<Node> nodes;
  // The dialog's own reference ends here; the listed nodes each hold their own.
  if (Node dialog = findDialog()) walk(dialog.get(), nodes);
  return nodes;
}

// The label must match in full, colon included: "Paper size:" is found, "Paper size" is not.
bool labelledBy(AtspiAccessible* a, const std::string& label) {
  GArray* relations = atspi_accessible_get_relation_set(a, nullptr);
  if (!relations) return false;
  bool found = false;
  for (guint i = 0; i < relations->len && !found; ++i) {
    AtspiRelation* r = g_array_index(relations, AtspiRelation*, i);
    if (atspi_relation_get_relation_type(r) != ATSPI_RELATION_LABELLED_BY) continue;
    for (gint t = 0; t < atspi_relation_get_n_targets(r) && !found; ++t) {
      Node target(atspi_relation_get_target(r, t));
      found = target && nameOf(target.get()) == label;
    }
  }
  // Freeing the array frees its storage but not the relations in it. They are released in a loop
  // of their own because the search above stops at the first match.
  for (guint i = 0; i < relations->len; ++i) g_object_unref(g_array_index(relations, AtspiRelation*, i));
  g_array_free(relations, TRUE);
  return found;
}

// The result is borrowed from the list, so callers must keep the list alive while they use the
// box.
AtspiAccessible* boxIn(const std::vector<Node>& nodes, const std::string& label) {
  for (const auto& n : nodes)
    if (roleOf(n.get()) == ATSPI_ROLE_COMBO_BOX && labelledBy(n.get(), label)) return n.get();
  return nullptr;
}

}  // namespace

PrintDialogReader::PrintDialogReader() {
  if (bus_.address().empty()) return;
  // The reader finds the accessibility bus through the session bus, which
  // starts the bus launcher for it. The test's own bus is this process's
  // for as long as the reader is.
  if (const char* before = std::getenv("DBUS_SESSION_BUS_ADDRESS")) previousBus_ = before;
  // Must come before atspi_init, which finds its bus through this variable.
  setenv("DBUS_SESSION_BUS_ADDRESS", bus_.address().c_str(), 1);
  joined_ = atspi_init() == 0;
}

PrintDialogReader::~PrintDialogReader() {
  if (joined_) {
    drain();
    atspi_exit();
  }
  if (bus_.address().empty()) return;
  // An optional tells a variable that was unset from one that was set but empty, so each is put
  // back as it was. The bus member is destroyed after this body, so it still exists during
  // atspi_exit.
  if (previousBus_)
    setenv("DBUS_SESSION_BUS_ADDRESS", previousBus_->c_str(), 1);
  else
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

bool PrintDialogReader::waitUntilReady(std::chrono::milliseconds timeout) {
  if (!joined_) return false;
  return waitFor(
      [&] {
        drain();
        // Both start false on each attempt, so the chosen printer and the enabled button must be
        // seen in the same reading.
        bool printerChosen = false, printEnabled = false;
        for (const auto& n : dialogNodes()) {
          const AtspiRole role = roleOf(n.get());
          if (role == ATSPI_ROLE_TABLE_CELL && hasState(n.get(), ATSPI_STATE_SELECTED) && !nameOf(n.get()).empty())
            printerChosen = true;
          if (role == ATSPI_ROLE_PUSH_BUTTON && nameOf(n.get()) == "Print")
            printEnabled = hasState(n.get(), ATSPI_STATE_SENSITIVE);
        }
        return printerChosen && printEnabled;
      },
      timeout);
}

std::string PrintDialogReader::shown(const std::string& label) {
  if (!joined_) return {};
  drain();
  const auto nodes = dialogNodes();
  AtspiAccessible* box = boxIn(nodes, label);
  if (!box) return {};
  AtspiSelection* selection = atspi_accessible_get_selection_iface(box);
  if (!selection) return {};
  std::string item;
  if (atspi_selection_get_n_selected_children(selection, nullptr) > 0)
    if (Node chosen{atspi_selection_get_selected_child(selection, 0, nullptr)}) item = nameOf(chosen.get());
  g_object_unref(selection);
  return item;
}

// Looks the name up in the box's menu and selects by position through the box: the third entry
// gives index 2. Of entries with equal names the first is taken, and an unknown name leaves the
// index at -1 and returns false.
bool PrintDialogReader::choose(const std::string& label, const std::string& item) {
  if (!joined_) return false;
  drain();
  const auto nodes = dialogNodes();
  AtspiAccessible* box = boxIn(nodes, label);
  if (!box || atspi_accessible_get_child_count(box, nullptr) < 1) return false;
  Node menu(atspi_accessible_get_child_at_index(box, 0, nullptr));
  if (!menu) return false;
  // The box's items are its menu's, in the order of its list.
  gint index = -1;
  const gint n = atspi_accessible_get_child_count(menu.get(), nullptr);
  for (gint i = 0; i < n && index < 0; ++i) {
    Node entry(atspi_accessible_get_child_at_index(menu.get(), i, nullptr));
    if (entry && nameOf(entry.get()) == item) index = i;
  }
  AtspiSelection* selection = index < 0 ? nullptr : atspi_accessible_get_selection_iface(box);
  if (!selection) return false;
  const bool done = atspi_selection_select_child(selection, index, nullptr);
  g_object_unref(selection);
  return done;
}

bool PrintDialogReader::press(const std::string& button) {
  if (!joined_) return false;
  drain();
  for (const auto& n : dialogNodes()) {
    if (roleOf(n.get()) != ATSPI_ROLE_PUSH_BUTTON || nameOf(n.get()) != button) continue;
    AtspiAction* action = atspi_accessible_get_action_iface(n.get());
    if (!action) return false;
    // Action 0 is the first that the button offers.
    const bool done = atspi_action_do_action(action, 0, nullptr);
    g_object_unref(action);
    return done;
  }
  return false;
}

namespace {

// The dialog's nodes as the program has them now, not as libatspi kept them.
std::vector<Node> freshDialogNodes() {
  std::vector<Node> nodes;
  if (Node dialog = findDialog()) {
    // Done before the walk, so that names, states and children are asked of the program again.
    atspi_accessible_clear_cache(dialog.get());
    walk(dialog.get(), nodes);
  }
  return nodes;
}

}  // namespace

std::vector<std::string> PrintDialogReader::printers() {
  std::vector<std::string> names;
  if (!joined_) return names;
  drain();
  // Cells without a name are skipped; the others keep the tree's order, and equal names are all
  // kept.
  for (const auto& n : freshDialogNodes())
    if (roleOf(n.get()) == ATSPI_ROLE_TABLE_CELL)
      if (std::string name = nameOf(n.get()); !name.empty()) names.push_back(name);
  return names;
}

bool PrintDialogReader::printEnabled() {
  if (!joined_) return false;
  drain();
  for (const auto& n : freshDialogNodes())
    if (roleOf(n.get()) == ATSPI_ROLE_PUSH_BUTTON && nameOf(n.get()) == "Print")
      return hasState(n.get(), ATSPI_STATE_SENSITIVE) && hasState(n.get(), ATSPI_STATE_ENABLED);
  return false;
}

std::string PrintDialogReader::tab() {
  if (!joined_) return {};
  drain();
  for (const auto& n : freshDialogNodes())
    if (roleOf(n.get()) == ATSPI_ROLE_PAGE_TAB && hasState(n.get(), ATSPI_STATE_SELECTED)) return nameOf(n.get());
  return {};
}

// Finds the General tab first, then walks again from that tab, so that spin buttons elsewhere are
// out of reach. With 2 copies there and a scale of 100 on Page Setup, the result is 2. A result of
// 0 can also mean that the tab, the button or its value was not found.
double PrintDialogReader::copies() {
  if (!joined_) return 0;
  drain();
  // The spin button of the General tab (the Page Setup tab has the scale's).
  for (const auto& n : freshDialogNodes()) {
    if (roleOf(n.get()) != ATSPI_ROLE_PAGE_TAB || nameOf(n.get()) != "General") continue;
    std::vector<Node> inTab;
    walk(n.get(), inTab);
    for (const auto& c : inTab) {
      if (roleOf(c.get()) != ATSPI_ROLE_SPIN_BUTTON) continue;
      AtspiValue* value = atspi_accessible_get_value_iface(c.get());
      if (!value) return 0;
      const double copies = atspi_value_get_current_value(value, nullptr);
      g_object_unref(value);
      return copies;
    }
  }
  return 0;
}

}  // namespace e2e
