#include "host/gtk/gtk_host.h"

// The layer's headers come before X11's, which defines None as a macro.
// clang-format off
#include "host/gtk/gtk_services.h"
// clang-format on

#include <gtk/gtk.h>
#include <unistd.h>
#ifdef GDK_WINDOWING_X11
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#endif
#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#include <poll.h>
#include <wayland-client.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/gtk/gtk_accessible.h"
#include "host/gtk/gtk_parts.h"

namespace win16::gtk {
namespace {

// One real window for one top-level window of the layer.
struct TopWindow {
  HWND hwnd;
  GtkWidget* window = nullptr;
  GtkWidget* area = nullptr;  // the client area, drawn from the layer's surface
  int clientW = 0;
  int clientH = 0;
  int minW = 1;  // the smallest client area the window may be given
  int minH = 1;
  int originX = 0;
  int originY = 0;
  bool resizable = true;
  bool enabled = true;
  bool minimized = false;
  bool painted = false;
  bool hasIcon = false;
  bool dying = false;
};

input::Button buttonOf(guint button) {
  switch (button) {
    case GDK_BUTTON_SECONDARY:
      return input::Button::Right;
    case GDK_BUTTON_MIDDLE:
      return input::Button::Middle;
    default:
      return input::Button::Left;
  }
}

int whole(double v) { return static_cast<int>(std::floor(v)); }

// How long Paste waits for the clipboard's owner to hand over its text.
// The windows keep drawing meanwhile, and what the user types waits in
// the queue; an owner that has not answered by then gets no more time.
constexpr guint kClipboardWaitMs = 2000;

// The one request for the clipboard's text that is waited for. Its number
// goes with the request, so that an answer that comes after the wait gave
// up (GTK gives up much later) finds it no longer waited for.
struct ClipboardRequest {
  guint number = 0;
  bool waiting = false;
  bool answered = false;
  bool timedOut = false;
  // A wait gave up, and the layer has not yet handled what was queued
  // meanwhile: the pastes among that (a user pressing Paste again and again)
  // give up at once instead of each waiting out an owner that did not answer.
  bool gaveUp = false;
  std::string text;
  GMainLoop* loop = nullptr;
};

ClipboardRequest& clipboardRequest() {
  static ClipboardRequest request;
  return request;
}

void onClipboardText(GtkClipboard*, const gchar* text, gpointer number) {
  ClipboardRequest& r = clipboardRequest();
  if (!r.waiting || GPOINTER_TO_UINT(number) != r.number) return;  // too late: nobody waits
  r.answered = true;
  r.text = text ? text : "";
  g_main_loop_quit(r.loop);
}

gboolean onClipboardWaitOver(gpointer) {
  ClipboardRequest& r = clipboardRequest();
  r.timedOut = true;
  g_main_loop_quit(r.loop);
  return G_SOURCE_REMOVE;
}

class GtkHost final : public user::Driver {
 public:
  GtkHost() : display_(gdk_display_get_default()), logicalDpi_(textResolution(display_)) {
#ifdef GDK_WINDOWING_X11
    if (GDK_IS_X11_DISPLAY(display_)) gdk_window_add_filter(nullptr, onXEvent, this);
#endif
  }
  ~GtkHost() override {
#ifdef GDK_WINDOWING_X11
    if (GDK_IS_X11_DISPLAY(display_)) gdk_window_remove_filter(nullptr, onXEvent, this);
#endif
    shutDownAccessible();
    // What the program copied stays on the clipboard after it ends, where
    // the desktop keeps a clipboard manager.
    if (clipboardSet_) gtk_clipboard_store(gtk_clipboard_get_for_display(display_, GDK_SELECTION_CLIPBOARD));
    for (auto& [id, top] : windows_) destroyTop(*top);
    windows_.clear();
    if (cursor_) g_object_unref(cursor_);
    if (icon_) g_object_unref(icon_);
    if (iconIdle_) g_source_remove(iconIdle_);
    for (GdkPixbuf* p : iconSizes_) g_object_unref(p);
  }

  const char* name() const override { return "gtk"; }

