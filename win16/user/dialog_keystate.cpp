// Shift and Ctrl in step with the key messages: set by their WM_KEYDOWN,
// cleared by their WM_KEYUP, as the messages are handled.
#include "user/dialog_manager.h"

namespace win16::dialog {
namespace {

struct Tracked {
  bool known = false;
  bool down = false;
};

Tracked& slot(UINT vk) {
  static Tracked shift, control, other;
  return vk == VK_SHIFT ? shift : vk == VK_CONTROL ? control : other;
}

}  // namespace

void noteKey(UINT message, WPARAM vk) {
  if (vk != VK_SHIFT && vk != VK_CONTROL) return;
  Tracked& t = slot(vk);
  if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
    t = {true, true};
  } else if (message == WM_KEYUP || message == WM_SYSKEYUP) {
    t = {true, false};
  }
}

bool modifierDown(UINT vk) {
  const Tracked& t = slot(vk);
  if (t.known) return t.down;
  return GetKeyState(static_cast<INT16>(vk)) < 0;
}

}  // namespace win16::dialog
