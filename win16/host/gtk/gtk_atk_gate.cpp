// The ATK calls through which the toolkit's AT-SPI bridge reads an object,
// answered for every object it may hold. The bridge keeps the objects it
// gave a client for a while, and a client may ask about them after they
// went: the toolkit's own objects of a destroyed widget (a closed menu, a
// closed message box) then complain on stderr, or give no state set at all,
// which the bridge reads on. And along some of its searches the bridge asks
// about the parent of the application's root, which is none.
//
// So this file defines those ATK calls, which the dynamic linker binds the
// bridge to ahead of ATK's own (the module comes first among the libraries
// it loads): no object is no children, no states, no relations; no cell is
// at a negative row or column; an object
// of the toolkit whose widget is gone is defunct, as ATK names it (no
// children, the defunct state alone, no attributes, no relations); every
// other call goes on to ATK unchanged.
// clang-format off
#include <gtk/gtk.h>
// clang-format on
#include <dlfcn.h>

#include "host/gtk/gtk_accessible_args.h"

namespace {

// ATK's own definition of `name`: the next one after this module's.
template <class F>
F atkOwn(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
}

bool isObject(AtkObject* obj) { return obj && ATK_IS_OBJECT(obj); }

// The toolkit's object of a widget that was destroyed.
bool isDefunct(AtkObject* obj) { return GTK_IS_ACCESSIBLE(obj) && !gtk_accessible_get_widget(GTK_ACCESSIBLE(obj)); }

AtkStateSet* defunctStates() {
  AtkStateSet* set = atk_state_set_new();
  atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
  return set;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) gint atk_object_get_n_accessible_children(AtkObject* obj) {
  static const auto own = atkOwn<decltype(&atk_object_get_n_accessible_children)>(__func__);
  return isObject(obj) && !isDefunct(obj) && own ? own(obj) : 0;
}

__attribute__((visibility("default"))) AtkObject* atk_object_ref_accessible_child(AtkObject* obj, gint i) {
  static const auto own = atkOwn<decltype(&atk_object_ref_accessible_child)>(__func__);
  return isObject(obj) && !isDefunct(obj) && own ? own(obj, i) : nullptr;
}

__attribute__((visibility("default"))) gint atk_object_get_index_in_parent(AtkObject* obj) {
  static const auto own = atkOwn<decltype(&atk_object_get_index_in_parent)>(__func__);
  return isObject(obj) && !isDefunct(obj) && own ? own(obj) : -1;
}

__attribute__((visibility("default"))) AtkObject* atk_object_get_parent(AtkObject* obj) {
  static const auto own = atkOwn<decltype(&atk_object_get_parent)>(__func__);
  return isObject(obj) && own ? own(obj) : nullptr;
}

__attribute__((visibility("default"))) AtkStateSet* atk_object_ref_state_set(AtkObject* obj) {
  static const auto own = atkOwn<decltype(&atk_object_ref_state_set)>(__func__);
  if (!isObject(obj) || isDefunct(obj) || !own) return defunctStates();
  AtkStateSet* set = own(obj);
  return set ? set : defunctStates();
}

__attribute__((visibility("default"))) AtkAttributeSet* atk_object_get_attributes(AtkObject* obj) {
  static const auto own = atkOwn<decltype(&atk_object_get_attributes)>(__func__);
  return isObject(obj) && !isDefunct(obj) && own ? own(obj) : nullptr;
}

__attribute__((visibility("default"))) AtkRelationSet* atk_object_ref_relation_set(AtkObject* obj) {
  static const auto own = atkOwn<decltype(&atk_object_ref_relation_set)>(__func__);
  AtkRelationSet* set = isObject(obj) && !isDefunct(obj) && own ? own(obj) : nullptr;
  return set ? set : atk_relation_set_new();
}

// ATK's own search of the children, which would ask the toolkit's object of
// a widget that is gone.
__attribute__((visibility("default"))) AtkObject* atk_component_ref_accessible_at_point(AtkComponent* component, gint x,
                                                                                        gint y, AtkCoordType type) {
  // The coordinate type goes on as the number the client sent, which need
  // be none of the enumeration's values.
  using Own = AtkObject* (*)(AtkComponent*, gint, gint, int);
  static const auto own = atkOwn<Own>(__func__);
  AtkObject* obj = component && ATK_IS_OBJECT(component) ? ATK_OBJECT(component) : nullptr;
  return obj && !isDefunct(obj) && own ? own(component, x, y, win16::gtk::atkbridge::clientEnum(type)) : nullptr;
}

// ATK complains of a negative row or column before it asks the table; a
// client may send any number, and no cell is there.
__attribute__((visibility("default"))) AtkObject* atk_table_ref_at(AtkTable* table, gint row, gint column) {
  static const auto own = atkOwn<decltype(&atk_table_ref_at)>(__func__);
  return row >= 0 && column >= 0 && own ? own(table, row, column) : nullptr;
}

__attribute__((visibility("default"))) gint atk_table_get_index_at(AtkTable* table, gint row, gint column) {
  using Own = gint (*)(AtkTable*, gint, gint);  // (deprecated in ATK, still what the bridge calls)
  static const auto own = atkOwn<Own>(__func__);
  return row >= 0 && column >= 0 && own ? own(table, row, column) : -1;
}

}  // extern "C"
