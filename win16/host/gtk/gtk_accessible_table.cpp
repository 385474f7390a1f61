// The tables of the ATK bridge: the table a window carries (a chart's days,
// say) as an AtkTable under the window's node, its column headers and its
// cells (AtkTableCell), each answering from the model at the time of the
// call; and the keyboard's reading of it. A keyboard user opens a table
// from the menu of the window's links; while it is open the arrow keys move
// from cell to cell (a screen reader follows the focused cell and says the
// row, or the column's header and the cell), Home and End go to the row's
// ends, Ctrl+Home and Ctrl+End to the first and last rows, and Escape
// closes it, the focus heard back where it was. Nothing the program shows
// or where its keyboard focus is changes.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/gtk/gtk_accessible_args.h"
#include "host/gtk/gtk_accessible_parts.h"
#include "host/gtk/gtk_parts.h"

namespace ab = win16::gtk::atkbridge;
namespace a11y = win16::a11y;
using win16::gtk::services;

// ---- the types --------------------------------------------------------------------

struct Win16Table {
  AtkObject parent;
  WORD hwnd;
  gchar* name;  // the last name and column description given out, owned
  gchar* column;
};
struct Win16TableClass {
  AtkObjectClass parent_class;
};
// A column header (index below the column count) or a cell of the table.
struct Win16TablePart {
  AtkObject parent;
  WORD hwnd;
  gint index;   // in the table: the headers first, then the cells row by row
  gchar* name;  // the last name given out, owned
};
struct Win16TablePartClass {
  AtkObjectClass parent_class;
};
struct Win16TableCell {
  Win16TablePart parent;
};
struct Win16TableCellClass {
  Win16TablePartClass parent_class;
};

static void win16_table_iface_init(AtkTableIface* iface);
static void win16_table_component_init(AtkComponentIface* iface);
static void win16_table_cell_iface_init(AtkTableCellIface* iface);

G_DEFINE_TYPE_WITH_CODE(Win16Table, win16_table, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TABLE, win16_table_iface_init)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, win16_table_component_init))
G_DEFINE_TYPE_WITH_CODE(Win16TablePart, win16_table_part, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, win16_table_component_init))
G_DEFINE_TYPE_WITH_CODE(Win16TableCell, win16_table_cell, win16_table_part_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TABLE_CELL, win16_table_cell_iface_init))