  void windowCreated(HWND top, const std::string& titleUtf8, int x, int y, int clientW, int clientH,
                     bool resizable) override {
    windowDestroyed(top);  // a handle used again: its old window is gone
    auto t = std::make_unique<TopWindow>();
    t->hwnd = top;
    t->clientW = clientW;
    t->clientH = clientH;
    t->originX = x;
    t->originY = y;
    t->resizable = resizable;
    t->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(t->window), titleUtf8.c_str());
    gtk_window_set_resizable(GTK_WINDOW(t->window), resizable);
    gtk_window_move(GTK_WINDOW(t->window), x, y);
    if (icon_) showIcon(GTK_WINDOW(t->window), icon_);

    t->area = newAccessibleArea(top);
    gtk_widget_set_can_focus(t->area, TRUE);
    gtk_widget_add_events(t->area, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                       GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_ENTER_NOTIFY_MASK);
    gtk_container_add(GTK_CONTAINER(t->window), t->area);
    applySize(*t);

    TopWindow* p = t.get();
    g_signal_connect(t->area, "draw", G_CALLBACK(onDraw), p);
    g_signal_connect(t->area, "realize", G_CALLBACK(onRealize), this);
    g_signal_connect(t->area, "size-allocate", G_CALLBACK(onSizeAllocate), p);
    g_signal_connect(t->area, "motion-notify-event", G_CALLBACK(onMotion), p);
    g_signal_connect(t->area, "button-press-event", G_CALLBACK(onButton), p);
    g_signal_connect(t->area, "button-release-event", G_CALLBACK(onButton), p);
    g_signal_connect(t->window, "key-press-event", G_CALLBACK(onKey), p);
    g_signal_connect(t->window, "key-release-event", G_CALLBACK(onKey), p);
    g_signal_connect(t->window, "delete-event", G_CALLBACK(onDelete), p);
    g_signal_connect(t->window, "destroy-event", G_CALLBACK(onDestroyedOutside), p);
    g_signal_connect(t->window, "destroy", G_CALLBACK(onWidgetGone), p);
    g_signal_connect(t->window, "window-state-event", G_CALLBACK(onWindowState), p);
    g_signal_connect(t->window, "configure-event", G_CALLBACK(onConfigure), p);
    g_signal_connect(t->window, "focus-in-event", G_CALLBACK(onFocus), p);
    g_signal_connect(t->window, "focus-out-event", G_CALLBACK(onFocus), p);
    g_signal_connect(t->window, "notify::scale-factor", G_CALLBACK(onScaleFactor), p);
    gtk_widget_realize(t->window);
    windows_[WORD(top)] = std::move(t);
  }

  void windowDestroyed(HWND top) override {
    auto it = windows_.find(WORD(top));
    if (it == windows_.end()) return;
    std::unique_ptr<TopWindow> t = std::move(it->second);
    windows_.erase(it);
    destroyTop(*t);
  }

  void windowTitle(HWND top, const std::string& titleUtf8) override {
    if (auto* t = find(top)) gtk_window_set_title(GTK_WINDOW(t->window), titleUtf8.c_str());
  }

  void windowShown(HWND top, bool visible) override {
    auto* t = find(top);
    if (!t) return;
    if (visible) {
      // A window whose class has no icon shows its drag icon, as Windows
      // does for a minimised window (a dialog answers WM_QUERYDRAGICON).
      if (!t->hasIcon) {
        if (cairo_surface_t* image = services().inspect.dragIcon(top)) windowIcon(top, image);
        t = find(top);
        if (!t) return;
      }
      allocateBeforeShowing(*t);
      gtk_widget_show_all(t->window);
      gtk_window_present(GTK_WINDOW(t->window));
      gtk_widget_grab_focus(t->area);
    } else {
      gtk_widget_hide(t->window);
    }
  }

  void windowMoved(HWND top, int x, int y) override {
    if (auto* t = find(top)) {
      t->originX = x;
      t->originY = y;
      gtk_window_move(GTK_WINDOW(t->window), x, y);
    }
  }

  void windowResized(HWND top, int clientW, int clientH) override {
    if (auto* t = find(top)) {
      t->clientW = clientW;
      t->clientH = clientH;
      applySize(*t);
    }
  }

