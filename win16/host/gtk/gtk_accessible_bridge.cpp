// The ATK bridge's registry: the node object of each layer window (made
// when a screen reader first reaches it, held until the window goes), the
// client areas of the top-level windows, and the model's events turned
// into ATK signals (children added and removed, focus, names, texts and
// states).
#include <map>
#include <string>

#include "host/gtk/gtk_accessible.h"
#include "host/gtk/gtk_accessible_parts.h"

namespace win16::gtk {
namespace atkbridge {
namespace {

// What the screen reader was last told about a node, to signal the changes.
struct Told {
  std::string text;
  unsigned states = 0;
  a11y::Role role = a11y::Role::None;
  int caret = -1, selStart = -1, selEnd = -1;  // fields: what the bus was last told
};

struct Registry {
  std::map<WORD, AtkObject*> nodes;  // one reference each
  std::map<WORD, GtkWidget*> areas;  // the widgets own themselves
  std::map<WORD, Told> told;
  int listener = 0;
  HWND focus;
};

Registry& registry() {
  // Never destroyed: the host that uses it ends after the other statics.
  static Registry* const r = new Registry();
  return *r;
}

bool isTop(HWND hwnd) { return !services().inspect.isChild(hwnd); }

Told toldOf(const a11y::Node& n) { return Told{n.text, n.states, n.role}; }

int indexIn(HWND parent, HWND child) {
  int i = 0;
  for (HWND c : services().a11y.childrenOf(parent)) {
    if (c == child) return i;
    ++i;
  }
  return -1;
}

constexpr std::pair<unsigned, AtkStateType> kStates[] = {
    {a11y::kVisible, ATK_STATE_VISIBLE},
    {a11y::kShowing, ATK_STATE_SHOWING},
    {a11y::kEnabled, ATK_STATE_ENABLED},
    {a11y::kEnabled, ATK_STATE_SENSITIVE},
    {a11y::kFocusable, ATK_STATE_FOCUSABLE},
    {a11y::kFocused, ATK_STATE_FOCUSED},
    {a11y::kDefault, ATK_STATE_DEFAULT},
    {a11y::kEditable, ATK_STATE_EDITABLE},
    {a11y::kSingleLine, ATK_STATE_SINGLE_LINE},
    {a11y::kActive, ATK_STATE_ACTIVE},
    {a11y::kModal, ATK_STATE_MODAL},
    {a11y::kPressed, ATK_STATE_PRESSED},
};

// The characters two UTF-8 texts share at their start, and after that at
// their end, in characters and in bytes.
struct CommonEnds {
  gint headChars = 0, tailChars = 0;
  std::size_t headBytes = 0, tailBytes = 0;
};

CommonEnds commonEnds(const std::string& a, const std::string& b) {
  CommonEnds c;
  while (c.headBytes < a.size() && c.headBytes < b.size()) {
    const char* pa = a.c_str() + c.headBytes;
    const std::size_t n = static_cast<std::size_t>(g_utf8_next_char(pa) - pa);
    if (a.compare(c.headBytes, n, b, c.headBytes, n) != 0) break;
    c.headBytes += n;
    ++c.headChars;
  }
  // From the end, not reaching into the shared start of either text.
  while (c.tailBytes < a.size() - c.headBytes && c.tailBytes < b.size() - c.headBytes) {
    const char* ea = a.c_str() + a.size() - c.tailBytes;
    const char* pa = g_utf8_prev_char(ea);
    const std::size_t n = static_cast<std::size_t>(ea - pa);
    if (n > b.size() - c.headBytes - c.tailBytes ||
        a.compare(a.size() - c.tailBytes - n, n, b, b.size() - c.tailBytes - n, n) != 0)
      break;
    c.tailBytes += n;
    ++c.tailChars;
  }
  return c;
}

// Tells what changed in a text: the characters taken out and those put in
// between the parts that stayed, so that a screen reader speaks a typed
// character, not the whole field again.
// Whether `now` is `before` with the characters start..end-1 replaced; the
// byte offsets of that piece in `before` when it is.
bool replacedSelection(const std::string& before, const std::string& now, int start, int end, std::size_t* from,
                       std::size_t* to) {
  const auto length = static_cast<int>(g_utf8_strlen(before.c_str(), -1));
  if (start < 0 || end <= start || end > length) return false;
  *from = static_cast<std::size_t>(g_utf8_offset_to_pointer(before.c_str(), start) - before.c_str());
  *to = static_cast<std::size_t>(g_utf8_offset_to_pointer(before.c_str(), end) - before.c_str());
  const std::size_t tail = before.size() - *to;
  return now.size() >= *from + tail && now.compare(0, *from, before, 0, *from) == 0 &&
         now.compare(now.size() - tail, tail, before, *to, tail) == 0;
}

void textChanged(AtkObject* obj, Told& t, const std::string& now) {
  if (now == t.text) return;
  const std::string before = t.text;
  t.text = now;
  // Typing over a selection takes the selection out, then puts in what was
  // typed, as a screen reader expects; not the characters the two share.
  std::size_t from = 0, to = 0;
  if (replacedSelection(before, now, t.selStart, t.selEnd, &from, &to)) {
    const std::string removed = before.substr(from, to - from);
    const std::string inserted = now.substr(from, now.size() - (before.size() - to) - from);
    g_signal_emit_by_name(obj, "text-remove", t.selStart, t.selEnd - t.selStart, removed.c_str());
    if (!inserted.empty())
      g_signal_emit_by_name(obj, "text-insert", t.selStart, static_cast<gint>(g_utf8_strlen(inserted.c_str(), -1)),
                            inserted.c_str());
    t.selStart = t.selEnd = -1;
    g_signal_emit_by_name(obj, "visible-data-changed");
    return;
  }
  const CommonEnds c = commonEnds(before, now);
  const std::string removed = before.substr(c.headBytes, before.size() - c.headBytes - c.tailBytes);
  const std::string inserted = now.substr(c.headBytes, now.size() - c.headBytes - c.tailBytes);
  if (!removed.empty())
    g_signal_emit_by_name(obj, "text-remove", c.headChars, static_cast<gint>(g_utf8_strlen(removed.c_str(), -1)),
                          removed.c_str());
  if (!inserted.empty())
    g_signal_emit_by_name(obj, "text-insert", c.headChars, static_cast<gint>(g_utf8_strlen(inserted.c_str(), -1)),
                          inserted.c_str());
  g_signal_emit_by_name(obj, "visible-data-changed");
}

// Tells where a field's caret went, and that its selection changed.
void caretMoved(AtkObject* obj, Told& t, const a11y::Node& n) {
  if (n.caret >= 0 && n.caret != t.caret) {
    t.caret = n.caret;
    g_signal_emit_by_name(obj, "text-caret-moved", static_cast<gint>(n.caret));
  }
  const bool hadSelection = t.selStart >= 0 && t.selStart != t.selEnd;
  const bool hasSelection = n.selStart >= 0 && n.selStart != n.selEnd;
  if ((hadSelection || hasSelection) && (n.selStart != t.selStart || n.selEnd != t.selEnd))
    g_signal_emit_by_name(obj, "text-selection-changed");
  t.selStart = n.selStart;
  t.selEnd = n.selEnd;
}

void statesChanged(AtkObject* obj, Told& t, const a11y::Node& n) {
  if (n.role != t.role) {
    t.role = n.role;
    g_object_notify(G_OBJECT(obj), "accessible-role");
  }
  const unsigned changed = n.states ^ t.states;
  t.states = n.states;
  for (const auto& [bit, state] : kStates)
    // The focus has its own event; the default look follows the focus in a
    // dialog and is read with the states, which the bus has no name for.
    if ((changed & bit) && bit != a11y::kFocused && bit != a11y::kDefault)
      atk_object_notify_state_change(obj, state, (n.states & bit) != 0);
}

// The top-level window a layer window is in.
HWND topOf(HWND hwnd) { return services().inspect.topLevelOf(hwnd); }

// Says `text` through a notification: it shows, which a screen reader reads out.
void announce(HWND hwnd, const std::string& text) {
  // Under the application itself, so that nothing of the window is read before it.
  AtkObject* top = madeObjectFor(topOf(hwnd));
  if (!top || text.empty()) return;
  AtkObject* note = makeNotification(atk_get_root(), text);
  atk_object_notify_state_change(note, ATK_STATE_SHOWING, TRUE);
  g_object_unref(note);
}

// Tells that the layer's focus is where it is: after the window's area got
// the toolkit's focus, which a screen reader would otherwise take for the
// focus (the window appears, a message box closes).
void tellFocus(HWND top) {
  Registry& r = registry();
  if (!r.listener) return;
  // A table read from the keyboard holds the screen reader's focus.
  if (tellReading(top)) return;
  const HWND focus = services().inspect.focus();
  if (!focus || focus == top || topOf(focus) != top) return;
  r.focus = focus;
  if (AtkObject* obj = objectFor(focus)) atk_object_notify_state_change(obj, ATK_STATE_FOCUSED, TRUE);
}

gboolean tellFocusIn(gpointer data) {
  tellFocus(HWND(static_cast<WORD>(GPOINTER_TO_UINT(data))));
  return G_SOURCE_REMOVE;
}

// The area gets the toolkit's focus (the window appears, a message box
// closes). When the layer's focus is on a control of the window, the area's
// own accessible is kept from claiming the focus, which a screen reader
// would take for the focus, and the control's is told instead, once the
// toolkit's own focus news has gone out.
gboolean areaFocusIn(GtkWidget* widget, GdkEvent*, gpointer) {
  const auto h = static_cast<WORD>(GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(widget), "win16-hwnd")));
  const HWND focus = services().inspect.focus();
  if (!focus || focus == HWND(h) || topOf(focus) != HWND(h)) return FALSE;
  g_idle_add_full(G_PRIORITY_LOW, tellFocusIn, GUINT_TO_POINTER(h), nullptr);
  return TRUE;
}

// The toolkit's window became the active one: a screen reader that just
// took the window for the focus hears where the focus is.
void windowActive(GObject* window, GParamSpec*, gpointer data) {
  if (gtk_window_is_active(GTK_WINDOW(window))) g_idle_add_full(G_PRIORITY_LOW, tellFocusIn, data, nullptr);
}

gboolean tellFocusLater(gpointer) {
  if (const HWND active = services().inspect.activeWindow()) tellFocus(active);
  return G_SOURCE_REMOVE;
}

// A dialog's description is what it shows as it opens (the program's
// results, say). The toolkit's window carries it from its first showing
// until the user's first key or the window's first deactivation, so that a
// screen reader says it once, with the caption, as the window appears, and
// not again each time the window comes back.
constexpr const char* kOpening = "win16-opening";

void showOpening(GtkWidget* area) {
  const auto h = static_cast<WORD>(GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(area), "win16-hwnd")));
  const std::optional<a11y::Node> n = services().a11y.describe(HWND(h));
  GtkWidget* window = gtk_widget_get_toplevel(area);
  if (!n || n->role != a11y::Role::Dialog || !window || window == area) return;
  const bool opening = g_object_get_data(G_OBJECT(area), kOpening) != nullptr;
  atk_object_set_description(gtk_widget_get_accessible(window), opening ? n->description.c_str() : "");
}

