// The GObject types of the ATK bridge: the drawing area whose accessible is
// a top-level window's node, and the node objects of the other windows,
// each answering from the layer's accessible model as it is at the time
// of the call. Node objects carry AtkComponent, and by kind AtkAction
// (buttons, links), AtkText (fields, labels, painted windows) and
// AtkEditableText (fields); a window's table is a child of its node
// (gtk_accessible_table.cpp).
#include <gtk/gtk-a11y.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "host/gtk/gtk_accessible_args.h"
#include "host/gtk/gtk_accessible_parts.h"

namespace ab = win16::gtk::atkbridge;
namespace a11y = win16::a11y;
using win16::gtk::services;

// ---- the types --------------------------------------------------------------------

struct Win16Node {
  // The parent struct has to stay the first member: GObject treats a pointer to the instance as a
  // pointer to its parent, and the reinterpret_casts between AtkObject and Win16Node below rely on
  // that.
  AtkObject parent;
  // The window is held by handle, not by pointer, so this object may outlive it. hwndOf asks on
  // every call whether the handle is still a window, and the getters fall back to empty answers
  // when it is not.
  WORD hwnd;
  gchar* name;  // the last name, description and key given out, owned
  gchar* description;
  gchar* keybinding;
};
struct Win16NodeClass {
  AtkObjectClass parent_class;
};
struct Win16Button {
  // Button, field and painted instances add no fields of their own. They exist as separate types
  // because ATK interfaces belong to a type, not to an instance.
  Win16Node parent;
};
struct Win16ButtonClass {
  Win16NodeClass parent_class;
};
struct Win16Field {
  Win16Node parent;
};
struct Win16FieldClass {
  Win16NodeClass parent_class;
};
struct Win16Painted {
  Win16Node parent;
};
struct Win16PaintedClass {
  Win16NodeClass parent_class;
};
struct Win16Link {
  // The chain link, painted, node keeps Win16Node at the start of the instance, so node functions
  // such as nodeName and nodeFinalize also work on a link.
  Win16Painted parent;
  AtkHyperlink* hyperlink;  // made on first use, owned
};
struct Win16LinkClass {
  Win16PaintedClass parent_class;
};
// A link's hyperlink: one anchor over the link's whole text, to its target.
struct Win16Hyperlink {
  AtkHyperlink parent;
  // linkFinalize sets this to null, since a client may hold the hyperlink longer than the node
  // lives. Code that reads it must allow for null.
  AtkObject* link;  // the link's node, not referenced: the node owns this
};
struct Win16HyperlinkClass {
  AtkHyperlinkClass parent_class;
};
struct Win16Note {
  AtkObject parent;
};
struct Win16NoteClass {
  AtkObjectClass parent_class;
};
struct Win16Top {
  GtkWidgetAccessible parent;
  gchar* name;
  gchar* description;
};
struct Win16TopClass {
  GtkWidgetAccessibleClass parent_class;
};
struct Win16Area {
  GtkDrawingArea parent;
};
struct Win16AreaClass {
  GtkDrawingAreaClass parent_class;
};

// Declared ahead because the type macros below name these functions, while their bodies need the
// callbacks defined further down.
static void win16_component_init(AtkComponentIface* iface);
static void win16_action_init(AtkActionIface* iface);
static void win16_text_init(AtkTextIface* iface);
static void win16_editable_init(AtkEditableTextIface* iface);
static void win16_hyperlink_impl_init(AtkHyperlinkImplIface* iface);

// Besides the type function, each macro defines a static parent class pointer, such as
// win16_node_parent_class, which the finalizers and topStates use to chain up.
G_DEFINE_TYPE_WITH_CODE(Win16Node, win16_node, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, win16_component_init))
G_DEFINE_TYPE_WITH_CODE(Win16Button, win16_button, win16_node_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, win16_action_init))
G_DEFINE_TYPE_WITH_CODE(Win16Field, win16_field, win16_node_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, win16_text_init)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_EDITABLE_TEXT, win16_editable_init))
G_DEFINE_TYPE_WITH_CODE(Win16Painted, win16_painted, win16_node_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, win16_text_init)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, win16_action_init))
G_DEFINE_TYPE_WITH_CODE(Win16Link, win16_link, win16_painted_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_HYPERLINK_IMPL, win16_hyperlink_impl_init))
G_DEFINE_TYPE(Win16Hyperlink, win16_hyperlink, ATK_TYPE_HYPERLINK)
G_DEFINE_TYPE(Win16Note, win16_note, ATK_TYPE_OBJECT)
G_DEFINE_TYPE(Win16Top, win16_top, GTK_TYPE_WIDGET_ACCESSIBLE)
G_DEFINE_TYPE(Win16Area, win16_area, GTK_TYPE_DRAWING_AREA)