namespace {

// The objects of one window's table, and the keyboard's reading.
struct Objects {
  AtkObject* table = nullptr;       // one reference
  std::map<int, AtkObject*> parts;  // by index in the table, one reference each
};
struct Reading {
  HWND top;
  HWND window;
  HWND focus;  // the layer's focus when the table opened: heard again when it closes
  a11y::TableCell at;
};
struct Tables {
  std::map<WORD, Objects> objects;
  std::optional<Reading> reading;
  std::set<guint16> takenKeys;  // pressed while the table read them: their release is the table's too
};

Tables& tables() {
  // Never destroyed: the host that uses it ends after the other statics.
  static Tables* const t = new Tables();
  return *t;
}

HWND hwndOfObject(gpointer obj) {
  WORD h = 0;
  if (G_TYPE_CHECK_INSTANCE_TYPE(obj, win16_table_get_type())) h = reinterpret_cast<Win16Table*>(obj)->hwnd;
  if (G_TYPE_CHECK_INSTANCE_TYPE(obj, win16_table_part_get_type())) h = reinterpret_cast<Win16TablePart*>(obj)->hwnd;
  return services().inspect.isWindow(HWND(h)) ? HWND(h) : HWND();
}

// The table as the model has it now, while this object is still its part.
std::optional<a11y::Table> tableOfObject(gpointer obj) {
  const HWND h = hwndOfObject(obj);
  if (!h) return std::nullopt;
  auto it = tables().objects.find(h.h);
  if (it == tables().objects.end()) return std::nullopt;
  return services().a11y.tableOf(h);
}

int columnsOf(const a11y::Table& t) { return static_cast<int>(t.headers.size()); }
int rowsOf(const a11y::Table& t) { return static_cast<int>(t.rows.size()); }
int partCount(const a11y::Table& t) { return columnsOf(t) * (1 + rowsOf(t)); }

// Where a part stands: a header (row -1) or a cell.
struct Place {
  int row = -1;
  int column = -1;
};
std::optional<Place> placeOf(const a11y::Table& t, int index) {
  if (index < 0 || index >= partCount(t)) return std::nullopt;
  const int columns = columnsOf(t);
  return Place{index / columns - 1, index % columns};
}

const gchar* kept(gchar** slot, const std::string& value) {
  g_free(*slot);
  *slot = g_strdup(value.c_str());
  return *slot;
}

// A header or cell object, made on first use; not referenced.
AtkObject* partAt(HWND h, int index) {
  auto it = tables().objects.find(h.h);
  const std::optional<a11y::Table> t = services().a11y.tableOf(h);
  if (it == tables().objects.end() || !t || !placeOf(*t, index)) return nullptr;
  AtkObject*& part = it->second.parts[index];
  if (!part) {
    const GType type = index < columnsOf(*t) ? win16_table_part_get_type() : win16_table_cell_get_type();
    auto* p = static_cast<Win16TablePart*>(g_object_new(type, nullptr));
    p->hwnd = h.h;
    p->index = index;
    part = ATK_OBJECT(p);
    atk_object_initialize(part, nullptr);
  }
  return part;
}

AtkObject* cellAt(HWND h, const a11y::Table& t, int row, int column) {
  return partAt(h, (row + 1) * columnsOf(t) + column);
}

bool readingIn(HWND window) { return tables().reading && tables().reading->window == window; }

// The rectangle of a part or of the whole table, in the top-level window's
// client coordinates.
RECT rectOf(const a11y::Table& t, const std::optional<Place>& place) {
  const std::optional<a11y::Node> n = services().a11y.describe(t.hwnd);
  if (!n) return RECT{};
  if (!place) return n->inTop;
  if (place->row >= 0) return services().a11y.cellRect(t, place->row, place->column);
  // A header: the column's band across the whole table.
  const RECT first = services().a11y.cellRect(t, 0, place->column),
             last = services().a11y.cellRect(t, rowsOf(t) - 1, place->column);
  return RECT{first.left, first.top, last.right, first.bottom};
}

// Where the client area of the window's top-level window lies in the
// coordinates asked for: the screen, the toolkit's window, or the parent
// (the table and its parts all lie within the window's node).
POINT originOf(HWND h, AtkCoordType type) {
  int ox = 0, oy = 0;
  GtkWidget* area = ab::areaOf(services().inspect.topLevelOf(h));
  GdkWindow* window = area ? gtk_widget_get_window(area) : nullptr;
  if (window && type == ATK_XY_SCREEN) gdk_window_get_origin(window, &ox, &oy);
  if (window && type == ATK_XY_WINDOW)
    gtk_widget_translate_coordinates(area, gtk_widget_get_toplevel(area), 0, 0, &ox, &oy);
  if (type == ATK_XY_PARENT) {
    if (const std::optional<a11y::Node> n = services().a11y.describe(h)) {
      ox = -n->inTop.left;
      oy = -n->inTop.top;
    }
  }
  return POINT{static_cast<INT16>(ox), static_cast<INT16>(oy)};
}

void extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType type) {
  *x = *y = *width = *height = -1;
  const std::optional<a11y::Table> t = tableOfObject(component);
  const std::optional<AtkCoordType> coords = ab::clientCoordType(type);
  if (!t || !coords) return;
  std::optional<Place> place;
  if (G_TYPE_CHECK_INSTANCE_TYPE(component, win16_table_part_get_type())) {
    place = placeOf(*t, reinterpret_cast<Win16TablePart*>(component)->index);
    if (!place) return;
  }
  const RECT r = rectOf(*t, place);
  const POINT o = originOf(t->hwnd, *coords);
  *x = o.x + r.left;
  *y = o.y + r.top;
  *width = r.right - r.left;
  *height = r.bottom - r.top;
}

