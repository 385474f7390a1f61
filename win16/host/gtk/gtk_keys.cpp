/*
 * Turns a GDK key event into the two things USER takes: a virtual key that names the key, and the
 * bytes of the character it types. The host's key handler asks for the virtual key on press and
 * release alike, and for the bytes on a press only. The two answers are independent, so a key may
 * give either one, both or neither. Nothing is kept between events.
 */
#include <gdk/gdkkeysyms.h>

#include <string>

#include "host/gtk/gtk_parts.h"
#include "host/gtk/gtk_services.h"
#include "win16/keys.h"

namespace win16::gtk {
namespace {

constexpr UINT kVkNumpad0 = 0x60;

// Maps by keysym alone, so left and right modifiers fold into one key, and both characters of a
// punctuation key give the same code. Returns 0 for a keysym it does not know, which callers take
// as no key.
UINT keyOfKeyval(guint kv) {
  switch (kv) {
    case GDK_KEY_BackSpace:
      return VK_BACK;
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab:
    case GDK_KEY_KP_Tab:
      return VK_TAB;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
      return VK_RETURN;
    case GDK_KEY_Shift_L:
    case GDK_KEY_Shift_R:
      return VK_SHIFT;
    case GDK_KEY_Control_L:
    case GDK_KEY_Control_R:
      return VK_CONTROL;
    case GDK_KEY_Alt_L:
    case GDK_KEY_Alt_R:
    case GDK_KEY_Meta_L:
    case GDK_KEY_Meta_R:
      return VK_MENU;
    case GDK_KEY_Escape:
      return VK_ESCAPE;
    case GDK_KEY_space:
    case GDK_KEY_KP_Space:
      return VK_SPACE;
    case GDK_KEY_Page_Up:
    case GDK_KEY_KP_Page_Up:
      return VK_PRIOR;
    case GDK_KEY_Page_Down:
    case GDK_KEY_KP_Page_Down:
      return VK_NEXT;
    case GDK_KEY_End:
    case GDK_KEY_KP_End:
      return VK_END;
    case GDK_KEY_Home:
    case GDK_KEY_KP_Home:
      return VK_HOME;
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left:
      return VK_LEFT;
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up:
      return VK_UP;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right:
      return VK_RIGHT;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down:
      return VK_DOWN;
    case GDK_KEY_Insert:
    case GDK_KEY_KP_Insert:
      return VK_INSERT;
    case GDK_KEY_Delete:
    case GDK_KEY_KP_Delete:
      return VK_DELETE;
    // The punctuation keys of a US keyboard (VK_OEM_*).
    case GDK_KEY_semicolon:
    case GDK_KEY_colon:
      return 0xBA;
    case GDK_KEY_equal:
    case GDK_KEY_plus:
      return 0xBB;
    case GDK_KEY_comma:
    case GDK_KEY_less:
      return 0xBC;
    case GDK_KEY_minus:
    case GDK_KEY_underscore:
      return 0xBD;
    case GDK_KEY_period:
    case GDK_KEY_greater:
      return 0xBE;
    case GDK_KEY_slash:
    case GDK_KEY_question:
      return 0xBF;
    case GDK_KEY_grave:
    case GDK_KEY_asciitilde:
      return 0xC0;
    case GDK_KEY_bracketleft:
    case GDK_KEY_braceleft:
      return 0xDB;
    case GDK_KEY_backslash:
    case GDK_KEY_bar:
      return 0xDC;
    case GDK_KEY_bracketright:
    case GDK_KEY_braceright:
      return 0xDD;
    case GDK_KEY_apostrophe:
    case GDK_KEY_quotedbl:
      return 0xDE;
    default:
      break;
  }
  // Virtual keys of letters are the capitals, whatever Shift or Caps Lock did: GDK_KEY_c is 2 past
  // GDK_KEY_a and gives 'C'.
  if (kv >= GDK_KEY_a && kv <= GDK_KEY_z) return static_cast<UINT>('A' + (kv - GDK_KEY_a));
  if (kv >= GDK_KEY_A && kv <= GDK_KEY_Z) return static_cast<UINT>(kv);
  if (kv >= GDK_KEY_0 && kv <= GDK_KEY_9) return static_cast<UINT>(kv);
  // Only digits of the keypad arrive here, 5 giving 0x65; its navigation keysyms were matched in
  // the switch.
  if (kv >= GDK_KEY_KP_0 && kv <= GDK_KEY_KP_9) return static_cast<UINT>(kVkNumpad0 + (kv - GDK_KEY_KP_0));
  if (kv >= GDK_KEY_F1 && kv <= GDK_KEY_F12) return static_cast<UINT>(VK_F1 + (kv - GDK_KEY_F1));
  // Shifted digits of a US keyboard.
  static constexpr guint kShiftedDigits[] = {
      GDK_KEY_parenright, GDK_KEY_exclam,      GDK_KEY_at,        GDK_KEY_numbersign, GDK_KEY_dollar,
      GDK_KEY_percent,    GDK_KEY_asciicircum, GDK_KEY_ampersand, GDK_KEY_asterisk,   GDK_KEY_parenleft};
  // The place in the table is the digit: an asterisk stands at 8 and gives '8'.
  for (guint d = 0; d < 10; ++d)
    if (kv == kShiftedDigits[d]) return static_cast<UINT>('0' + d);
  return 0;
}

}  // namespace

// The event's own keysym is tried first and the keymap is searched only when that gives 0. The
// handler sends no key for a 0 from here.
UINT virtualKeyOf(const GdkEventKey* event) {
  if (UINT vk = keyOfKeyval(event->keyval)) return vk;
  // A key of another layout (a Cyrillic letter): the key of the first
  // layout at the same place, as a virtual key names the key, not the letter.
  GdkDisplay* display = event->window ? gdk_window_get_display(event->window) : gdk_display_get_default();
  if (!display) return 0;
  GdkKeymap* keymap = gdk_keymap_get_for_display(display);
  guint* keyvals = nullptr;
  GdkKeymapKey* keys = nullptr;
  gint n = 0;
  UINT vk = 0;
  if (gdk_keymap_get_entries_for_keycode(keymap, event->hardware_keycode, &keys, &keyvals, &n)) {
    // Group 0, level 0 is the first layout without Shift. With a US layout first, a Cyrillic
    // letter typed on the A key finds GDK_KEY_a here and gives 'A'.
    for (gint i = 0; i < n && vk == 0; ++i)
      if (keys[i].group == 0 && keys[i].level == 0) vk = keyOfKeyval(keyvals[i]);
    // GDK hands both arrays over to the caller when it finds entries.
    g_free(keys);
    g_free(keyvals);
  }
  return vk;
}

std::string typedBytesOf(const GdkEventKey* event) {
  // Enter, Escape, Tab, Backspace and Ctrl with a letter give their control
  // characters in USER's TranslateMessage, as on Windows; Alt types nothing.
  if (event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) return {};
  const gunichar uc = gdk_keyval_to_unicode(event->keyval);
  // Keys without a character, such as arrows, give 0.
  if (uc == 0 || g_unichar_iscntrl(uc)) return {};
  // g_unichar_to_utf8 writes at most 6 bytes and no terminator; the zeroed buffer ends the string.
  char utf8[8] = {};
  g_unichar_to_utf8(uc, utf8);
  return services().texts.fromUtf8(utf8);
}

}  // namespace win16::gtk