  void windowMinimized(HWND top, bool minimized) override {
    auto* t = find(top);
    if (!t || t->minimized == minimized) return;
    t->minimized = minimized;
    if (minimized)
      gtk_window_iconify(GTK_WINDOW(t->window));
    else
      gtk_window_deiconify(GTK_WINDOW(t->window));
  }

  void windowMinSize(HWND top, int clientW, int clientH) override {
    auto* t = find(top);
    if (!t) return;
    // Asked of the client area itself, so that the toolkit adds what it
    // draws around it (a title bar and shadows of its own on Wayland) before
    // it tells the compositor or the window manager the window's minimum.
    t->minW = std::max(1, clientW);
    t->minH = std::max(1, clientH);
    if (t->resizable) gtk_widget_set_size_request(t->area, t->minW, t->minH);
  }

  void windowIcon(HWND top, cairo_surface_t* image) override {
    GdkPixbuf* pixbuf = nullptr;
    if (image && cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
      pixbuf = gdk_pixbuf_get_from_surface(image, 0, 0, cairo_image_surface_get_width(image),
                                           cairo_image_surface_get_height(image));
    }
    // The desktop picks the size it shows (16 in a title bar, 48 or more in
    // a switcher): the window gets every size the program installs beside
    // its executable, and the icon of its class only without them.
    // They are read once the main loop has nothing else to do (a few
    // milliseconds of PNG decoding that the start-up need not wait for).
    if (pixbuf && !iconsLoaded_) {
      iconsLoaded_ = true;
      iconIdle_ = g_idle_add_full(G_PRIORITY_LOW, &GtkHost::loadIconSizes, this, nullptr);
    }
    if (auto* t = find(top)) {
      showIcon(GTK_WINDOW(t->window), pixbuf);
      t->hasIcon = pixbuf != nullptr;
    }
    // The program has one icon: windows made later show it too.
    if (pixbuf) {
      if (icon_) g_object_unref(icon_);
      icon_ = pixbuf;
    }
  }

  void windowEnabled(HWND top, bool enabled) override {
    if (auto* t = find(top)) t->enabled = enabled;
  }

  void windowModalFor(HWND top, HWND owner) override {
    auto* t = find(top);
    if (!t) return;
    TopWindow* o = owner ? find(owner) : nullptr;
    gtk_window_set_transient_for(GTK_WINDOW(t->window), o ? GTK_WINDOW(o->window) : nullptr);
  }

  // Set before the box is first shown: the window manager reads the type,
  // the taskbar hints and the parent when the window is mapped.
  void windowIsBoxOver(HWND top, HWND over, bool modal) override {
    auto* t = find(top);
    if (!t) return;
    TopWindow* o = over ? find(over) : nullptr;
    auto* w = GTK_WINDOW(t->window);
    gtk_window_set_type_hint(w, GDK_WINDOW_TYPE_HINT_DIALOG);
    gtk_window_set_skip_taskbar_hint(w, TRUE);
    gtk_window_set_skip_pager_hint(w, TRUE);
    gtk_window_set_transient_for(w, o ? GTK_WINDOW(o->window) : nullptr);
    gtk_window_set_modal(w, modal);
  }

  // The caption in the title font of GTK's own title bars and of the usual
  // window managers (the desktop's font, bold, at the screen's resolution),
  // beside three buttons as wide as twice the text is high, with a margin
  // of 12 pixels each side.
  int titleBarWidth(const std::string& captionUtf8) override {
    gchar* name = nullptr;
    if (GtkSettings* settings = gtk_settings_get_default()) g_object_get(settings, "gtk-font-name", &name, nullptr);
    PangoFontDescription* font = pango_font_description_from_string(name ? name : "Sans 10");
    g_free(name);
    pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    PangoContext* context = gdk_pango_context_get_for_display(display_);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, captionUtf8.c_str(), static_cast<int>(captionUtf8.size()));
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    g_object_unref(layout);
    g_object_unref(context);
    pango_font_description_free(font);
    return w + 3 * 2 * h + 2 * 12;
  }

  void windowDamaged(HWND top, int x, int y, int w, int h) override {
    if (auto* t = find(top)) gtk_widget_queue_draw_area(t->area, x, y, w, h);
  }

