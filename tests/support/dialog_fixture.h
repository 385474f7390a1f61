// Test dialogs on the headless host: templates written in the 16-bit binary
// layout and registered under a name of their own, steps run at the idle
// points of the modal loop, and pixels read from the window's surface.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "host/headless/headless.h"
#include "kernel/resources.h"
#include "support/layer_reset.h"
#include "user/input.h"
#include "win16.h"

namespace dialog_test {

struct Item {
  INT16 x, y, cx, cy;
  INT16 id;
  std::string cls;  // BUTTON, EDIT, STATIC
  DWORD style;
  std::string text;
};

// Writes a dialog template: header, font and items in the documented layout.
inline std::vector<std::uint8_t> makeTemplate(DWORD style, INT16 x, INT16 y, INT16 cx, INT16 cy,
                                              const std::string& caption, const std::vector<Item>& items,
                                              WORD points = 8, const std::string& face = "MS Sans Serif") {
  std::vector<std::uint8_t> b;
  auto w8 = [&](unsigned v) { b.push_back(static_cast<std::uint8_t>(v)); };
  auto w16 = [&](unsigned v) {
    w8(v & 0xFF);
    w8((v >> 8) & 0xFF);
  };
  auto w32 = [&](DWORD v) {
    w16(v & 0xFFFF);
    w16(v >> 16);
  };
  auto str = [&](const std::string& s) {
    for (char c : s) w8(static_cast<unsigned char>(c));
    w8(0);
  };
  w32(style);
  w8(static_cast<unsigned>(items.size()));
  w16(static_cast<WORD>(x));
  w16(static_cast<WORD>(y));
  w16(static_cast<WORD>(cx));
  w16(static_cast<WORD>(cy));
  w8(0);  // no menu
  w8(0);  // the dialog class
  str(caption);
  if (style & DS_SETFONT) {
    w16(points);
    str(face);
  }
  for (const Item& it : items) {
    w16(static_cast<WORD>(it.x));
    w16(static_cast<WORD>(it.y));
    w16(static_cast<WORD>(it.cx));
    w16(static_cast<WORD>(it.cy));
    w16(static_cast<WORD>(it.id));
    w32(it.style);
    if (it.cls == "BUTTON")
      w8(0x80);
    else if (it.cls == "EDIT")
      w8(0x81);
    else if (it.cls == "STATIC")
      w8(0x82);
    else
      str(it.cls);
    str(it.text);
    w8(0);
  }
  return b;
}

// Registers the bytes under `name` until the layer is reset; the bytes
// themselves are kept for the life of the process.
inline void addTemplate(const char* name, std::vector<std::uint8_t> bytes) {
  static std::deque<std::vector<std::uint8_t>> keep;
  keep.push_back(std::move(bytes));
  win16::res::add(RT_DIALOG, name, keep.back().data(), keep.back().size());
}

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_MODALFRAME;

// A dialog with every kind of control: two push buttons (OK the default),
// Cancel, a group box holding an edit, a static text, a black frame.
inline const char* everyKindTemplate() {
  if (win16::res::find(win16::res::programInstance(), RT_DIALOG, "TESTDLG").empty()) {
    addTemplate(
        "TESTDLG",
        makeTemplate(kDialogStyle, 10, 10, 200, 120, "Test",
                     {
                         {10, 10, 120, 40, 300, "BUTTON", kChild | BS_GROUPBOX, "Group"},
                         {20, 24, 60, 12, 100, "EDIT", kChild | WS_BORDER | WS_TABSTOP | ES_LEFT, "abc"},
                         {140, 10, 50, 14, IDOK, "BUTTON", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK"},
                         {140, 30, 50, 14, IDCANCEL, "BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, "&Cancel"},
                         {140, 50, 50, 14, 201, "BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, "More"},
                         {10, 60, 120, 20, 400, "STATIC", kChild | SS_LEFT, "A static text that wraps onto two lines"},
                         {10, 85, 60, 25, 401, "STATIC", kChild | SS_BLACKFRAME, ""},
                     }));
  }
  return "TESTDLG";
}

// What a dialog procedure saw, for the tests to look at afterwards.
struct Seen {
  std::vector<INT16> commands;  // WM_COMMAND ids, in order
  std::vector<UINT> codes;      // their notification codes
  std::vector<HWND> senders;    // their control handles
  LPARAM initParam = 0;
  HWND initFocusOffer;
  int setFonts = 0;
  bool setFontBeforeInit = false;
  bool initSeen = false;
  bool visibleAtInit = true;
  // Ids that end the dialog with themselves as the result.
  std::vector<INT16> endOn = {IDOK, IDCANCEL};

  // The ids of the commands with BN_CLICKED (Enter, Escape and Close too).
  std::vector<INT16> clicks() const {
    std::vector<INT16> out;
    for (std::size_t i = 0; i < commands.size(); ++i) {
      if (codes[i] == BN_CLICKED) out.push_back(commands[i]);
    }
    return out;
  }
  int count(INT16 id, UINT code) const {
    int n = 0;
    for (std::size_t i = 0; i < commands.size(); ++i) n += commands[i] == id && codes[i] == code;
    return n;
  }
};

inline Seen*& seen() {
  static Seen* s = nullptr;
  return s;
}

inline BOOL RecordingProc(HWND hdlg, UINT message, WPARAM wParam, LPARAM lParam) {
  Seen* s = seen();
  if (!s) return FALSE;
  switch (message) {
    case WM_SETFONT:
      s->setFonts++;
      if (!s->initSeen) s->setFontBeforeInit = true;
      return FALSE;
    case WM_INITDIALOG:
      s->initSeen = true;
      s->visibleAtInit = IsWindowVisible(hdlg);
      s->initParam = lParam;
      s->initFocusOffer = HWND(static_cast<WORD>(wParam));
      return TRUE;
    case WM_COMMAND: {
      const INT16 id = static_cast<INT16>(wParam);
      s->commands.push_back(id);
      s->codes.push_back(HIWORD(lParam));
      s->senders.push_back(HWND(LOWORD(lParam)));
      if (HIWORD(lParam) == BN_CLICKED) {
        for (INT16 e : s->endOn) {
          if (e == id) EndDialog(hdlg, id);
        }
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// A fresh headless host for each test, and a Seen record in place.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    support::resetLayer();
    seen() = &record;
  }
  void TearDown() override {
    win16::headless::clearIdleActions();
    seen() = nullptr;
  }

  // Queues steps for the idle points of the loop; the first finds the dialog.
  void steps(std::vector<std::function<void()>> actions) {
    win16::headless::onIdle([this] { dlg = win16::headless::activeWindow(); });
    for (auto& a : actions) win16::headless::onIdle(std::move(a));
  }
  static INT16 run(const char* name, LPARAM param = 0, HWND owner = HWND()) {
    return DialogBoxParam(win16::res::programInstance(), name, owner, RecordingProc, param);
  }

  Seen record;
  HWND dlg;
};

inline std::string textOf(HWND hwnd) {
  char buf[512] = {};
  GetWindowText(hwnd, buf, sizeof buf);
  return buf;
}

// A pixel of a top-level window's client surface, as 0xRRGGBB.
inline std::uint32_t pixel(HWND top, int x, int y) {
  cairo_surface_t* s = win16::input::surfaceOf(top);
  if (!s) return 0xFFFFFFFFu;
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  if (x < 0 || y < 0 || x >= w || y >= h) return 0xFFFFFFFFu;
  const auto* row = reinterpret_cast<const std::uint32_t*>(
      cairo_image_surface_get_data(s) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s));
  return row[x] & 0xFFFFFF;
}

// Where a control's client area lies in its top-level window's client area.
inline RECT rectInTop(HWND ctl) {
  RECT rc;
  GetWindowRect(ctl, &rc);
  HWND top = ctl;
  while (GetParent(top)) top = GetParent(top);
  POINT a{rc.left, rc.top}, b{rc.right, rc.bottom};
  ScreenToClient(top, &a);
  ScreenToClient(top, &b);
  return RECT{a.x, a.y, b.x, b.y};
}

constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kFace = 0xC0C0C0;

}  // namespace dialog_test
