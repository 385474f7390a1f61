// Input for the headless host, as a user at a keyboard and mouse gives it:
// the pointer moves before it clicks, keys go down and up, and a key that
// makes a printable character delivers it between the two.
#include "host/headless/headless_state.h"
#include "user/input.h"
#include "user/inspect.h"

namespace win16::headless {
namespace {

POINT toScreen(HWND top, int x, int y) {
  return inspect::clientToScreen(top, POINT{static_cast<INT16>(x), static_cast<INT16>(y)});
}

void pointerAt(HWND top, int x, int y) {
  POINT s = toScreen(top, x, y);
  setCursorPos(s.x, s.y);
}

// The character a key gives with no modifier but Shift, 0 for none.
unsigned char printable(UINT vk, bool shift) {
  if (vk == VK_SPACE) return ' ';
  if (vk >= 'A' && vk <= 'Z') return static_cast<unsigned char>(shift ? vk : vk - 'A' + 'a');
  if (vk >= '0' && vk <= '9' && !shift) return static_cast<unsigned char>(vk);
  return 0;
}

}  // namespace

void mouseMove(HWND top, int x, int y) {
  pointerAt(top, x, y);
  input::mouseMove(top, x, y);
}

void mouseDown(HWND top, int x, int y) {
  pointerAt(top, x, y);
  input::mouseMove(top, x, y);
  input::mouseButton(top, x, y, input::Button::Left, true);
}

void mouseUp(HWND top, int x, int y) {
  pointerAt(top, x, y);
  input::mouseButton(top, x, y, input::Button::Left, false);
}

void click(HWND top, int x, int y) {
  mouseDown(top, x, y);
  mouseUp(top, x, y);
}

bool clickControl(HWND top, int controlId) {
  HWND c = inspect::findControl(top, controlId);
  if (!c || !inspect::isVisible(c)) return false;
  const POINT centre = inspect::centreIn(top, c);
  click(top, centre.x, centre.y);
  return true;
}

void keyWith(HWND top, UINT vk, bool shift, bool ctrl) {
  if (shift) input::key(top, VK_SHIFT, true);
  if (ctrl) input::key(top, VK_CONTROL, true);
  input::key(top, vk, true);
  if (!ctrl)
    if (unsigned char ch = printable(vk, shift)) input::character(top, ch);
  input::key(top, vk, false);
  if (ctrl) input::key(top, VK_CONTROL, false);
  if (shift) input::key(top, VK_SHIFT, false);
}

void key(HWND top, UINT vk) { keyWith(top, vk, false, false); }

void typeText(HWND top, const std::string& cp1251) {
  for (unsigned char ch : cp1251) input::character(top, ch);
}

void resize(HWND top, int clientW, int clientH) { input::resized(top, clientW, clientH); }

void minimize(HWND top, bool minimized) { input::minimized(top, minimized); }

void close(HWND top) { input::closeRequested(top); }

}  // namespace win16::headless
