/*
 * Registers window classes whose procedure records each message before a hook or DefWindowProc
 * answers it, and reads back that record and the pixels of a surface. The log and the hook are
 * static and outlive a test, so UserTest empties both before and after each one.
 */
#include "support/user_fixture.h"

#include <cairo.h>

#include <cstddef>

#include "support/layer_reset.h"

namespace usertest {

std::vector<Logged>& log() {
  static std::vector<Logged> l;
  return l;
}

Hook& hook() {
  static Hook h;
  return h;
}

LRESULT CALLBACK_LoggingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  log().push_back(Logged{hwnd, message, wParam, lParam});
  LRESULT r = 0;
  // The message is logged by now, so a hook that answers it cannot hide it.
  if (hook() && hook()(hwnd, message, wParam, lParam, &r)) return r;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

HINSTANCE testInstance() { return HINSTANCE(0x0777); }

const char* loggingClass(const char* name, UINT style, HBRUSH background, HCURSOR cursor, INT16 wndExtra) {
  WNDCLASS wc{};
  if (!GetClassInfo(testInstance(), name, &wc)) {
    wc.style = style;
    wc.lpfnWndProc = CALLBACK_LoggingProc;
    wc.cbWndExtra = wndExtra;
    wc.hInstance = testInstance();
    wc.hCursor = cursor ? cursor : LoadCursor(HINSTANCE(), IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    EXPECT_TRUE(RegisterClass(&wc)) << name;
  }
  return name;
}

std::vector<UINT> messagesOf(HWND hwnd) {
  std::vector<UINT> out;
  for (auto& m : log())
    if (m.hwnd == hwnd) out.push_back(m.message);
  return out;
}

std::vector<UINT> messagesOfAll() {
  std::vector<UINT> out;
  for (auto& m : log()) out.push_back(m.message);
  return out;
}

int count(HWND hwnd, UINT message) {
  int n = 0;
  for (auto& m : log())
    if (m.hwnd == hwnd && m.message == message) ++n;
  return n;
}

COLORREF pixel(HWND top, int x, int y) {
  cairo_surface_t* s = win16::input::surfaceOf(top);
  // RGB leaves the top byte zero, so this value differs even from white.
  if (!s) return 0xFFFFFFFF;
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const std::ptrdiff_t stride = cairo_image_surface_get_stride(s);
  // The stride counts bytes, so the row is found before the cast to 32-bit pixels.
  const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
  return RGB(static_cast<BYTE>((p >> 16) & 0xFF), static_cast<BYTE>((p >> 8) & 0xFF), static_cast<BYTE>(p & 0xFF));
}

void UserTest::SetUp() {
  support::resetLayer();
  log().clear();
  hook() = nullptr;
}

void UserTest::TearDown() {
  // Goes before the windows do: their last messages must not reach a lambda whose captured locals
  // ended with the test body.
  hook() = nullptr;
  for (HWND h : win16::headless::topLevelWindows()) DestroyWindow(h);
  win16::headless::clearIdleActions();
  log().clear();
}

}  // namespace usertest