// ---- the table ----

const gchar* tableName(AtkObject* obj) {
  const std::optional<a11y::Table> t = tableOfObject(obj);
  return kept(&reinterpret_cast<Win16Table*>(obj)->name, t ? t->name : "");
}

AtkRole tableRole(AtkObject*) { return ATK_ROLE_TABLE; }

AtkObject* tableParent(AtkObject* obj) { return ab::madeObjectFor(hwndOfObject(obj)); }

gint tableIndex(AtkObject* obj) {
  const HWND h = hwndOfObject(obj);
  // After the windows under the node.
  return h && services().a11y.tableOf(h) ? static_cast<gint>(services().a11y.childrenOf(h).size()) : -1;
}

gint tableChildCount(AtkObject* obj) {
  const std::optional<a11y::Table> t = tableOfObject(obj);
  return t ? partCount(*t) : 0;
}

AtkObject* tableRefChild(AtkObject* obj, gint i) {
  const std::optional<a11y::Table> t = tableOfObject(obj);
  if (!t || !ab::clientIndex(i, partCount(*t))) return nullptr;
  AtkObject* part = partAt(t->hwnd, i);
  return part ? ATK_OBJECT(g_object_ref(part)) : nullptr;
}

AtkStateSet* tableStates(AtkObject* obj) {
  AtkStateSet* set = atk_state_set_new();
  const std::optional<a11y::Table> t = tableOfObject(obj);
  if (!t) {
    atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    return set;
  }
  for (AtkStateType s :
       {ATK_STATE_VISIBLE, ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_FOCUSABLE, ATK_STATE_MANAGES_DESCENDANTS})
    atk_state_set_add_state(set, s);
  // Shown to a screen reader while the keyboard reads it.
  if (readingIn(t->hwnd)) {
    atk_state_set_add_state(set, ATK_STATE_SHOWING);
    atk_state_set_add_state(set, ATK_STATE_FOCUSED);
  }
  return set;
}

AtkObject* tableRefAt(AtkTable* table, gint row, gint column) {
  const std::optional<a11y::Table> t = tableOfObject(table);
  if (!t || !ab::clientIndex(row, rowsOf(*t)) || !ab::clientIndex(column, columnsOf(*t))) return nullptr;
  AtkObject* cell = cellAt(t->hwnd, *t, row, column);
  return cell ? ATK_OBJECT(g_object_ref(cell)) : nullptr;
}

gint tableIndexAt(AtkTable* table, gint row, gint column) {
  const std::optional<a11y::Table> t = tableOfObject(table);
  if (!t || !ab::clientIndex(row, rowsOf(*t)) || !ab::clientIndex(column, columnsOf(*t))) return -1;
  return (row + 1) * columnsOf(*t) + column;
}

gint tableColumnAtIndex(AtkTable* table, gint index) {
  const std::optional<a11y::Table> t = tableOfObject(table);
  const std::optional<Place> place = t ? placeOf(*t, index) : std::nullopt;
  return place ? place->column : -1;
}

gint tableRowAtIndex(AtkTable* table, gint index) {
  const std::optional<a11y::Table> t = tableOfObject(table);
  const std::optional<Place> place = t ? placeOf(*t, index) : std::nullopt;
  return place ? place->row : -1;
}

gint tableColumns(AtkTable* table) {
  const std::optional<a11y::Table> t = tableOfObject(table);
  return t ? columnsOf(*t) : 0;
}

gint tableRows(AtkTable* table) {
  const std::optional<a11y::Table> t = tableOfObject(table);
  return t ? rowsOf(*t) : 0;
}

gint tableExtent(AtkTable*, gint, gint) { return 1; }

