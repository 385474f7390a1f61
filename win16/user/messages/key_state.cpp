// Key state: as the host reports it (input), and as the program sees it
// (GetKeyState), which follows the key and button messages as they are
// taken from the queue.
#include <array>

#include "user/messages/messages.h"
#include "user/windows/window.h"

namespace win16::user {
namespace {

std::array<BYTE, 256> keys{};
std::array<BYTE, 256> syncKeys{};

}  // namespace

void resetKeys() {
  keys.fill(0);
  syncKeys.fill(0);
}

BYTE* keyStateTable() { return keys.data(); }

void setSyncKey(UINT vk, bool down) {
  if (vk > 255) return;
  BYTE& k = syncKeys[vk];
  if (down)
    k = static_cast<BYTE>(((k & 0x80) ? k : (k ^ 0x01)) | 0x80);
  else
    k = static_cast<BYTE>(k & ~0x80);
}

void releaseHeldKeys() {
  for (std::size_t vk = 0; vk < keys.size(); ++vk) {
    if (vk == VK_LBUTTON || vk == VK_RBUTTON || vk == 0x04 /* VK_MBUTTON */) continue;  // the mouse is not the keyboard
    keys[vk] = static_cast<BYTE>(keys[vk] & ~0x80);
    syncKeys[vk] = static_cast<BYTE>(syncKeys[vk] & ~0x80);
  }
}

}  // namespace win16::user

using namespace win16::user;

INT16 GetKeyState(INT16 vk) {
  if (vk < 0 || vk > 255) return 0;
  BYTE k = syncKeys[static_cast<std::size_t>(vk)];
  return static_cast<INT16>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}
