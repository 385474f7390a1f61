// What the GTK host makes of key events: the virtual key, and the code
// page 1251 character that a key types (control characters are USER's).
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/gtk/gtk_host.h"
#include "host/gtk/gtk_parts.h"
#include "win16/user.h"

namespace {

GdkEventKey keyEvent(guint keyval, guint state = 0) {
  GdkEventKey e{};
  e.type = GDK_KEY_PRESS;
  e.keyval = keyval;
  e.state = state;
  return e;
}

struct KeyCase {
  guint keyval;
  guint state;
  UINT vk;
  const char* typed;  // code page 1251
};

TEST(GtkKeys, VirtualKeysAndTypedCharacters) {
  const KeyCase cases[] = {
      {GDK_KEY_Tab, 0, VK_TAB, ""},
      {GDK_KEY_ISO_Left_Tab, GDK_SHIFT_MASK, VK_TAB, ""},  // Shift+Tab
      {GDK_KEY_Return, 0, VK_RETURN, ""},
      {GDK_KEY_KP_Enter, 0, VK_RETURN, ""},
      {GDK_KEY_Escape, 0, VK_ESCAPE, ""},
      {GDK_KEY_BackSpace, 0, VK_BACK, ""},
      {GDK_KEY_Shift_L, 0, VK_SHIFT, ""},
      {GDK_KEY_Control_R, 0, VK_CONTROL, ""},
      {GDK_KEY_Delete, 0, VK_DELETE, ""},
      {GDK_KEY_KP_Home, 0, VK_HOME, ""},
      {GDK_KEY_a, 0, 'A', "a"},
      {GDK_KEY_A, GDK_SHIFT_MASK, 'A', "A"},
      {GDK_KEY_c, GDK_CONTROL_MASK, 'C', ""},  // Ctrl+C types nothing here
      {GDK_KEY_x, GDK_MOD1_MASK, 'X', ""},
      {GDK_KEY_7, 0, '7', "7"},
      {GDK_KEY_ampersand, GDK_SHIFT_MASK, '7', "&"},
      {GDK_KEY_KP_3, 0, 0x63, "3"},
      {GDK_KEY_F4, 0, VK_F4, ""},
      {GDK_KEY_period, 0, 0xBE, "."},
      {GDK_KEY_space, 0, VK_SPACE, " "},
      {GDK_KEY_Cyrillic_zhe, 0, 0, "\xE6"},  // ж: no key of the first layout known without a display
      {GDK_KEY_Cyrillic_IO, 0, 0, "\xA8"},   // Ё
      {GDK_KEY_EuroSign, 0, 0, "\x88"},      // € has a place in code page 1251
      {GDK_KEY_Greek_alpha, 0, 0, "?"},      // α has none
  };
  for (const auto& c : cases) {
    GdkEventKey e = keyEvent(c.keyval, c.state);
    SCOPED_TRACE(gdk_keyval_name(c.keyval));
    EXPECT_EQ(win16::gtk::virtualKeyOf(&e), c.vk);
    EXPECT_EQ(win16::gtk::typedBytesOf(&e), c.typed);
  }
}

TEST(GtkHost, NoDisplayGivesNoHost) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  int argc = 1;
  char name[] = "zeph";
  char* args[] = {name, nullptr};
  char** argv = args;
  EXPECT_EQ(win16::gtk::tryMakeHost(argc, argv), nullptr);
}

}  // namespace