const gchar* tableColumnDescription(AtkTable* table, gint column) {
  const std::optional<a11y::Table> t = tableOfObject(table);
  const std::optional<int> c = t ? ab::clientIndex(column, columnsOf(*t)) : std::nullopt;
  if (!c) return nullptr;
  return kept(&reinterpret_cast<Win16Table*>(table)->column, t->headers[static_cast<std::size_t>(*c)]);
}

// Not referenced, as ATK has it.
AtkObject* tableColumnHeader(AtkTable* table, gint column) {
  const std::optional<a11y::Table> t = tableOfObject(table);
  if (!t || !ab::clientIndex(column, columnsOf(*t))) return nullptr;
  return partAt(t->hwnd, column);
}

void tableFinalize(GObject* obj) {
  auto* table = reinterpret_cast<Win16Table*>(obj);
  g_free(table->name);
  g_free(table->column);
  G_OBJECT_CLASS(win16_table_parent_class)->finalize(obj);
}

// ---- headers and cells ----

std::optional<Place> partPlace(gpointer obj, std::optional<a11y::Table>* table = nullptr) {
  std::optional<a11y::Table> t = tableOfObject(obj);
  std::optional<Place> place = t ? placeOf(*t, reinterpret_cast<Win16TablePart*>(obj)->index) : std::nullopt;
  if (table) *table = std::move(t);
  return place;
}

const gchar* partName(AtkObject* obj) {
  std::optional<a11y::Table> t;
  const std::optional<Place> place = partPlace(obj, &t);
  std::string name;
  if (place && place->row < 0) name = t->headers[static_cast<std::size_t>(place->column)];
  if (place && place->row >= 0)
    name = t->rows[static_cast<std::size_t>(place->row)][static_cast<std::size_t>(place->column)];
  return kept(&reinterpret_cast<Win16TablePart*>(obj)->name, name);
}

AtkRole partRole(AtkObject* obj) {
  return G_TYPE_CHECK_INSTANCE_TYPE(obj, win16_table_cell_get_type()) ? ATK_ROLE_TABLE_CELL
                                                                      : ATK_ROLE_TABLE_COLUMN_HEADER;
}

AtkObject* partParent(AtkObject* obj) {
  auto it = tables().objects.find(hwndOfObject(obj).h);
  return it == tables().objects.end() ? nullptr : it->second.table;
}

gint partIndex(AtkObject* obj) { return partPlace(obj) ? reinterpret_cast<Win16TablePart*>(obj)->index : -1; }

AtkStateSet* partStates(AtkObject* obj) {
  AtkStateSet* set = atk_state_set_new();
  std::optional<a11y::Table> t;
  const std::optional<Place> place = partPlace(obj, &t);
  if (!place) {
    atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    return set;
  }
  // Transient, in a table that manages its descendants: the bus's cache
  // leaves them out, and a screen reader asks for their texts as it reads.
  for (AtkStateType s : {ATK_STATE_VISIBLE, ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_TRANSIENT})
    atk_state_set_add_state(set, s);
  const bool reading = readingIn(t->hwnd);
  if (reading) atk_state_set_add_state(set, ATK_STATE_SHOWING);
  if (place->row >= 0) {
    atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
    const a11y::TableCell at = reading ? tables().reading->at : a11y::TableCell{-1, -1};
    if (at.row == place->row && at.column == place->column) atk_state_set_add_state(set, ATK_STATE_FOCUSED);
  }
  return set;
}

void partFinalize(GObject* obj) {
  g_free(reinterpret_cast<Win16TablePart*>(obj)->name);
  G_OBJECT_CLASS(win16_table_part_parent_class)->finalize(obj);
}

gint cellSpan(AtkTableCell*) { return 1; }