gboolean openingKey(GtkWidget*, GdkEvent* event, gpointer area);
void openingActive(GObject* window, GParamSpec*, gpointer area);

void endOpening(GtkWidget* area) {
  if (!g_object_get_data(G_OBJECT(area), kOpening)) return;
  g_object_set_data(G_OBJECT(area), kOpening, nullptr);
  showOpening(area);
  GtkWidget* window = gtk_widget_get_toplevel(area);
  g_signal_handlers_disconnect_by_func(window, reinterpret_cast<gpointer>(openingKey), area);
  g_signal_handlers_disconnect_by_func(window, reinterpret_cast<gpointer>(openingActive), area);
}

gboolean openingKey(GtkWidget*, GdkEvent* event, gpointer area) {
  if (event->type == GDK_KEY_PRESS) endOpening(GTK_WIDGET(area));
  return FALSE;
}

void openingActive(GObject* window, GParamSpec*, gpointer area) {
  if (!gtk_window_is_active(GTK_WINDOW(window))) endOpening(GTK_WIDGET(area));
}

// The first showing of a dialog's window: its description goes with it.
void beginOpening(GtkWidget* area, GtkWidget* window) {
  if (g_object_get_data(G_OBJECT(area), "win16-opened")) return;
  g_object_set_data(G_OBJECT(area), "win16-opened", GINT_TO_POINTER(1));
  g_object_set_data(G_OBJECT(area), kOpening, GINT_TO_POINTER(1));
  // Before the host's own key handler, which takes every key.
  g_signal_connect_object(window, "event", G_CALLBACK(openingKey), area, static_cast<GConnectFlags>(0));
  g_signal_connect_object(window, "notify::is-active", G_CALLBACK(openingActive), area, static_cast<GConnectFlags>(0));
  showOpening(area);
}

