// The handle table of windows: 16-bit handles, handed out in turn so that a
// freed handle comes back only after every other value has been used.
#include <array>
#include <cstring>

#include "kernel/handle_slots.h"
#include "user/controls/controls.h"
#include "user/messages/messages.h"
#include "user/windows/window.h"

namespace win16::user {
namespace {

struct Table {
  HandleSlots<Window> slots;
  WORD next = 0x0100;
  std::vector<HWND> tops;
  HWND desktop;
};

Table& table() {
  static Table t;
  return t;
}

void registerSystemClass(const char* name, WNDPROC proc, UINT style, INT16 wndExtra, LPCSTR cursor, HBRUSH background) {
  WNDCLASS wc{};
  wc.style = style | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = wndExtra;
  wc.hCursor = LoadCursor(HINSTANCE(), cursor);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  wc.hInstance = HINSTANCE();
  addSystemClass(wc);
}

bool started = false;

}  // namespace

void resetWindowTable() {
  Table& t = table();
  for (std::size_t h = 0; h < t.slots.end(); ++h) t.slots.reset(static_cast<WORD>(h));
  t.next = 0x0100;
  t.tops.clear();
  t.desktop = HWND();
  started = false;
}

void ensureStarted() {
  if (started) return;
  started = true;
  registerSystemClass("BUTTON", ButtonWndProc, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, 8, IDC_ARROW, HBRUSH());
  registerSystemClass("EDIT", EditWndProc, CS_DBLCLKS, 8, IDC_IBEAM, HBRUSH());
  registerSystemClass("STATIC", StaticWndProc, 0, 8, IDC_ARROW, HBRUSH());
  // The dialog class keeps DLGWINDOWEXTRA (30) bytes for the dialog manager.
  registerSystemClass("#32770", DialogWndProc, CS_SAVEBITS, 30, IDC_ARROW, HBRUSH(COLOR_WINDOW + 1));
  watchFocus(DialogFocusMoved);

  // The desktop: a window that covers the screen and has no procedure of its own.
  auto w = std::make_unique<Window>();
  w->proc = DefWindowProc;
  w->style = WS_VISIBLE;
  w->rect =
      RECT{0, 0, static_cast<INT16>(GetSystemMetrics(SM_CXSCREEN)), static_cast<INT16>(GetSystemMetrics(SM_CYSCREEN))};
  table().desktop = newHandle(std::move(w));
}

Window* find(HWND hwnd) {
  if (!hwnd) return nullptr;
  Window* w = table().slots.get(hwnd.h);
  return w;
}

HWND newHandle(std::unique_ptr<Window> w) {
  Table& t = table();
  for (int tries = 0; tries < 0x10000; ++tries) {
    WORD h = t.next;
    t.next = static_cast<WORD>(t.next + 1);
    if (t.next == 0) t.next = 0x0100;
    if (h == 0 || t.slots.get(h)) continue;
    w->hwnd = HWND(h);
    t.slots.set(h, std::move(w));
    return HWND(h);
  }
  return HWND();
}

void freeHandle(HWND hwnd) {
  if (hwnd) table().slots.reset(hwnd.h);
}

const std::vector<HWND>& topLevels() { return table().tops; }
void addTopLevel(HWND hwnd) { table().tops.push_back(hwnd); }
void removeTopLevel(HWND hwnd) { std::erase(table().tops, hwnd); }

HWND desktopHandle() {
  ensureStarted();
  return table().desktop;
}

Window* topOf(Window* w) {
  while (w && w->isChild()) w = find(w->parent);
  return w;
}

}  // namespace win16::user