GPtrArray* cellColumnHeaders(AtkTableCell* cell) {
  GPtrArray* headers = g_ptr_array_new_with_free_func(g_object_unref);
  std::optional<a11y::Table> t;
  const std::optional<Place> place = partPlace(cell, &t);
  if (AtkObject* header = place ? partAt(t->hwnd, place->column) : nullptr)
    g_ptr_array_add(headers, g_object_ref(header));
  return headers;
}

GPtrArray* cellRowHeaders(AtkTableCell*) { return g_ptr_array_new_with_free_func(g_object_unref); }

gboolean cellPosition(AtkTableCell* cell, gint* row, gint* column) {
  const std::optional<Place> place = partPlace(cell);
  if (row) *row = place ? place->row : -1;
  if (column) *column = place ? place->column : -1;
  return place ? TRUE : FALSE;
}

gboolean cellRowColumnSpan(AtkTableCell* cell, gint* row, gint* column, gint* rowSpan, gint* columnSpan) {
  const gboolean found = cellPosition(cell, row, column);
  if (rowSpan) *rowSpan = found ? 1 : 0;
  if (columnSpan) *columnSpan = found ? 1 : 0;
  return found;
}

AtkObject* cellTable(AtkTableCell* cell) {
  AtkObject* table = partParent(ATK_OBJECT(cell));
  return table ? ATK_OBJECT(g_object_ref(table)) : nullptr;
}

}  // namespace

static void win16_table_init(Win16Table*) {}
static void win16_table_class_init(Win16TableClass* klass) {
  AtkObjectClass* a = ATK_OBJECT_CLASS(klass);
  a->get_name = tableName;
  a->get_role = tableRole;
  a->get_parent = tableParent;
  a->get_index_in_parent = tableIndex;
  a->get_n_children = tableChildCount;
  a->ref_child = tableRefChild;
  a->ref_state_set = tableStates;
  G_OBJECT_CLASS(klass)->finalize = tableFinalize;
}
static void win16_table_part_init(Win16TablePart*) {}
static void win16_table_part_class_init(Win16TablePartClass* klass) {
  AtkObjectClass* a = ATK_OBJECT_CLASS(klass);
  a->get_name = partName;
  a->get_role = partRole;
  a->get_parent = partParent;
  a->get_index_in_parent = partIndex;
  a->ref_state_set = partStates;
  G_OBJECT_CLASS(klass)->finalize = partFinalize;
}
static void win16_table_cell_init(Win16TableCell*) {}
static void win16_table_cell_class_init(Win16TableCellClass*) {}

static void win16_table_iface_init(AtkTableIface* iface) {
  iface->ref_at = tableRefAt;
  iface->get_index_at = tableIndexAt;
  iface->get_column_at_index = tableColumnAtIndex;
  iface->get_row_at_index = tableRowAtIndex;
  iface->get_n_columns = tableColumns;
  iface->get_n_rows = tableRows;
  iface->get_column_extent_at = tableExtent;
  iface->get_row_extent_at = tableExtent;
  iface->get_column_description = tableColumnDescription;
  iface->get_column_header = tableColumnHeader;
}
static void win16_table_component_init(AtkComponentIface* iface) { iface->get_extents = extents; }
static void win16_table_cell_iface_init(AtkTableCellIface* iface) {
  iface->get_column_span = cellSpan;
  iface->get_row_span = cellSpan;
  iface->get_column_header_cells = cellColumnHeaders;
  iface->get_row_header_cells = cellRowHeaders;
  iface->get_position = cellPosition;
  iface->get_row_column_span = cellRowColumnSpan;
  iface->get_table = cellTable;
}