// The toolkit's window carries the caption and the role (a dialog, a message
// box), as a dialog of the toolkit does; the area under it is a plain panel.
void areaMapped(GtkWidget* widget, gpointer) {
  const auto h = static_cast<WORD>(GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(widget), "win16-hwnd")));
  const std::optional<a11y::Node> n = services().a11y.describe(HWND(h));
  GtkWidget* window = gtk_widget_get_toplevel(widget);
  if (!n || !window || window == widget) return;
  if (!g_object_get_data(G_OBJECT(widget), "win16-watching-window")) {
    g_object_set_data(G_OBJECT(widget), "win16-watching-window", GINT_TO_POINTER(1));
    g_signal_connect(window, "notify::is-active", G_CALLBACK(windowActive), GUINT_TO_POINTER(h));
  }
  AtkObject* frame = gtk_widget_get_accessible(window);
  if (n->role == a11y::Role::Dialog) {
    atk_object_set_role(frame, ATK_ROLE_DIALOG);
    beginOpening(widget, window);
  }
  if (n->role == a11y::Role::Alert) {
    // Its text is its label's, which a screen reader reads with the alert;
    // the description says what its icon means.
    atk_object_set_role(frame, ATK_ROLE_ALERT);
    atk_object_set_description(frame, n->description.c_str());
  }
}