  void surfaceChanged(HWND top) override {
    if (auto* t = find(top)) gtk_widget_queue_draw(t->area);
  }

  double deviceScale(HWND top) override {
    if (auto* t = find(top)) return gtk_widget_get_scale_factor(t->window);
    GdkMonitor* m = gdk_display_get_primary_monitor(display_);
    if (!m && gdk_display_get_n_monitors(display_) > 0) m = gdk_display_get_monitor(display_, 0);
    return m ? gdk_monitor_get_scale_factor(m) : 1.0;
  }

  bool pumpEvents(bool block) override {
    bool any = false;
    if (block) {
      // The layer has handled all it had: what the user does from here on
      // asks the clipboard's owner again.
      clipboardRequest().gaveUp = false;
      gtk_main_iteration_do(TRUE);
      any = true;
    }
    while (gtk_events_pending()) {
      gtk_main_iteration_do(FALSE);
      any = true;
    }
    return any;
  }

  void wake() override { g_main_context_wakeup(nullptr); }

  void setCursor(const user::CursorImage& cursor) override {
    if (cursor_ && cursor.shape == current_.shape && cursor.image == current_.image) return;
    if (cursor_) g_object_unref(cursor_);
    cursor_ = makeCursor(display_, cursor);
    current_ = cursor;
    for (auto& [id, t] : windows_) {
      if (!t->area) continue;
      if (GdkWindow* w = gtk_widget_get_window(t->area)) gdk_window_set_cursor(w, cursor_);
    }
    // Shown now, even while the layer keeps busy (the hourglass of a painting).
    gdk_display_flush(display_);
  }

  POINT cursorPos() override {
    int x = 0, y = 0;
    if (GdkSeat* seat = gdk_display_get_default_seat(display_)) {
      if (GdkDevice* pointer = gdk_seat_get_pointer(seat)) gdk_device_get_position(pointer, nullptr, &x, &y);
    }
    return POINT{static_cast<INT16>(x), static_cast<INT16>(y)};
  }

  void captureMouse(HWND top, bool on) override {
    GdkSeat* seat = gdk_display_get_default_seat(display_);
    if (!seat) return;
    if (!on) {
      gdk_seat_ungrab(seat);
      return;
    }
    auto* t = find(top);
    GdkWindow* w = t ? gtk_widget_get_window(t->area) : nullptr;
    if (w) gdk_seat_grab(seat, w, GDK_SEAT_CAPABILITY_ALL_POINTING, TRUE, nullptr, nullptr, nullptr, nullptr);
  }

  void beep(UINT type) override {
    (void)type;
    gdk_display_beep(display_);
  }

  // Asks for the text and runs the toolkit's loop until it comes or the
  // wait is over; no text for an owner that does not answer in time, nor
  // for the pastes that were queued while it did not.
  std::string clipboardText() override {
    ClipboardRequest& r = clipboardRequest();
    if (r.waiting) return {};  // asked again from inside the wait
    if (r.gaveUp) return {};   // queued behind a wait that gave up
    GtkClipboard* cb = gtk_clipboard_get_for_display(display_, GDK_SELECTION_CLIPBOARD);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    r.number++;
    r.waiting = true;
    r.answered = r.timedOut = false;
    r.text.clear();
    r.loop = loop;
    const guint timer = g_timeout_add(kClipboardWaitMs, onClipboardWaitOver, nullptr);
    gtk_clipboard_request_text(cb, onClipboardText, GUINT_TO_POINTER(r.number));
    if (!r.answered) g_main_loop_run(loop);
    if (!r.timedOut) g_source_remove(timer);  // answered before the wait was over
    r.waiting = false;
    r.gaveUp = !r.answered;
    r.loop = nullptr;
    g_main_loop_unref(loop);
    return r.answered ? std::move(r.text) : std::string();
  }

  void setClipboardText(const std::string& utf8) override {
    GtkClipboard* cb = gtk_clipboard_get_for_display(display_, GDK_SELECTION_CLIPBOARD);
    gtk_clipboard_set_text(cb, utf8.c_str(), static_cast<gint>(utf8.size()));
    clipboardSet_ = true;
  }

