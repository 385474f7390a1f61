// The menu of a window's links. Links take no part in the dialog's tab
// order, so a keyboard user reaches them here: the Menu key or Shift+F10
// opens a menu with one item per link, and choosing one clicks the link's
// text, so that what opens it stays the program's own click. After the
// links, an item for each table the window's parts carry (named by the
// table) opens it for reading (gtk_accessible_table.cpp).

#include <gtk/gtk.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/gtk/gtk_parts.h"
#include "host/gtk/gtk_services.h"
#include "user/accessible.h"

namespace win16::gtk {
namespace {

constexpr guint kRetryMs = 40;
constexpr int kTries = 25;  // a second for the link's first paint

// "Открыть http://..." or, for a mail address, "Написать письмо name@host"
// (without the "mailto:" and the subject).
std::string itemLabel(const std::string& target) {
  const std::string mailto = "mailto:";
  if (target.compare(0, mailto.size(), mailto) == 0) {
    std::string address = target.substr(mailto.size());
    address = address.substr(0, address.find('?'));
    return std::string(services().texts.writeMail) + " " + address;
  }
  return std::string(services().texts.openLink) + " " + target;
}

struct Click {
  HWND link;
  GdkDisplay* display;
  int triesLeft = kTries;
};

// A link whose text the model has not seen painted yet (the model was off
// until the menu opened) is tried again shortly; a link that went, or never
// paints, beeps.
gboolean clickAgain(gpointer data) {
  auto* c = static_cast<Click*>(data);
  if (services().a11y.doAction(c->link)) return G_SOURCE_REMOVE;
  if (--c->triesLeft > 0) return G_SOURCE_CONTINUE;
  gdk_display_beep(c->display);
  return G_SOURCE_REMOVE;
}

void forgetClick(gpointer data) { std::unique_ptr<Click>(static_cast<Click*>(data)).reset(); }

// The click goes on the text the link painted, where the program looks for it.
void onChosen(GtkMenuItem* item, gpointer) {
  const HWND link{static_cast<WORD>(GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(item), "win16-hwnd")))};
  if (services().a11y.doAction(link)) return;
  auto c = std::make_unique<Click>(Click{link, gtk_widget_get_display(GTK_WIDGET(item))});
  g_timeout_add_full(G_PRIORITY_DEFAULT, kRetryMs, clickAgain, c.release(), forgetClick);
}

void onTableChosen(GtkMenuItem* item, gpointer) {
  const HWND top{static_cast<WORD>(GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(item), "win16-top")))};
  const HWND table{static_cast<WORD>(GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(item), "win16-table")))};
  if (!openTable(top, table)) gdk_display_beep(gtk_widget_get_display(GTK_WIDGET(item)));
}

gboolean destroyMenu(gpointer menu) {
  gtk_widget_destroy(GTK_WIDGET(menu));
  return G_SOURCE_REMOVE;
}

// The menu closes before its item is activated: it goes once both are done,
// held until then even if its window goes first.
void onClosed(GtkMenuShell* menu, gpointer) {
  g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, destroyMenu, g_object_ref(menu), g_object_unref);
}

}  // namespace

bool isLinkMenuKey(const GdkEventKey* event) {
  if (event->type != GDK_KEY_PRESS) return false;
  const GdkModifierType held =
      static_cast<GdkModifierType>(event->state & (GDK_SHIFT_MASK | GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK));
  if (event->keyval == GDK_KEY_Menu) return held == 0;
  return event->keyval == GDK_KEY_F10 && held == GDK_SHIFT_MASK;
}

bool popUpLinkMenu(GtkWidget* area, HWND top, const GdkEvent* trigger) {
  const std::vector<a11y::Link> links = services().a11y.linksOf(top);
  const std::vector<HWND> tables = services().a11y.tablesOf(top);
  if ((links.empty() && tables.empty()) || !area || !gtk_widget_get_window(area)) return false;
  // The model keeps what windows paint while it is on: the click of an item
  // needs to know where the link drew its text.
  services().a11y.setActive(true);
  GtkWidget* menu = gtk_menu_new();
  for (const a11y::Link& l : links) {
    GtkWidget* item = gtk_menu_item_new_with_label(itemLabel(l.target).c_str());
    g_object_set_data(G_OBJECT(item), "win16-hwnd", GUINT_TO_POINTER(l.hwnd.h));
    g_signal_connect(item, "activate", G_CALLBACK(onChosen), nullptr);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
  }
  for (HWND t : tables) {
    const std::optional<a11y::Table> table = services().a11y.tableOf(t);
    GtkWidget* item = gtk_menu_item_new_with_label(table ? table->name.c_str() : "");
    g_object_set_data(G_OBJECT(item), "win16-top", GUINT_TO_POINTER(top.h));
    g_object_set_data(G_OBJECT(item), "win16-table", GUINT_TO_POINTER(t.h));
    g_signal_connect(item, "activate", G_CALLBACK(onTableChosen), nullptr);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
  }
  gtk_widget_show_all(menu);
  gtk_menu_attach_to_widget(GTK_MENU(menu), area, nullptr);
  g_signal_connect(menu, "deactivate", G_CALLBACK(onClosed), nullptr);
  // Under the first link (or table), as a menu opens under what it belongs to.
  const std::optional<a11y::Node> first = links.empty() ? services().a11y.describe(tables.front()) : std::nullopt;
  const RECT r = links.empty() ? (first ? first->inTop : RECT{}) : links.front().inTop;
  const GdkRectangle under{r.left, r.top, r.right - r.left, r.bottom - r.top};
  gtk_menu_popup_at_rect(GTK_MENU(menu), gtk_widget_get_window(area), &under, GDK_GRAVITY_SOUTH_WEST,
                         GDK_GRAVITY_NORTH_WEST, trigger);
  gtk_menu_shell_select_first(GTK_MENU_SHELL(menu), FALSE);
  return true;
}

}  // namespace win16::gtk