void onEvent(const a11y::Event& e) {
  Registry& r = registry();
  switch (e.kind) {
    case a11y::EventKind::Created: {
      AtkObject* parent = madeObjectFor(e.parent);
      if (!parent || isTop(e.hwnd)) return;  // GTK tells of new top-level windows itself
      AtkObject* child = objectFor(e.hwnd);
      if (child) g_signal_emit_by_name(parent, "children-changed::add", indexIn(e.parent, e.hwnd), child);
      return;
    }
    case a11y::EventKind::Destroyed: {
      tableGone(e.hwnd);
      if (r.focus == e.hwnd) r.focus = HWND();
      r.told.erase(e.hwnd.h);
      auto it = r.nodes.find(e.hwnd.h);
      if (it == r.nodes.end()) return;
      AtkObject* child = it->second;
      r.nodes.erase(it);
      if (AtkObject* parent = madeObjectFor(e.parent))
        g_signal_emit_by_name(parent, "children-changed::remove", indexIn(e.parent, e.hwnd), child);
      atk_object_notify_state_change(child, ATK_STATE_DEFUNCT, TRUE);
      g_object_unref(child);
      return;
    }
    case a11y::EventKind::Focus: {
      // The focus coming back to where it was while a table is read is the
      // table's (the window got the keyboard back); anywhere else ends the reading.
      if (readingHides(topOf(e.hwnd), e.hwnd)) return;
      focusMoved(e.hwnd);
      if (AtkObject* old = madeObjectFor(r.focus); old && r.focus != e.hwnd)
        atk_object_notify_state_change(old, ATK_STATE_FOCUSED, FALSE);
      r.focus = e.hwnd;
      if (isTop(e.hwnd)) return;
      if (AtkObject* now = objectFor(e.hwnd)) atk_object_notify_state_change(now, ATK_STATE_FOCUSED, TRUE);
      return;
    }
    case a11y::EventKind::NameChanged:
      if (AtkObject* obj = madeObjectFor(e.hwnd)) g_object_notify(G_OBJECT(obj), "accessible-name");
      // A dialog's new description, while its window still opens.
      if (GtkWidget* area = isTop(e.hwnd) ? areaOf(e.hwnd) : nullptr) showOpening(area);
      return;
    case a11y::EventKind::TextChanged: {
      AtkObject* obj = madeObjectFor(e.hwnd);
      auto n = services().a11y.describe(e.hwnd);
      if (!obj || !n || isTop(e.hwnd)) return;
      if (n->role != a11y::Role::Text) {
        // A painted text changed: a screen reader reads it afresh when it
        // goes there; typed-text news would be read out as if typed.
        r.told[e.hwnd.h].text = n->text;
        g_signal_emit_by_name(obj, "visible-data-changed");
        return;
      }
      textChanged(obj, r.told[e.hwnd.h], n->text);
      return;
    }
    case a11y::EventKind::StateChanged: {
      AtkObject* obj = madeObjectFor(e.hwnd);
      auto n = services().a11y.describe(e.hwnd);
      if (!obj || !n) return;
      if (isTop(e.hwnd)) {
        atk_object_notify_state_change(obj, ATK_STATE_SHOWING, (n->states & a11y::kShowing) != 0);
        return;
      }
      statesChanged(obj, r.told[e.hwnd.h], *n);
      return;
    }
    case a11y::EventKind::CaretMoved: {
      AtkObject* obj = madeObjectFor(e.hwnd);
      auto n = services().a11y.describe(e.hwnd);
      if (!obj || !n) return;
      caretMoved(obj, r.told[e.hwnd.h], *n);
      return;
    }
    case a11y::EventKind::Announcement:
      announce(e.hwnd, e.text);
      return;
    case a11y::EventKind::TableChanged:
      tableChanged(e.hwnd);
      return;
    case a11y::EventKind::Alert:
      // A message box: the toolkit's window carries its role, and a screen
      // reader reads it out once as the window becomes active.
      return;
  }
}