  int shellOpen(const std::string& targetUtf8) override { return openWithDefaultHandler(targetUtf8); }

  std::unique_ptr<gdi::PrintJob> printDialog(HWND owner) override {
    TopWindow* o = owner ? find(owner) : nullptr;
    return runPrintDialog(o ? GTK_WINDOW(o->window) : nullptr);
  }

  int screenWidth() override { return monitorArea().width; }
  int screenHeight() override { return monitorArea().height; }
  int logicalDpi() override { return logicalDpi_; }

 private:
  // The window's icon: every installed size, else the class's one image.
  void showIcon(GtkWindow* window, GdkPixbuf* classIcon) {
    if (iconSizes_.empty() || !classIcon) {
      gtk_window_set_icon(window, classIcon);
      return;
    }
    GList* list = nullptr;
    for (GdkPixbuf* p : iconSizes_) list = g_list_append(list, p);
    gtk_window_set_icon_list(window, list);
    g_list_free(list);
  }

  static gboolean loadIconSizes(gpointer data) {
    auto* self = static_cast<GtkHost*>(data);
    self->iconIdle_ = 0;
    self->iconSizes_ = installedIcons();
    if (self->icon_ && !self->iconSizes_.empty())
      for (auto& [id, t] : self->windows_)
        if (t->window && t->hasIcon) self->showIcon(GTK_WINDOW(t->window), self->icon_);
    return G_SOURCE_REMOVE;
  }