namespace win16::gtk {
namespace atkbridge {
namespace {

AtkObject* currentCell() {
  const std::optional<Reading>& r = tables().reading;
  const std::optional<a11y::Table> t = r ? services().a11y.tableOf(r->window) : std::nullopt;
  if (!t || t->rows.empty()) return nullptr;
  return cellAt(r->window, *t, r->at.row, r->at.column);
}

// Tells a screen reader that the reading's cell has the focus (or lost it).
void tellCell(bool focused) {
  AtkObject* cell = currentCell();
  if (!cell) return;
  if (focused) g_signal_emit_by_name(tableObjectFor(tables().reading->window), "active-descendant-changed", cell);
  atk_object_notify_state_change(cell, ATK_STATE_FOCUSED, focused ? TRUE : FALSE);
}

void tellTable(bool open) {
  AtkObject* table = tables().reading ? tableObjectFor(tables().reading->window) : nullptr;
  if (!table) return;
  atk_object_notify_state_change(table, ATK_STATE_SHOWING, open ? TRUE : FALSE);
  atk_object_notify_state_change(table, ATK_STATE_FOCUSED, open ? TRUE : FALSE);
}

// The table has opened: once the menu that opened it has gone and the
// window has its focus back, the screen reader hears the first cell.
gboolean tellOpened(gpointer) {
  tellCell(true);
  return G_SOURCE_REMOVE;
}

void dropObjects(Objects& o) {
  for (auto& [index, part] : o.parts) {
    atk_object_notify_state_change(part, ATK_STATE_DEFUNCT, TRUE);
    g_object_unref(part);
  }
  o.parts.clear();
  if (o.table) {
    atk_object_notify_state_change(o.table, ATK_STATE_DEFUNCT, TRUE);
    g_object_unref(o.table);
  }
  o.table = nullptr;
}

// Ends the reading; with `tellFocus`, the screen reader hears the focus
// where it was.
void endReading(bool tellFocusBack) {
  if (!tables().reading) return;
  tellCell(false);
  tellTable(false);
  const HWND top = tables().reading->top;
  tables().reading.reset();
  if (tellFocusBack) tellFocusNow(top);
}

}  // namespace

AtkObject* tableObjectFor(HWND hwnd) {
  if (!hwnd || !services().a11y.tableOf(hwnd)) return nullptr;
  Objects& o = tables().objects[hwnd.h];
  if (!o.table) {
    auto* t = static_cast<Win16Table*>(g_object_new(win16_table_get_type(), nullptr));
    t->hwnd = hwnd.h;
    o.table = ATK_OBJECT(t);
    atk_object_initialize(o.table, nullptr);
  }
  return o.table;
}

void tableChanged(HWND hwnd) {
  auto it = tables().objects.find(hwnd.h);
  const std::optional<a11y::Table> t = services().a11y.tableOf(hwnd);
  AtkObject* node = madeObjectFor(hwnd);
  const auto index = static_cast<gint>(services().a11y.childrenOf(hwnd).size());
  if (!t) {
    if (readingIn(hwnd)) endReading(true);
    if (it == tables().objects.end()) return;
    AtkObject* table = it->second.table;
    if (node && table) g_signal_emit_by_name(node, "children-changed::remove", index, table);
    dropObjects(it->second);
    tables().objects.erase(it);
    return;
  }
  if (it == tables().objects.end() || !it->second.table) {
    if (node) g_signal_emit_by_name(node, "children-changed::add", index, tableObjectFor(hwnd));
    return;
  }
  // New texts: the cells a screen reader has seen read afresh.
  for (auto& [i, part] : it->second.parts) g_object_notify(G_OBJECT(part), "accessible-name");
  g_object_notify(G_OBJECT(it->second.table), "accessible-name");
  g_signal_emit_by_name(it->second.table, "model-changed");
  if (!readingIn(hwnd)) return;
  if (t->rows.empty()) {
    endReading(true);
    return;
  }
  // The reading stays on its cell, or the nearest one of a smaller table.
  Reading& r = *tables().reading;
  r.at = a11y::TableCell{std::clamp(r.at.row, 0, rowsOf(*t) - 1), std::clamp(r.at.column, 0, columnsOf(*t) - 1)};
}

void tableGone(HWND hwnd) {
  if (readingIn(hwnd)) tables().reading.reset();
  auto it = tables().objects.find(hwnd.h);
  if (it == tables().objects.end()) return;
  dropObjects(it->second);
  tables().objects.erase(it);
}

void forgetTables() {
  tables().reading.reset();
  tables().takenKeys.clear();
  for (auto& [h, o] : tables().objects) dropObjects(o);
  tables().objects.clear();
}

bool tellReading(HWND top) {
  if (!tables().reading || tables().reading->top != top) return false;
  tellCell(true);
  return true;
}

bool readingHides(HWND top, HWND focus) {
  return tables().reading && tables().reading->top == top && tables().reading->focus == focus;
}

void focusMoved(HWND hwnd) {
  const std::optional<Reading>& r = tables().reading;
  if (r && r->focus != hwnd && services().inspect.topLevelOf(hwnd) == r->top) endReading(false);
}

}  // namespace atkbridge

bool openTable(HWND top, HWND window) {
  const std::optional<a11y::Table> t = services().a11y.tableOf(window);
  if (!t || t->rows.empty() || services().inspect.topLevelOf(window) != top) return false;
  atkbridge::switchOn();
  atkbridge::endReading(false);
  const HWND focus = services().inspect.focus();
  tables().reading = Reading{top, window, focus, a11y::TableCell{t->startRow, 0}};
  // The control that had the focus lets it go to the table while it is read.
  if (AtkObject* f = atkbridge::madeObjectFor(focus)) atk_object_notify_state_change(f, ATK_STATE_FOCUSED, FALSE);
  atkbridge::tellTable(true);
  g_idle_add_full(G_PRIORITY_LOW, atkbridge::tellOpened, nullptr, nullptr);
  return true;
}

void closeTable(HWND top) {
  if (tables().reading && tables().reading->top == top) atkbridge::endReading(true);
}

namespace {

std::optional<a11y::TableMove> moveOf(const GdkEventKey* e) {
  const bool control = (e->state & GDK_CONTROL_MASK) != 0;
  switch (e->keyval) {
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up:
      return a11y::TableMove::PreviousRow;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down:
      return a11y::TableMove::NextRow;
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left:
      return a11y::TableMove::PreviousColumn;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right:
      return a11y::TableMove::NextColumn;
    case GDK_KEY_Home:
    case GDK_KEY_KP_Home:
      return control ? a11y::TableMove::FirstRow : a11y::TableMove::RowStart;
    case GDK_KEY_End:
    case GDK_KEY_KP_End:
      return control ? a11y::TableMove::LastRow : a11y::TableMove::RowEnd;
    default:
      return std::nullopt;
  }
}

}  // namespace

bool tableKey(GtkWidget* area, HWND top, const GdkEventKey* e) {
  Tables& ts = tables();
  if (e->type == GDK_KEY_RELEASE) return ts.takenKeys.erase(e->hardware_keycode) > 0;
  if (!ts.reading || ts.reading->top != top) return false;
  // Tab leaves the table and moves on in the dialog, as it would have.
  if (e->keyval == GDK_KEY_Tab || e->keyval == GDK_KEY_ISO_Left_Tab || e->keyval == GDK_KEY_KP_Tab) {
    atkbridge::endReading(false);
    return false;
  }
  ts.takenKeys.insert(e->hardware_keycode);
  if (e->keyval == GDK_KEY_Escape) {
    atkbridge::endReading(true);
    return true;
  }
  const std::optional<a11y::TableMove> move = moveOf(e);
  const std::optional<a11y::Table> t = services().a11y.tableOf(ts.reading->window);
  // Any other key is the table's and does nothing: the table is read, not typed into.
  if (!move || !t) return true;
  const a11y::TableCell to = services().a11y.moveIn(*t, ts.reading->at, *move);
  if (to == ts.reading->at) {
    gtk_widget_error_bell(area);
    return true;
  }
  atkbridge::tellCell(false);
  ts.reading->at = to;
  atkbridge::tellCell(true);
  return true;
}

}  // namespace win16::gtk