void areaGone(GtkWidget* widget, gpointer) {
  const auto h = static_cast<WORD>(GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(widget), "win16-hwnd")));
  auto& areas = registry().areas;
  if (auto it = areas.find(h); it != areas.end() && it->second == widget) areas.erase(it);
}

}  // namespace

Kind kindFor(a11y::Role role) {
  switch (role) {
    case a11y::Role::PushButton:
      return Kind::Button;
    case a11y::Role::Text:
      return Kind::Field;
    case a11y::Role::Label:
    case a11y::Role::Chart:
    case a11y::Role::Link:
    case a11y::Role::Panel:
      return Kind::Painted;
    default:
      return Kind::Plain;
  }
}

AtkRole atkRoleOf(a11y::Role role) {
  switch (role) {
    case a11y::Role::Window:
      return ATK_ROLE_PANEL;
    case a11y::Role::Dialog:
      return ATK_ROLE_DIALOG;
    case a11y::Role::Alert:
      return ATK_ROLE_ALERT;
    case a11y::Role::PushButton:
      return ATK_ROLE_PUSH_BUTTON;
    case a11y::Role::Grouping:
      return ATK_ROLE_GROUPING;
    case a11y::Role::Text:
      return ATK_ROLE_ENTRY;
    case a11y::Role::Label:
      return ATK_ROLE_LABEL;
    case a11y::Role::Icon:
      return ATK_ROLE_ICON;
    case a11y::Role::Chart:
      return ATK_ROLE_CHART;
    case a11y::Role::Link:
      return ATK_ROLE_LINK;
    case a11y::Role::Panel:
      return ATK_ROLE_PANEL;
    case a11y::Role::None:
      break;
  }
  return ATK_ROLE_UNKNOWN;
}