  // The PNGs of the program's icon in the hicolor theme under the data
  // folder that lies beside the executable's folder, as the install (and the
  // build tree) lays them out, named as the program is; a size whose file is
  // missing or not square at that size is left out.
  static std::vector<GdkPixbuf*> installedIcons() {
    std::vector<GdkPixbuf*> out;
    gchar* exe = g_file_read_link("/proc/self/exe", nullptr);
    const char* name = g_get_prgname();
    if (exe && name && *name && !std::strchr(name, '/')) {
      gchar* dir = g_path_get_dirname(exe);
      for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string px = std::to_string(size) + "x" + std::to_string(size);
        const std::string path =
            std::string(dir) + "/" WIN16_ICON_DIR "/hicolor/" + px + "/apps/" + std::string(name) + ".png";
        GdkPixbuf* p = gdk_pixbuf_new_from_file(path.c_str(), nullptr);
        if (p && gdk_pixbuf_get_width(p) == size && gdk_pixbuf_get_height(p) == size)
          out.push_back(p);
        else if (p)
          g_object_unref(p);
      }
      g_free(dir);
    }
    g_free(exe);
    return out;
  }

  TopWindow* find(HWND top) {
    auto it = windows_.find(WORD(top));
    if (it == windows_.end() || !it->second->window) return nullptr;  // gone from the display
    return it->second.get();
  }

  GdkRectangle monitorArea() {
    GdkRectangle r{0, 0, 1024, 768};
    GdkMonitor* m = gdk_display_get_primary_monitor(display_);
    if (!m && gdk_display_get_n_monitors(display_) > 0) m = gdk_display_get_monitor(display_, 0);
    if (m) gdk_monitor_get_geometry(m, &r);
    return r;
  }

  static void applySize(TopWindow& t) {
    if (t.resizable) {
      gtk_widget_set_size_request(t.area, t.minW, t.minH);
      gtk_window_set_default_size(GTK_WINDOW(t.window), t.clientW, t.clientH);
      gtk_window_resize(GTK_WINDOW(t.window), t.clientW > 0 ? t.clientW : 1, t.clientH > 0 ? t.clientH : 1);
    } else {
      gtk_widget_set_size_request(t.area, t.clientW, t.clientH);
    }
  }

  // The client area has its size before the window maps, as a dialog of the
  // toolkit has. Under a window manager the toolkit allocates a window it
  // realized earlier only once the manager has placed it, after the map; and
  // the area's accessible, which is told to a screen reader as the window
  // maps, would then say it is not showing, and a screen reader would read
  // nothing of the window (a message box's text).
  static void allocateBeforeShowing(TopWindow& t) {
    if (gtk_widget_get_mapped(t.window) || gtk_widget_get_allocated_width(t.area) > 1) return;
    gtk_widget_show(t.area);
    GtkRequisition minimum, natural;
    gtk_widget_get_preferred_size(t.area, &minimum, &natural);
    GtkAllocation a{0, 0, std::max(t.clientW, minimum.width), std::max(t.clientH, minimum.height)};
    gtk_widget_size_allocate(t.area, &a);
  }

  static void destroyTop(TopWindow& t) {
    t.dying = true;
    if (!t.window) return;  // already destroyed from outside
    g_signal_handlers_disconnect_by_data(t.area, &t);
    g_signal_handlers_disconnect_by_data(t.window, &t);
    gtk_widget_destroy(t.window);
  }

  // ---- GTK signals ----
  static gboolean onDraw(GtkWidget* widget, cairo_t* cr, TopWindow* t) {
    cairo_surface_t* s = services().input.surfaceOf(t->hwnd);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    if (s) {
      cairo_save(cr);
      // A surface of device pixels that does not say so itself.
      double sx = 1, sy = 1;
      cairo_surface_get_device_scale(s, &sx, &sy);
      const int scale = gtk_widget_get_scale_factor(widget);
      if (sx == 1 && scale > 1 && cairo_image_surface_get_width(s) >= t->clientW * scale)
        cairo_scale(cr, 1.0 / scale, 1.0 / scale);
      cairo_set_source_surface(cr, s, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    if (!t->painted && s) {
      t->painted = true;
      if (services().trace.enabled()) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        services().trace.record("HostFirstFrame",
                                {{"hwnd", WORD(t->hwnd)},
                                 {"w", t->clientW},
                                 {"h", t->clientH},
                                 {"unixMs", std::chrono::duration_cast<std::chrono::milliseconds>(now).count()}});
      }
    }
    return TRUE;
  }

  // A window made later shows the cursor of the moment too.
  static void onRealize(GtkWidget* area, GtkHost* self) {
    if (self->cursor_) gdk_window_set_cursor(gtk_widget_get_window(area), self->cursor_);
  }

  static void onSizeAllocate(GtkWidget*, GdkRectangle* a, TopWindow* t) {
    if (t->dying || (a->width == t->clientW && a->height == t->clientH)) return;
    t->clientW = a->width;
    t->clientH = a->height;
    services().input.resized(t->hwnd, a->width, a->height);
  }

  static gboolean onConfigure(GtkWidget* widget, GdkEventConfigure*, TopWindow* t) {
    if (t->dying) return FALSE;
    GdkWindow* w = gtk_widget_get_window(t->area ? t->area : widget);
    if (!w) return FALSE;
    int x = 0, y = 0;
    gdk_window_get_origin(w, &x, &y);
    if (x != t->originX || y != t->originY) {
      t->originX = x;
      t->originY = y;
      services().input.moved(t->hwnd, x, y);
    }
    return FALSE;
  }

  static gboolean onMotion(GtkWidget*, GdkEventMotion* e, TopWindow* t) {
    if (t->dying || !t->enabled) return TRUE;
    services().input.mouseMove(t->hwnd, whole(e->x), whole(e->y));
    return TRUE;
  }

  static gboolean onButton(GtkWidget* widget, GdkEventButton* e, TopWindow* t) {
    if (t->dying || !t->enabled) return TRUE;
    // GTK adds a double and a triple press after the plain ones; USER makes its own.
    if (e->type != GDK_BUTTON_PRESS && e->type != GDK_BUTTON_RELEASE) return TRUE;
    if (e->type == GDK_BUTTON_PRESS) {
      closeTable(t->hwnd);  // a click ends the keyboard's reading of a table
      gtk_widget_grab_focus(widget);
    }
    services().input.mouseButton(t->hwnd, whole(e->x), whole(e->y), buttonOf(e->button), e->type == GDK_BUTTON_PRESS);
    return TRUE;
  }

  static gboolean onKey(GtkWidget*, GdkEventKey* e, TopWindow* t) {
    if (t->dying || !t->enabled) return TRUE;
    const bool down = e->type == GDK_KEY_PRESS;
    const HWND top = t->hwnd;
    // A table read from the keyboard takes its keys; the links' menu takes
    // its key, and a window without links passes it on.
    if (tableKey(t->area, top, e)) return TRUE;
    if (isLinkMenuKey(e) && popUpLinkMenu(t->area, top, reinterpret_cast<GdkEvent*>(e))) return TRUE;
    if (UINT vk = virtualKeyOf(e)) services().input.key(top, vk, down);
    if (down) {
      for (unsigned char c : typedBytesOf(e)) services().input.character(top, c);
    }
    return TRUE;
  }

  static gboolean onDelete(GtkWidget*, GdkEvent*, TopWindow* t) {
    // A disabled window (the owner of a modal dialog) does not close.
    if (!t->dying && t->enabled) services().input.closeRequested(t->hwnd);
    return TRUE;
  }

  // Something outside destroyed the window on the display (a tool, a dying
  // window manager): the user can no longer reach it, so it closes as the
  // system menu's Close would, rather than leaving a program without a window.
  static gboolean onDestroyedOutside(GtkWidget*, GdkEvent*, TopWindow* t) {
    if (!t->dying) services().input.closeRequested(t->hwnd);
    return FALSE;
  }

#ifdef GDK_WINDOWING_X11
  // Another client destroyed a window of ours on the X server. GDK would
  // warn of it and then take the toolkit's window apart in an order that
  // its own checks complain of; so the toolkit's window goes here, before
  // GDK reads the event, with the server's refusals of what is still said
  // of the window it no longer has ignored, and the program then closes
  // the window as the system menu's Close would.
  static GdkFilterReturn onXEvent(GdkXEvent* xevent, GdkEvent*, gpointer data) {
    const auto* e = static_cast<const XEvent*>(xevent);
    if (e->type != DestroyNotify) return GDK_FILTER_CONTINUE;
    auto* host = static_cast<GtkHost*>(data);
    for (auto& [id, t] : host->windows_) {
      GdkWindow* w = t->window && !t->dying ? gtk_widget_get_window(t->window) : nullptr;
      if (!w || gdk_x11_window_get_xid(w) != e->xdestroywindow.window) continue;
      gdk_x11_display_error_trap_push(host->display_);
      gtk_widget_destroy(t->window);  // onWidgetGone forgets it
      gdk_x11_display_error_trap_pop_ignored(host->display_);
      services().input.closeRequested(t->hwnd);
      return GDK_FILTER_REMOVE;
    }
    return GDK_FILTER_CONTINUE;
  }
#endif

  static void onWidgetGone(GtkWidget*, TopWindow* t) {
    if (t->dying) return;
    t->window = nullptr;
    t->area = nullptr;
  }

  static gboolean onWindowState(GtkWidget*, GdkEventWindowState* e, TopWindow* t) {
    if (t->dying || !(e->changed_mask & GDK_WINDOW_STATE_ICONIFIED)) return FALSE;
    const bool iconic = (e->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    if (iconic != t->minimized) {
      t->minimized = iconic;
      services().input.minimized(t->hwnd, iconic);
    }
    return FALSE;
  }

  // The window went to a screen of another scale: USER paints it anew at that scale.
  static void onScaleFactor(GObject*, GParamSpec*, TopWindow* t) {
    if (!t->dying) services().input.scaleChanged(t->hwnd);
  }

  static gboolean onFocus(GtkWidget*, GdkEventFocus* e, TopWindow* t) {
    if (!t->dying) services().input.focusChanged(t->hwnd, e->in != 0);
    return FALSE;
  }

  // The desktop's text scaling as GTK applies it to its own text: Xft.dpi
  // or the desktop's text-scaling factor, times GDK_DPI_SCALE. Read once,
  // so that every font of the run agrees.
  static int textResolution(GdkDisplay* display) {
    GdkScreen* screen = display ? gdk_display_get_default_screen(display) : nullptr;
    const double dpi = screen ? gdk_screen_get_resolution(screen) : -1;
    return dpi > 0 ? static_cast<int>(std::lround(dpi)) : 96;
  }

  GdkDisplay* display_;
  int logicalDpi_;
  std::map<WORD, std::unique_ptr<TopWindow>> windows_;
  GdkCursor* cursor_ = nullptr;
  user::CursorImage current_;
  GdkPixbuf* icon_ = nullptr;
  std::vector<GdkPixbuf*> iconSizes_;  // the installed sizes of the program's icon, smallest first
  bool iconsLoaded_ = false;
  guint iconIdle_ = 0;  // the pending read of the installed sizes
  bool clipboardSet_ = false;
};

// The message is made with the host: the handlers below can only write
// what is there.
std::string& displayLostMessage() {
  static std::string message;
  return message;
}

// The display went away (the X server or the compositor was shut down, the
// session ended): say so and end with the code the README gives for it.
// Nothing can be drawn or asked of the display any more.
[[noreturn]] void displayLost() {
  const std::string& message = displayLostMessage();
  if (::write(STDERR_FILENO, message.data(), message.size()) < 0) {
  }
  ::_exit(kExitDisplayLost);
}

#ifdef GDK_WINDOWING_X11
// Xlib would end the program itself when this returns.
int onDisplayLost(Display*) { displayLost(); }
#endif

#ifdef GDK_WINDOWING_WAYLAND
// GDK tells a lost compositor in a message of its own and ends the program
// with 1 right after it. A message from GDK while the connection has
// failed, or its socket was hung up on, is that loss; every other message
// is written as GLib writes it.
GLogWriterOutput onLogMessage(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer display) {
  bool fromGdk = false;
  for (gsize i = 0; i < count; ++i) {
    if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0 && fields[i].length < 0)
      fromGdk = std::strcmp(static_cast<const char*>(fields[i].value), "Gdk") == 0;
  }
  if (fromGdk) {
    wl_display* wl = gdk_wayland_display_get_wl_display(static_cast<GdkDisplay*>(display));
    pollfd pfd{wl ? wl_display_get_fd(wl) : -1, POLLIN, 0};
    const bool hungUp = pfd.fd >= 0 && ::poll(&pfd, 1, 0) > 0 && (pfd.revents & (POLLHUP | POLLERR)) != 0;
    if (wl && (wl_display_get_error(wl) != 0 || hungUp)) displayLost();
  }
  return g_log_writer_default(level, fields, count, nullptr);
}
#endif

}  // namespace