namespace {

// The common way from an ATK object to the model. It describes the window afresh on each call and
// caches nothing, so two calls in one function are two separate snapshots. The result is empty
// when the object no longer has a live window.
std::optional<a11y::Node> nodeOf(gpointer obj) {
  const HWND h = ab::hwndOf(ATK_OBJECT(obj));
  if (!h) return std::nullopt;
  return services().a11y.describe(h);
}

// Keeps a string for the caller of a `const gchar*` getter until the next call.
const gchar* kept(gchar** slot, const std::string& value) {
  // This ends the life of the string handed out before from the same slot, which is why name,
  // description and key binding each have a slot. The first call finds null there, as GObject
  // zero-fills instances, and g_free ignores null.
  g_free(*slot);
  *slot = g_strdup(value.c_str());
  return *slot;
}

// Counts characters, not bytes, because ATK offsets are in characters: "né" takes three bytes in
// UTF-8 but counts as 2.
int charCount(const std::string& s) { return static_cast<int>(g_utf8_strlen(s.c_str(), -1)); }

// The range is in characters and is turned into byte pointers before copying. For "añb" and the
// range 1 to 2, the pointers lie two bytes apart and the copy is "ñ". The caller frees the result
// with g_free.
gchar* substring(const std::string& s, int start, int end) {
  const ab::CharRange r = ab::clientRange(start, end, charCount(s));
  const char* a = g_utf8_offset_to_pointer(s.c_str(), r.start);
  const char* b = g_utf8_offset_to_pointer(s.c_str(), r.end);
  return g_strndup(a, static_cast<gsize>(b - a));
}

// The position follows the order of childrenOf, the same order refChildOf uses, so an index given
// out here leads back to the same child. The result is -1 when the child is not in the list.
int indexIn(HWND parent, HWND child) {
  const std::vector<HWND> kids = services().a11y.childrenOf(parent);
  auto it = std::find(kids.begin(), kids.end(), child);
  return it == kids.end() ? -1 : static_cast<int>(it - kids.begin());
}

// The caller receives its own reference and must drop it, as ATK expects of ref_child. An index
// outside the list gives null, and so does a child for which objectFor has no object.
AtkObject* refChildOf(HWND parent, gint i) {
  const std::vector<HWND> kids = services().a11y.childrenOf(parent);
  const std::optional<int> at = ab::clientIndex(i, static_cast<int>(kids.size()));
  if (!at) return nullptr;
  AtkObject* child = ab::objectFor(kids[static_cast<std::size_t>(*at)]);
  return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

HWND topOf(HWND hwnd) { return services().inspect.topLevelOf(hwnd); }

// ---- AtkObject of nodes ----

const gchar* nodeName(AtkObject* obj) {
  auto n = nodeOf(obj);
  return kept(&reinterpret_cast<Win16Node*>(obj)->name, n ? n->name : "");
}

const gchar* nodeDescription(AtkObject* obj) {
  auto n = nodeOf(obj);
  return kept(&reinterpret_cast<Win16Node*>(obj)->description, n ? n->description : "");
}

AtkRole nodeRole(AtkObject* obj) {
  auto n = nodeOf(obj);
  return n ? ab::atkRoleOf(n->role) : ATK_ROLE_INVALID;
}

// A window's table comes after the windows under it.
gint nodeChildCount(AtkObject* obj) {
  const HWND h = ab::hwndOf(obj);
  return h ? static_cast<gint>(services().a11y.childrenOf(h).size()) + (services().a11y.tableOf(h) ? 1 : 0) : 0;
}

// The table takes the index just past the last child window: with three windows under this one, 0
// to 2 are the windows and 3 is the table. Without a table, index 3 goes on to refChildOf, which
// finds it out of range. Keep this in step with nodeChildCount.
AtkObject* nodeRefChild(AtkObject* obj, gint i) {
  const HWND h = ab::hwndOf(obj);
  if (h && i == static_cast<gint>(services().a11y.childrenOf(h).size()))
    if (AtkObject* table = ab::tableObjectFor(h)) return ATK_OBJECT(g_object_ref(table));
  return refChildOf(h, i);
}

// Only sibling windows are counted. A table of the parent comes after them, so it never shifts
// these numbers.
gint nodeIndex(AtkObject* obj) {
  const HWND h = ab::hwndOf(obj);
  return h ? indexIn(services().a11y.parentOf(h), h) : -1;
}

AtkStateSet* nodeStates(AtkObject* obj) {
  AtkStateSet* set = atk_state_set_new();
  // addStates also gets the empty result for a window that is gone, so a client still receives a
  // state set, which it owns.
  ab::addStates(set, nodeOf(obj));
  return set;
}

// Buttons, fields and painted windows inherit this finalizer, and linkFinalize reaches it by
// chaining up. The parent's finalizer runs last, after the strings held here are released.
void nodeFinalize(GObject* obj) {
  auto* node = reinterpret_cast<Win16Node*>(obj);
  g_free(node->name);
  g_free(node->description);
  g_free(node->keybinding);
  G_OBJECT_CLASS(win16_node_parent_class)->finalize(obj);
}

// ---- AtkComponent ----

// Where the client area of the node's top-level window lies, in the
// coordinates asked for: the screen, the toolkit's window, or the parent node.
void originOf(HWND h, AtkCoordType type, POINT* out) {
  // The origin stays at 0, 0 when there is no area widget or it has no GdkWindow yet, so screen
  // and window coordinates then come out relative to the client area.
  int ox = 0, oy = 0;
  GtkWidget* area = ab::areaOf(topOf(h));
  GdkWindow* window = area ? gtk_widget_get_window(area) : nullptr;
  if (window && type == ATK_XY_SCREEN) gdk_window_get_origin(window, &ox, &oy);
  if (window && type == ATK_XY_WINDOW)
    gtk_widget_translate_coordinates(area, gtk_widget_get_toplevel(area), 0, 0, &ox, &oy);
  // Node rectangles are relative to the top-level client area, so the parent's corner is
  // subtracted: with the parent at left 20 and the child at left 35, the origin is -20 and the
  // child's x becomes 15. If the parent is itself a dialog, alert or window, its client area is
  // already the origin and nothing is subtracted.
  if (type == ATK_XY_PARENT) {
    if (auto p = services().a11y.describe(services().a11y.parentOf(h));
        p && (p->role != a11y::Role::Dialog && p->role != a11y::Role::Alert && p->role != a11y::Role::Window)) {
      ox = -p->inTop.left;
      oy = -p->inTop.top;
    }
  }
  *out = POINT{static_cast<INT16>(ox), static_cast<INT16>(oy)};
}

void extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType type) {
  *x = *y = *width = *height = -1;
  const HWND h = ab::hwndOf(ATK_OBJECT(component));
  auto n = nodeOf(component);
  const std::optional<AtkCoordType> coords = ab::clientCoordType(type);
  // The outputs were set to -1 above, so that is what the caller sees when the window is gone or
  // the coordinate type is not accepted.
  if (!n || !coords) return;
  POINT o{};
  originOf(h, *coords, &o);
  const int ox = o.x, oy = o.y;
  *x = ox + n->inTop.left;
  *y = oy + n->inTop.top;
  *width = n->inTop.right - n->inTop.left;
  *height = n->inTop.bottom - n->inTop.top;
}

gboolean grabFocus(AtkComponent* component) {
  return services().a11y.grabFocus(ab::hwndOf(ATK_OBJECT(component))) ? TRUE : FALSE;
}

// ---- AtkAction ----

gint actionCount(AtkAction* action) {
  // A node has one action or none, depending on whether the model names one. For a painted window
  // the count can therefore change between calls.
  auto n = nodeOf(action);
  return n && !n->action.empty() ? 1 : 0;
}

bool isAction(AtkAction* action, gint i) { return ab::clientIndex(i, actionCount(action)).has_value(); }

gboolean doAction(AtkAction* action, gint i) {
  // The index is checked first, and the short circuit keeps an index out of range from triggering
  // anything in the window.
  return isAction(action, i) && services().a11y.doAction(ab::hwndOf(ATK_OBJECT(action))) ? TRUE : FALSE;
}

const gchar* actionName(AtkAction* action, gint i) { return isAction(action, i) ? "click" : nullptr; }

const gchar* actionKeybinding(AtkAction* action, gint i) {
  auto n = nodeOf(action);
  if (!isAction(action, i) || !n || n->keyBinding.empty()) return nullptr;
  // "<Alt>x" is how ATK writes a mnemonic.
  std::string key = n->keyBinding;
  // Only a leading "Alt+" is rewritten: "Alt+F" loses its first four characters and becomes
  // "<Alt>F". Any other binding is passed on as it stands.
  if (key.rfind("Alt+", 0) == 0) key = "<Alt>" + key.substr(4);
  return kept(&reinterpret_cast<Win16Node*>(action)->keybinding, key);
}

// ---- AtkText ----

std::string textOf(gpointer obj) {
  auto n = nodeOf(obj);
  return n ? n->text : std::string();
}

gchar* getText(AtkText* text, gint start, gint end) { return substring(textOf(text), start, end); }

gint characterCount(AtkText* text) { return charCount(textOf(text)); }

gint caretOffset(AtkText* text) {
  auto n = nodeOf(text);
  // A negative caret means the window has none. ATK gets 0 in that case, the same answer as for a
  // caret at the start.
  return n && n->caret >= 0 ? n->caret : 0;
}

gboolean setCaret(AtkText* text, gint offset) {
  const int at = ab::clientOffset(offset, characterCount(text));
  // Start and end are the same offset, so moving the caret also drops any selection.
  return services().a11y.setSelection(ab::hwndOf(ATK_OBJECT(text)), at, at) ? TRUE : FALSE;
}

gunichar characterAt(AtkText* text, gint offset) {
  const std::string s = textOf(text);
  const std::optional<int> at = ab::clientIndex(offset, charCount(s));
  // The offset just past the last character is a valid caret place but holds no character, so it
  // gives 0, as do other offsets outside the text.
  return at ? g_utf8_get_char(g_utf8_offset_to_pointer(s.c_str(), *at)) : 0;
}

// The piece of the text around `offset`: a character, a word, a line
// (with its line break), or everything for sentences and paragraphs; for a
// granularity ATK does not name, an empty text at offsets -1.
gchar* stringAt(AtkText* text, gint offset, AtkTextGranularity granularity, gint* startOut, gint* endOut) {
  // The value is kept as a plain int because a client can send a number the enum does not have. It
  // is tested against the range before the switch, whose default would otherwise answer it with
  // the whole text.
  const int kind = ab::clientEnum(granularity);
  if (kind < ATK_TEXT_GRANULARITY_CHAR || kind > ATK_TEXT_GRANULARITY_PARAGRAPH) {
    *startOut = *endOut = -1;
    return g_strdup("");
  }
  const std::string s = textOf(text);
  glong count = 0;
  // As UCS-4, the text can be indexed by character, so the scans below can step back and forth
  // without walking UTF-8. The offsets they yield are character offsets, which is what substring
  // takes.
  gunichar* chars = g_utf8_to_ucs4_fast(s.c_str(), -1, &count);
  const int n = static_cast<int>(count);
  // The start may equal n, the place after the last character. The loops therefore test the bound
  // before they read chars at that position.
  int start = ab::clientOffset(offset, n), end = start;
  switch (kind) {
    case ATK_TEXT_GRANULARITY_CHAR:
      end = std::min(n, start + 1);
      break;
    // A word runs from its first character through the blanks after it. In "one two", offset 1
    // moves back to 0, the end stops at 3 and then takes in the space, giving 0 to 4. A line break
    // is left out of the trailing blanks, so a word does not reach into the next line.
    case ATK_TEXT_GRANULARITY_WORD: {
      while (start < n && g_unichar_isspace(chars[start])) ++start;
      while (start > 0 && !g_unichar_isspace(chars[start - 1])) --start;
      end = start;
      while (end < n && !g_unichar_isspace(chars[end])) ++end;
      while (end < n && g_unichar_isspace(chars[end]) && chars[end] != '\n') ++end;
      break;
    }
    // The line break belongs to the line it ends. In "ab\ncd", offsets 0 to 2 give 0 to 3, break
    // included, while offset 3 finds the break just before it and gives 3 to 5. The last line has
    // no break to add, hence the test before the final step.
    case ATK_TEXT_GRANULARITY_LINE:
      while (start > 0 && chars[start - 1] != '\n') --start;
      end = ab::clientOffset(offset, n);
      while (end < n && chars[end] != '\n') ++end;
      if (end < n) ++end;
      break;
    default:
      start = 0;
      end = n;
      break;
  }
  g_free(chars);
  *startOut = start;
  *endOut = end;
  return substring(s, start, end);
}

// By a boundary: as the granularity it bounds; the whole text for sentences.
gchar* textAt(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
  // Sentence boundaries keep this starting value, and stringAt answers a paragraph with the whole
  // text.
  AtkTextGranularity g = ATK_TEXT_GRANULARITY_PARAGRAPH;
  switch (ab::clientEnum(boundary)) {
    case ATK_TEXT_BOUNDARY_CHAR:
      g = ATK_TEXT_GRANULARITY_CHAR;
      break;
    // Word start and word end give the same piece here, and so do line start and line end: both
    // are served by the scans in stringAt.
    case ATK_TEXT_BOUNDARY_WORD_START:
    case ATK_TEXT_BOUNDARY_WORD_END:
      g = ATK_TEXT_GRANULARITY_WORD;
      break;
    case ATK_TEXT_BOUNDARY_LINE_START:
    case ATK_TEXT_BOUNDARY_LINE_END:
      g = ATK_TEXT_GRANULARITY_LINE;
      break;
    case ATK_TEXT_BOUNDARY_SENTENCE_START:
    case ATK_TEXT_BOUNDARY_SENTENCE_END:
      break;
    default:
      *start = *end = -1;
      return g_strdup("");
  }
  return stringAt(text, offset, g, start, end);
}

gint selectionCount(AtkText* text) {
  auto n = nodeOf(text);
  // A selection whose start equals its end is only a caret and does not count. A negative start
  // means there is none.
  return n && n->selStart >= 0 && n->selEnd > n->selStart ? 1 : 0;
}

gchar* getSelection(AtkText* text, gint i, gint* start, gint* end) {
  auto n = nodeOf(text);
  *start = *end = 0;
  // The selection is tested again on n, because selectionCount took its own snapshot of the window
  // and the offsets below come from this one.
  if (!ab::clientIndex(i, selectionCount(text)) || !n || n->selEnd <= n->selStart) return nullptr;
  *start = n->selStart;
  *end = n->selEnd;
  return substring(n->text, n->selStart, n->selEnd);
}

// A field has one selection, numbered 0; it may run backwards (end before start).
gboolean setSelection(AtkText* text, gint i, gint start, gint end) {
  if (!ab::clientIndex(i, 1)) return FALSE;
  const int count = characterCount(text);
  // A negative end stands for the end of the text: with five characters, start 2 and end -1 select
  // 2 to 5. The two ends are not sorted, so a backwards selection reaches the model as it was
  // asked for.
  const int from = ab::clientOffset(start, count), to = end < 0 ? count : ab::clientOffset(end, count);
  return services().a11y.setSelection(ab::hwndOf(ATK_OBJECT(text)), from, to) ? TRUE : FALSE;
}

// There is only selection 0, so adding one sets that selection instead of creating a second.
gboolean addSelection(AtkText* text, gint start, gint end) { return setSelection(text, 0, start, end); }

gboolean removeSelection(AtkText* text, gint i) {
  auto n = nodeOf(text);
  // Removing a selection deletes no text; it collapses the selection to the caret. The index is
  // checked against 1, not against selectionCount, so the call is also accepted when nothing is
  // selected.
  return ab::clientIndex(i, 1) && n && services().a11y.setSelection(n->hwnd, n->caret, n->caret) ? TRUE : FALSE;
}

// Where characters start..end-1 are drawn, in the coordinates asked for (at
// least the one at `start`); false when `start` is no character's offset.
bool cellOf(AtkText* text, gint start, gint end, const AtkCoordType& type, RECT* out) {
  const std::optional<AtkCoordType> coords = ab::clientCoordType(type);
  if (!coords) return false;
  const HWND h = ab::hwndOf(ATK_OBJECT(text));
  const std::vector<RECT> cells = services().a11y.characterCells(h);
  const int n = static_cast<int>(cells.size());
  const std::optional<int> first = ab::clientIndex(start, n);
  if (!first) return false;
  // The range covers at least the first character. characterExtents passes the same offset twice:
  // for 3 and 3 the end becomes 4, the loop does not run, and the result is that one cell.
  const int last = std::max(ab::clientRange(start, end, n).end, *first + 1);
  RECT r = cells[static_cast<std::size_t>(*first)];
  // The result is the one rectangle that encloses the cells, so a range that spans two lines gives
  // a box over both.
  for (int i = *first + 1; i < last; ++i) {
    const RECT& c = cells[static_cast<std::size_t>(i)];
    // A cell without width shows nothing, and its position would only stretch the rectangle.
    if (c.left == c.right) continue;
    r.left = std::min(r.left, c.left);
    r.top = std::min(r.top, c.top);
    r.right = std::max(r.right, c.right);
    r.bottom = std::max(r.bottom, c.bottom);
  }
  POINT o{};
  // The cells are measured from the top-level client area, like the node rectangles, so the same
  // origin moves them into the coordinates asked for.
  originOf(h, *coords, &o);
  *out = RECT{static_cast<INT16>(r.left + o.x), static_cast<INT16>(r.top + o.y), static_cast<INT16>(r.right + o.x),
              static_cast<INT16>(r.bottom + o.y)};
  return true;
}

void characterExtents(AtkText* text, gint offset, gint* x, gint* y, gint* width, gint* height, AtkCoordType type) {
  RECT r{};
  if (!cellOf(text, offset, offset, type, &r)) {
    *x = *y = *width = *height = 0;
    return;
  }
  *x = r.left;
  *y = r.top;
  *width = r.right - r.left;
  *height = r.bottom - r.top;
}

void rangeExtents(AtkText* text, gint start, gint end, AtkCoordType type, AtkTextRectangle* rect) {
  RECT r{};
  if (!cellOf(text, start, end, type, &r)) {
    *rect = AtkTextRectangle{0, 0, 0, 0};
    return;
  }
  *rect = AtkTextRectangle{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

gint offsetAtPoint(AtkText* text, gint x, gint y, AtkCoordType type) {
  const std::optional<AtkCoordType> coords = ab::clientCoordType(type);
  if (!coords) return -1;
  const HWND h = ab::hwndOf(ATK_OBJECT(text));
  POINT o{};
  originOf(h, *coords, &o);
  const std::vector<RECT> cells = services().a11y.characterCells(h);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const RECT& c = cells[i];
    // Left and top edges are inside, right and bottom edges outside. With one cell from 10 to 18
    // and the next from 18 to 26, x = 18 belongs to the second only, and a cell without width
    // never matches.
    if (x >= c.left + o.x && x < c.right + o.x && y >= c.top + o.y && y < c.bottom + o.y) return static_cast<gint>(i);
  }
  return -1;
}

// One run over the whole text, in the default look.
AtkAttributeSet* defaultAttributes(AtkText*) {
  AtkAttributeSet* set = nullptr;
  // ATK's release function frees the name, the value and the record of each entry, so all three
  // are allocated separately with GLib. Prepending leaves the list in the reverse of the order of
  // the calls below, which does not matter to a set.
  const auto add = [&set](AtkTextAttribute attr, const char* value) {
    auto* a = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
    a->name = g_strdup(atk_text_attribute_get_name(attr));
    a->value = g_strdup(value);
    set = g_slist_prepend(set, a);
  };
  add(ATK_TEXT_ATTR_INVISIBLE, "false");
  add(ATK_TEXT_ATTR_EDITABLE, "false");
  add(ATK_TEXT_ATTR_UNDERLINE, "none");
  add(ATK_TEXT_ATTR_STRIKETHROUGH, "false");
  return set;
}

AtkAttributeSet* runAttributes(AtkText* text, gint offset, gint* start, gint* end) {
  const gint n = charCount(textOf(text));
  *start = 0;
  *end = n;
  // An offset equal to the length is accepted, since the caret can stand there: with five
  // characters, 5 gives the run 0 to 5, while 6 and -1 give null and an empty run.
  if (offset < 0 || offset > n) {
    *start = *end = 0;
    return nullptr;
  }
  return defaultAttributes(text);
}

// ---- AtkEditableText ----

void setTextContents(AtkEditableText* text, const gchar* string) {
  services().a11y.setTextContents(ab::hwndOf(ATK_OBJECT(text)), ab::clientText(string, -1));
}

void insertText(AtkEditableText* text, const gchar* string, gint length, gint* position) {
  if (!string || !position) return;
  const std::string in = ab::clientText(string, length);
  const int at = ab::clientOffset(*position, charCount(textOf(text)));
  // The position is both input and output. It moves on only if the model took the text, and by
  // characters, not bytes: inserting "né" at 2 is an advance of 2, though the text has three
  // bytes.
  if (services().a11y.insertText(ab::hwndOf(ATK_OBJECT(text)), at, in)) *position = ab::advancedBy(at, charCount(in));
}

void deleteText(AtkEditableText* text, gint start, gint end) {
  const ab::CharRange r = ab::clientRange(start, end, charCount(textOf(text)));
  services().a11y.deleteText(ab::hwndOf(ATK_OBJECT(text)), r.start, r.end);
}

// ---- the top-level window's object ----

// A dialog's or message box's caption and role are the toolkit window's
// (the bridge gives them to it); its client area is a plain panel, so that
// a screen reader says the caption once.
bool frameSpeaks(const std::optional<a11y::Node>& n) {
  return n && (n->role == a11y::Role::Dialog || n->role == a11y::Role::Alert);
}

const gchar* topName(AtkObject* obj) {
  auto n = nodeOf(obj);
  // The name is empty both when the frame speaks for the window and when the window is gone. Name,
  // description and role all go through frameSpeaks, so that they agree on who does the speaking.
  return kept(&reinterpret_cast<Win16Top*>(obj)->name, n && !frameSpeaks(n) ? n->name : "");
}

const gchar* topDescription(AtkObject* obj) {
  auto n = nodeOf(obj);
  return kept(&reinterpret_cast<Win16Top*>(obj)->description, n && !frameSpeaks(n) ? n->description : "");
}

AtkRole topRole(AtkObject* obj) {
  auto n = nodeOf(obj);
  // A window that is gone also reads as a panel here, not as an invalid role as in nodeRole.
  return n && !frameSpeaks(n) ? ab::atkRoleOf(n->role) : ATK_ROLE_PANEL;
}

gint topChildCount(AtkObject* obj) {
  const HWND h = ab::hwndOf(obj);
  if (!h) return 0;
  // Counting children and fetching one both call this first, so it does not matter which a client
  // does first. It runs on each such call and has to put up with being repeated.
  ab::switchOn();
  return static_cast<gint>(services().a11y.childrenOf(h).size());
}

AtkObject* topRefChild(AtkObject* obj, gint i) {
  const HWND h = ab::hwndOf(obj);
  if (!h) return nullptr;
  ab::switchOn();
  return refChildOf(h, i);
}

AtkStateSet* topStates(AtkObject* obj) {
  // The set starts from what GTK reports for the drawing area widget, and the window's own states
  // are added to it. The caller owns the set.
  AtkStateSet* set = ATK_OBJECT_CLASS(win16_top_parent_class)->ref_state_set(obj);
  auto n = nodeOf(obj);
  if (!n) return set;
  if (n->states & a11y::kActive) atk_state_set_add_state(set, ATK_STATE_ACTIVE);
  if (n->states & a11y::kModal) atk_state_set_add_state(set, ATK_STATE_MODAL);
  // The keyboard is with a control of the window, not with the area itself.
  if (services().inspect.focus() && services().inspect.focus() != n->hwnd)
    atk_state_set_remove_state(set, ATK_STATE_FOCUSED);
  return set;
}

void topFinalize(GObject* obj) {
  auto* top = reinterpret_cast<Win16Top*>(obj);
  g_free(top->name);
  g_free(top->description);
  G_OBJECT_CLASS(win16_top_parent_class)->finalize(obj);
}

}  // namespace

// Nothing to set up: GObject zero-fills the instance, so the strings start as null, and makeNode
// fills in the handle right after creation.
static void win16_node_init(Win16Node*) {}
static void win16_node_class_init(Win16NodeClass* klass) {
  AtkObjectClass* a = ATK_OBJECT_CLASS(klass);
  // Derived classes start as a copy of this table, so buttons, fields, painted windows and links
  // answer through the same functions without setting them again.
  a->get_name = nodeName;
  a->get_description = nodeDescription;
  a->get_role = nodeRole;
  a->get_n_children = nodeChildCount;
  a->ref_child = nodeRefChild;
  a->get_index_in_parent = nodeIndex;
  a->ref_state_set = nodeStates;
  G_OBJECT_CLASS(klass)->finalize = nodeFinalize;
}
static void win16_button_init(Win16Button*) {}
static void win16_button_class_init(Win16ButtonClass*) {}
static void win16_field_init(Win16Field*) {}
static void win16_field_class_init(Win16FieldClass*) {}
static void win16_painted_init(Win16Painted*) {}
static void win16_painted_class_init(Win16PaintedClass*) {}

static void win16_component_init(AtkComponentIface* iface) {
  iface->get_extents = extents;
  iface->grab_focus = grabFocus;
}
static void win16_action_init(AtkActionIface* iface) {
  iface->get_n_actions = actionCount;
  iface->do_action = doAction;
  iface->get_name = actionName;
  iface->get_localized_name = actionName;
  iface->get_keybinding = actionKeybinding;
}
// Fields and painted windows share this table, setters included. Whether a caret or selection
// change takes effect is up to the model, whose result the setters pass on.
static void win16_text_init(AtkTextIface* iface) {
  iface->get_text = getText;
  iface->get_character_count = characterCount;
  iface->get_caret_offset = caretOffset;
  iface->set_caret_offset = setCaret;
  iface->get_character_at_offset = characterAt;
  iface->get_string_at_offset = stringAt;
  iface->get_text_at_offset = textAt;
  iface->get_n_selections = selectionCount;
  iface->get_selection = getSelection;
  iface->set_selection = setSelection;
  iface->add_selection = addSelection;
  iface->remove_selection = removeSelection;
  iface->get_character_extents = characterExtents;
  iface->get_range_extents = rangeExtents;
  iface->get_offset_at_point = offsetAtPoint;
  iface->get_run_attributes = runAttributes;
  iface->get_default_attributes = defaultAttributes;
}
static void win16_editable_init(AtkEditableTextIface* iface) {
  iface->set_text_contents = setTextContents;
  iface->insert_text = insertText;
  iface->delete_text = deleteText;
}

namespace {
// A notification has no window behind it to ask, so its states are fixed.
AtkStateSet* noteStates(AtkObject*) {
  AtkStateSet* set = atk_state_set_new();
  atk_state_set_add_state(set, ATK_STATE_VISIBLE);
  atk_state_set_add_state(set, ATK_STATE_SHOWING);
  atk_state_set_add_state(set, ATK_STATE_ENABLED);
  return set;
}
}  // namespace

namespace {

// The node while it is a link: a painted window becomes one by its first paint.
std::optional<a11y::Node> linkNodeOf(AtkHyperlink* hyperlink) {
  AtkObject* link = reinterpret_cast<Win16Hyperlink*>(hyperlink)->link;
  auto n = link ? nodeOf(link) : std::nullopt;
  // The role is tested on each call because the object exists before, and may outlast, the time
  // its window is a link. Outside that time the hyperlink reports itself invalid, with no anchors
  // and no address.
  return n && n->role == a11y::Role::Link ? n : std::nullopt;
}

gchar* hyperlinkUri(AtkHyperlink* hyperlink, gint i) {
  auto n = linkNodeOf(hyperlink);
  if (i != 0 || !n) return nullptr;
  // A link without a target gives its own text as the address. The caller frees the copy.
  return g_strdup(n->target.empty() ? n->text.c_str() : n->target.c_str());
}

AtkObject* hyperlinkObject(AtkHyperlink* hyperlink, gint i) {
  AtkObject* link = reinterpret_cast<Win16Hyperlink*>(hyperlink)->link;
  return i == 0 && link ? ATK_OBJECT(g_object_ref(link)) : nullptr;
}

gint hyperlinkStart(AtkHyperlink*) { return 0; }

gint hyperlinkEnd(AtkHyperlink* hyperlink) {
  auto n = linkNodeOf(hyperlink);
  return n ? charCount(n->text) : 0;
}

gboolean hyperlinkValid(AtkHyperlink* hyperlink) { return linkNodeOf(hyperlink) ? TRUE : FALSE; }

gint hyperlinkAnchors(AtkHyperlink* hyperlink) { return linkNodeOf(hyperlink) ? 1 : 0; }

AtkHyperlink* linkHyperlink(AtkHyperlinkImpl* impl) {
  auto* link = reinterpret_cast<Win16Link*>(impl);
  // The hyperlink is kept for the life of the node, so repeated calls return the same object. The
  // node holds one reference, and each caller gets another of its own.
  if (!link->hyperlink) {
    link->hyperlink = ATK_HYPERLINK(g_object_new(win16_hyperlink_get_type(), nullptr));
    reinterpret_cast<Win16Hyperlink*>(link->hyperlink)->link = ATK_OBJECT(impl);
  }
  return ATK_HYPERLINK(g_object_ref(link->hyperlink));
}

void linkFinalize(GObject* obj) {
  auto* link = reinterpret_cast<Win16Link*>(obj);
  if (link->hyperlink) {
    // This must come before the unref. If a client still holds the hyperlink, it lives on, and the
    // null pointer makes linkNodeOf answer empty instead of reading a freed node.
    reinterpret_cast<Win16Hyperlink*>(link->hyperlink)->link = nullptr;
    g_object_unref(link->hyperlink);
  }
  // The painted type sets no finalizer, so this call ends up in nodeFinalize, which frees the
  // strings.
  G_OBJECT_CLASS(win16_link_parent_class)->finalize(obj);
}

}  // namespace

static void win16_link_init(Win16Link* link) { link->hyperlink = nullptr; }
static void win16_link_class_init(Win16LinkClass* klass) { G_OBJECT_CLASS(klass)->finalize = linkFinalize; }
static void win16_hyperlink_impl_init(AtkHyperlinkImplIface* iface) { iface->get_hyperlink = linkHyperlink; }
static void win16_hyperlink_init(Win16Hyperlink* h) { h->link = nullptr; }
static void win16_hyperlink_class_init(Win16HyperlinkClass* klass) {
  AtkHyperlinkClass* h = ATK_HYPERLINK_CLASS(klass);
  h->get_uri = hyperlinkUri;
  h->get_object = hyperlinkObject;
  h->get_start_index = hyperlinkStart;
  h->get_end_index = hyperlinkEnd;
  h->is_valid = hyperlinkValid;
  h->get_n_anchors = hyperlinkAnchors;
}

static void win16_note_init(Win16Note*) {}
// Name, role and parent are left to AtkObject's own storage, which makeNotification fills through
// the ATK setters.
static void win16_note_class_init(Win16NoteClass* klass) { ATK_OBJECT_CLASS(klass)->ref_state_set = noteStates; }

static void win16_top_init(Win16Top*) {}
static void win16_top_class_init(Win16TopClass* klass) {
  AtkObjectClass* a = ATK_OBJECT_CLASS(klass);
  a->get_name = topName;
  a->get_description = topDescription;
  a->get_role = topRole;
  a->get_n_children = topChildCount;
  a->ref_child = topRefChild;
  a->ref_state_set = topStates;
  G_OBJECT_CLASS(klass)->finalize = topFinalize;
}

static void win16_area_init(Win16Area*) {}
static void win16_area_class_init(Win16AreaClass* klass) {
  // GTK creates the accessible itself when one is first asked for and ties it to the widget, which
  // is how hwndOf later gets from a Win16Top object to its window.
  gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), win16_top_get_type());
}

