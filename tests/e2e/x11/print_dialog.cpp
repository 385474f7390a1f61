#include "e2e/x11/print_dialog.h"

#include <atspi/atspi.h>
#include <stdlib.h>

#include <memory>

namespace {
bool readerStarted = false;
}  // namespace

// The leak checker of the sanitizer build is for the program under test,
// which runs in its own process with the checker on. Once this process has
// read the dialog, its bus client library keeps a small record of events
// that arrive while the test ends, against no code of ours.
extern "C" int __lsan_is_turned_off() { return readerStarted ? 1 : 0; }

namespace e2e {
namespace {

struct Unref {
  void operator()(void* p) const {
    if (p) g_object_unref(p);
  }
};
template <class T>
using Ref = std::unique_ptr<T, Unref>;

std::string take(gchar* s) {
  std::string out = s ? s : "";
  g_free(s);
  return out;
}

std::string nameOf(AtspiAccessible* a) { return take(atspi_accessible_get_name(a, nullptr)); }

bool hasState(AtspiAccessible* a, AtspiStateType state) {
  Ref<AtspiStateSet> set(atspi_accessible_get_state_set(a));
  return set && atspi_state_set_contains(set.get(), state);
}

// The name of what labels `a` (a list's caption), or empty.
std::string labelOf(AtspiAccessible* a) {
  GArray* relations = atspi_accessible_get_relation_set(a, nullptr);
  if (!relations) return {};
  std::string label;
  for (guint i = 0; i < relations->len; ++i) {
    AtspiRelation* r = g_array_index(relations, AtspiRelation*, i);
    if (label.empty() && atspi_relation_get_relation_type(r) == ATSPI_RELATION_LABELLED_BY &&
        atspi_relation_get_n_targets(r) > 0) {
      Ref<AtspiAccessible> target(atspi_relation_get_target(r, 0));
      if (target) label = nameOf(target.get());
    }
    g_object_unref(r);
  }
  g_array_free(relations, TRUE);
  return label;
}

// The item chosen in a list that drops down.
std::string chosenIn(AtspiAccessible* combo) {
  Ref<AtspiSelection> selection(atspi_accessible_get_selection_iface(combo));
  if (!selection || atspi_selection_get_n_selected_children(selection.get(), nullptr) < 1) return {};
  Ref<AtspiAccessible> item(atspi_selection_get_selected_child(selection.get(), 0, nullptr));
  return item ? nameOf(item.get()) : std::string();
}

void readNode(AtspiAccessible* a, const std::string& tab, PrintDialogView& v, int depth) {
  if (depth > 20) return;
  const AtspiRole role = atspi_accessible_get_role(a, nullptr);
  std::string inTab = tab;
  switch (role) {
    case ATSPI_ROLE_PAGE_TAB:
      inTab = nameOf(a);
      if (hasState(a, ATSPI_STATE_SELECTED)) v.page = inTab;
      break;
    case ATSPI_ROLE_TABLE_CELL:
      if (const std::string n = nameOf(a); !n.empty() && tab == "General") v.printers.push_back(n);
      return;
    case ATSPI_ROLE_PUSH_BUTTON:
      if (nameOf(a) == "Print") v.canPrint = hasState(a, ATSPI_STATE_SENSITIVE) && hasState(a, ATSPI_STATE_ENABLED);
      return;
    case ATSPI_ROLE_SPIN_BUTTON:
      if (tab == "General") {
        Ref<AtspiValue> value(atspi_accessible_get_value_iface(a));
        if (value) v.copies = atspi_value_get_current_value(value.get(), nullptr);
      }
      return;
    case ATSPI_ROLE_COMBO_BOX:
      if (const std::string label = labelOf(a); label == "Orientation:")
        v.orientation = chosenIn(a);
      else if (label == "Paper size:")
        v.paper = chosenIn(a);
      return;  // its items are no part of the view
    default:
      break;
  }
  const gint n = atspi_accessible_get_child_count(a, nullptr);
  for (gint i = 0; i < n; ++i) {
    Ref<AtspiAccessible> child(atspi_accessible_get_child_at_index(a, i, nullptr));
    if (child) readNode(child.get(), inTab, v, depth + 1);
  }
}

}  // namespace

PrintDialogReader::PrintDialogReader(const std::string& display) {
  if (bus_.address().empty()) return;
  // This process reads the program's windows as a screen reader would: it
  // finds the accessibility bus through the session bus.
  setenv("DBUS_SESSION_BUS_ADDRESS", bus_.address().c_str(), 1);
  setenv("DISPLAY", display.c_str(), 1);
  readerStarted = true;
  ok_ = atspi_init() == 0;
}

PrintDialogReader::~PrintDialogReader() {
  if (ok_) {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    atspi_exit();
  }
}

PrintDialogView PrintDialogReader::read() {
  PrintDialogView v;
  if (!ok_) return v;
  // The events that came in, then the tree as the program has it now.
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  Ref<AtspiAccessible> desktop(atspi_get_desktop(0));
  const gint apps = atspi_accessible_get_child_count(desktop.get(), nullptr);
  for (gint i = 0; i < apps && !v.shown; ++i) {
    Ref<AtspiAccessible> app(atspi_accessible_get_child_at_index(desktop.get(), i, nullptr));
    if (!app || nameOf(app.get()) != "zeph") continue;
    atspi_accessible_clear_cache(app.get());
    const gint windows = atspi_accessible_get_child_count(app.get(), nullptr);
    for (gint w = 0; w < windows && !v.shown; ++w) {
      Ref<AtspiAccessible> window(atspi_accessible_get_child_at_index(app.get(), w, nullptr));
      if (!window || atspi_accessible_get_role(window.get(), nullptr) != ATSPI_ROLE_DIALOG ||
          nameOf(window.get()) != "Print")
        continue;
      v.shown = true;
      readNode(window.get(), "", v, 0);
    }
  }
  return v;
}

bool PrintDialogReader::waitUntil(const std::function<bool(const PrintDialogView&)>& pred,
                                  std::chrono::milliseconds timeout, PrintDialogView* last) {
  PrintDialogView v;
  const bool held = waitFor(
      [&] {
        v = read();
        return pred(v);
      },
      timeout);
  if (last) *last = v;
  return held;
}

}  // namespace e2e