std::unique_ptr<user::Driver> tryMakeHost(int& argc, char**& argv) {
  // The layer draws with cairo only: GDK need not load OpenGL at start-up,
  // which costs about 50 MB and half the start-up time. A user's own
  // GDK_GL stays, and programs started later do not inherit ours.
  const bool usersGl = g_getenv("GDK_GL") != nullptr;
  if (!usersGl) g_setenv("GDK_GL", "disable", TRUE);
  // GDK opens the display first. A compositor without any input seat (a
  // headless one) has no keyboard, and GTK, which takes the modifiers of its
  // key bindings from the keyboard's keymap while it initialises, would ask
  // for the keyboard of a seat that is not there; it gets the usual
  // modifiers instead.
  bool opened = gdk_init_check(&argc, &argv);
  if (opened) {
    GdkDisplay* display = gdk_display_get_default();
    if (display && !gdk_display_get_default_seat(display)) {
      gtk_accelerator_set_default_mod_mask(static_cast<GdkModifierType>(
          GDK_CONTROL_MASK | GDK_SHIFT_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK | GDK_HYPER_MASK | GDK_META_MASK));
    }
    opened = gtk_init_check(&argc, &argv);
  }
  if (!usersGl) g_unsetenv("GDK_GL");
  if (!opened) return nullptr;
  if (!gdk_display_get_default()) return nullptr;
  displayLostMessage() = services().program.name() + ": lost the connection to the display\n";
#ifdef GDK_WINDOWING_X11
  if (GDK_IS_X11_DISPLAY(gdk_display_get_default())) XSetIOErrorHandler(onDisplayLost);
#endif
#ifdef GDK_WINDOWING_WAYLAND
  if (GdkDisplay* display = gdk_display_get_default(); GDK_IS_WAYLAND_DISPLAY(display)) {
    g_log_set_writer_func(onLogMessage, display, nullptr);
  }
#endif
  return std::make_unique<GtkHost>();
}

}  // namespace win16::gtk