void addStates(AtkStateSet* set, const std::optional<a11y::Node>& node) {
  if (!node) {
    atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    return;
  }
  const bool focusHidden = readingHides(topOf(node->hwnd), node->hwnd);
  for (const auto& [bit, state] : kStates)
    if ((node->states & bit) && !(bit == a11y::kFocused && focusHidden)) atk_state_set_add_state(set, state);
}

GtkWidget* areaOf(HWND top) {
  auto it = registry().areas.find(top.h);
  return it == registry().areas.end() ? nullptr : it->second;
}

AtkObject* madeObjectFor(HWND hwnd) {
  if (!hwnd || !services().inspect.isWindow(hwnd)) return nullptr;
  if (isTop(hwnd)) {
    GtkWidget* area = areaOf(hwnd);
    return area ? gtk_widget_get_accessible(area) : nullptr;
  }
  auto it = registry().nodes.find(hwnd.h);
  return it == registry().nodes.end() ? nullptr : it->second;
}

AtkObject* objectFor(HWND hwnd) {
  if (AtkObject* made = madeObjectFor(hwnd)) return made;
  if (!hwnd || isTop(hwnd)) return nullptr;
  const std::optional<a11y::Node> n = services().a11y.describe(hwnd);
  if (!n) return nullptr;
  AtkObject* obj = makeNode(hwnd, kindFor(n->role));
  registry().nodes[hwnd.h] = obj;
  registry().told[hwnd.h] = toldOf(*n);
  if (AtkObject* parent = objectFor(services().a11y.parentOf(hwnd))) atk_object_set_parent(obj, parent);
  return obj;
}

void tellFocusNow(HWND top) { tellFocus(top); }

void switchOn() {
  Registry& r = registry();
  if (r.listener) return;
  r.listener = services().a11y.listen(onEvent);
  r.focus = services().inspect.focus();
  services().a11y.setActive(true);
  // The screen reader has just found the window: it hears where the focus is.
  g_idle_add(tellFocusLater, nullptr);
}

}  // namespace atkbridge

GtkWidget* newAccessibleArea(HWND top) {
  GtkWidget* area = GTK_WIDGET(g_object_new(atkbridge::areaType(), nullptr));
  g_object_set_data(G_OBJECT(area), "win16-hwnd", GUINT_TO_POINTER(top.h));
  atkbridge::registry().areas[top.h] = area;
  g_signal_connect(area, "destroy", G_CALLBACK(atkbridge::areaGone), nullptr);
  // Before the handlers of the area's accessible, which is made later.
  g_signal_connect(area, "focus-in-event", G_CALLBACK(atkbridge::areaFocusIn), nullptr);
  g_signal_connect(area, "map", G_CALLBACK(atkbridge::areaMapped), nullptr);
  return area;
}

void shutDownAccessible() {
  atkbridge::Registry& r = atkbridge::registry();
  if (r.listener) services().a11y.unlisten(r.listener);
  r.listener = 0;
  atkbridge::forgetTables();
  for (auto& [h, obj] : r.nodes) g_object_unref(obj);
  r.nodes.clear();
  r.told.clear();
  services().a11y.setActive(false);
}

}  // namespace win16::gtk