namespace win16::gtk::atkbridge {

GType areaType() { return win16_area_get_type(); }

// The kind decides the type, and with it the interfaces, for as long as the object lives. The
// caller owns the new reference.
AtkObject* makeNode(HWND hwnd, Kind kind) {
  GType type = win16_node_get_type();
  switch (kind) {
    case Kind::Button:
      type = win16_button_get_type();
      break;
    case Kind::Field:
      type = win16_field_get_type();
      break;
    case Kind::Painted:
      // What a painted window is follows its paints, and its object stays:
      // each can be a link.
      type = win16_link_get_type();
      break;
    case Kind::Plain:
      break;
  }
  auto* node = static_cast<Win16Node*>(g_object_new(type, nullptr));
  node->hwnd = hwnd.h;
  AtkObject* obj = ATK_OBJECT(node);
  atk_object_initialize(obj, nullptr);
  return obj;
}

// The note refers to its parent but is not entered among the parent's children: nodeChildCount and
// topChildCount count windows and tables only. The caller owns the new reference.
AtkObject* makeNotification(AtkObject* parent, const std::string& text) {
  AtkObject* obj = ATK_OBJECT(g_object_new(win16_note_get_type(), nullptr));
  atk_object_initialize(obj, nullptr);
  atk_object_set_role(obj, ATK_ROLE_NOTIFICATION);
  atk_object_set_name(obj, text.c_str());
  atk_object_set_parent(obj, parent);
  return obj;
}

// Turns both sorts of object into a live window handle, or an empty one. Other ATK objects, such
// as notifications, have no window and give the empty handle.
HWND hwndOf(AtkObject* obj) {
  if (!obj) return HWND();
  // The type check accepts derived types too, so this branch covers buttons, fields, painted
  // windows and links.
  if (G_TYPE_CHECK_INSTANCE_TYPE(obj, win16_node_get_type())) {
    const WORD h = reinterpret_cast<Win16Node*>(obj)->hwnd;
    return services().inspect.isWindow(HWND(h)) ? HWND(h) : HWND();
  }
  if (G_TYPE_CHECK_INSTANCE_TYPE(obj, win16_top_get_type())) {
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(obj));
    // The accessible can outlast its widget, and GTK then returns null here.
    if (!widget) return HWND();
    // The handle travels as an integer packed into the widget's data pointer. A widget that has no
    // such entry yields 0.
    const auto h = static_cast<WORD>(GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(widget), "win16-hwnd")));
    return services().inspect.isWindow(HWND(h)) ? HWND(h) : HWND();
  }
  return HWND();
}

}  // namespace win16::gtk::atkbridge
