// The accessible model on plain windows: the off-screen record of what a
// window of the program's classes paints, the roles that follow from it,
// names from texts and group boxes, switching off, and the events.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "host/headless/headless.h"
#include "support/accessible_tree.h"
#include "support/layer_reset.h"
#include "win16.h"

namespace {

using win16::a11y::Role;

// What the test window paints, changed by each test.
std::function<void(HDC)>& painter() {
  static std::function<void(HDC)> p;
  return p;
}

LRESULT PaintingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc && painter()) painter()(hdc);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

HINSTANCE instance() { return HINSTANCE(0x4A1); }

void Register(const char* name) {
  WNDCLASS wc{};
  if (GetClassInfo(instance(), name, &wc)) return;
  wc.lpfnWndProc = PaintingProc;
  wc.hInstance = instance();
  wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = name;
  ASSERT_TRUE(RegisterClass(&wc));
}

void Text(HDC hdc, int x, int y, const char* s, bool underline = false) {
  LOGFONT lf{};
  lf.lfHeight = -12;
  lf.lfUnderline = underline ? 1 : 0;
  lf.lfCharSet = RUSSIAN_CHARSET;
  HFONT font = CreateFontIndirect(&lf);
  HGDIOBJ old = SelectObject(hdc, font);
  TextOut(hdc, static_cast<INT16>(x), static_cast<INT16>(y), s, static_cast<INT16>(std::strlen(s)));
  SelectObject(hdc, old);
  DeleteObject(font);
}

class WindowModel : public testing::Test {
 protected:
  void SetUp() override {
    support::resetLayer();
    Register("TestTop");
    Register("TestPane");
    top = CreateWindow("TestTop", "Top", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200, HWND(), HMENU(), instance(),
                       nullptr);
    ASSERT_TRUE(top);
    win16::a11y::setActive(true);
    listener_ = win16::a11y::listen([this](const win16::a11y::Event& e) { events.push_back(e); });
  }
  void TearDown() override {
    win16::a11y::unlisten(listener_);
    win16::a11y::setActive(false);
    painter() = nullptr;
    DestroyWindow(top);
  }
  HWND pane(int x = 0, int y = 0, int w = 200, int h = 100) {
    return CreateWindow("TestPane", "", WS_CHILD | WS_VISIBLE, static_cast<INT16>(x), static_cast<INT16>(y),
                        static_cast<INT16>(w), static_cast<INT16>(h), top, HMENU(7), instance(), nullptr);
  }
  HWND control(const char* cls, const char* text, DWORD style, int x, int y, int w, int h, WORD id = 0) {
    return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, static_cast<INT16>(x), static_cast<INT16>(y),
                        static_cast<INT16>(w), static_cast<INT16>(h), top, HMENU(id), instance(), nullptr);
  }
  int count(win16::a11y::EventKind kind, HWND hwnd) const {
    int n = 0;
    for (const auto& e : events) n += e.kind == kind && e.hwnd == hwnd;
    return n;
  }
  HWND top{};
  std::vector<win16::a11y::Event> events;

 private:
  int listener_ = 0;
};

TEST_F(WindowModel, PaintedTextsInReadingOrderAndPartialPaintsKeepTheRest) {
  const char* bottom = "C";
  painter() = [&](HDC hdc) {
    Text(hdc, 80, 2, "B");
    Text(hdc, 2, 60, bottom);
    Text(hdc, 2, 2, "A");
  };
  HWND p = pane();
  win16::headless::pumpUntilIdle();
  auto texts = win16::a11y::paintedTexts(p);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].utf8, "A");
  EXPECT_EQ(texts[1].utf8, "B");
  EXPECT_EQ(texts[2].utf8, "C");
  EXPECT_EQ(win16::a11y::describe(p)->text, "A B\nC");

  // Only the lower half paints: what lies above stays as it was, even if
  // the paint draws something else there now (it does not reach the screen).
  bottom = "D";
  painter() = [&](HDC hdc) {
    Text(hdc, 80, 2, "Z");
    Text(hdc, 2, 60, bottom);
  };
  events.clear();
  const RECT lower{0, 50, 200, 100};
  InvalidateRect(p, &lower, TRUE);
  win16::headless::pumpUntilIdle();
  EXPECT_EQ(win16::a11y::describe(p)->text, "A B\nD");
  EXPECT_EQ(count(win16::a11y::EventKind::TextChanged, p), 1);

  // The same picture again is no change.
  events.clear();
  InvalidateRect(p, &lower, TRUE);
  win16::headless::pumpUntilIdle();
  EXPECT_EQ(count(win16::a11y::EventKind::TextChanged, p), 0);
}

TEST_F(WindowModel, WhatAWindowPaintsGivesItsRole) {
  struct Case {
    const char* name;
    std::function<void(HDC)> paint;
    Role role;
  };
  const Case cases[] = {
      {"nothing yet", nullptr, Role::Panel},
      {"underlined text only", [](HDC hdc) { Text(hdc, 0, 0, "http://x/", true); }, Role::Link},
      {"plain text", [](HDC hdc) { Text(hdc, 0, 0, "plain"); }, Role::Label},
      {"text and lines",
       [](HDC hdc) {
         Text(hdc, 0, 0, "10", true);
         MoveTo(hdc, 0, 50);
         LineTo(hdc, 100, 50);
       },
       Role::Chart},
  };
  for (const Case& c : cases) {
    painter() = c.paint;
    HWND p = pane();
    win16::headless::pumpUntilIdle();
    EXPECT_EQ(win16::a11y::describe(p)->role, c.role) << c.name;
    DestroyWindow(p);
  }
}

TEST_F(WindowModel, SwitchedOffNothingIsKeptAndSwitchingOnRepaints) {
  win16::a11y::setActive(false);
  painter() = [](HDC hdc) { Text(hdc, 0, 0, "kept?"); };
  HWND p = pane();
  win16::headless::pumpUntilIdle();
  EXPECT_TRUE(win16::a11y::paintedTexts(p).empty());
  EXPECT_TRUE(events.empty());
  win16::a11y::setActive(true);
  win16::headless::pumpUntilIdle();
  ASSERT_EQ(win16::a11y::paintedTexts(p).size(), 1u);
  EXPECT_EQ(win16::a11y::describe(p)->name, "kept?");
}

// The links a host offers a keyboard user: the windows the program gave a
// target, shown and enabled, at any depth, in the order they were made;
// known with the model off as well.
TEST_F(WindowModel, LinksAreTheShownEnabledWindowsGivenATarget) {
  win16::a11y::setActive(false);
  HWND first = pane(10, 20, 100, 16);
  HWND hidden = pane();
  HWND disabled = pane();
  HWND holder = pane(0, 100, 200, 50);
  HWND inner = CreateWindow("TestPane", "", WS_CHILD | WS_VISIBLE, 5, 6, 50, 10, holder, HMENU(8), instance(), nullptr);
  HWND none = pane();
  ASSERT_TRUE(first && hidden && disabled && holder && inner && none);
  EXPECT_TRUE(SetAccessibleLink(first, "http://\xEF\xF0\xE8\xEC\xE5\xF0/"));  // "пример" in code page 1251
  EXPECT_TRUE(SetAccessibleLink(hidden, "http://hidden/"));
  EXPECT_TRUE(SetAccessibleLink(disabled, "http://disabled/"));
  EXPECT_TRUE(SetAccessibleLink(inner, "mailto:a@b?Subject=X"));
  ShowWindow(hidden, SW_HIDE);
  EnableWindow(disabled, FALSE);

  std::vector<win16::a11y::Link> links = win16::a11y::linksOf(top);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].hwnd, first);
  EXPECT_EQ(links[0].target, "http://пример/");
  EXPECT_EQ(links[0].inTop.left, 10);
  EXPECT_EQ(links[0].inTop.top, 20);
  EXPECT_EQ(links[0].inTop.right, 110);
  EXPECT_EQ(links[0].inTop.bottom, 36);
  EXPECT_EQ(links[1].hwnd, inner);
  EXPECT_EQ(links[1].inTop.left, 5);
  EXPECT_EQ(links[1].inTop.top, 106);

  // Only a top-level window has links; a target taken away is no link.
  EXPECT_TRUE(win16::a11y::linksOf(holder).empty());
  EXPECT_TRUE(win16::a11y::linksOf(HWND(0x7777)).empty());
  EXPECT_TRUE(SetAccessibleLink(first, ""));
  links = win16::a11y::linksOf(top);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].hwnd, inner);
}

TEST_F(WindowModel, NamesWithoutMnemonicsFromLabelsAndGroups) {
  // "&Печать": the name without the ampersand, Alt with the letter as the key.
  HWND button = control("BUTTON", "&\xCF\xE5\xF7\xE0\xF2\xFC", BS_PUSHBUTTON, 200, 150, 60, 20);
  auto b = win16::a11y::describe(button);
  EXPECT_EQ(b->name, "Печать");
  EXPECT_EQ(b->keyBinding, "Alt+П");

  // A field outside any group takes the label before it.
  control("STATIC", "&Name", SS_LEFT, 0, 0, 40, 12);
  HWND loose = control("EDIT", "", WS_BORDER, 45, 0, 40, 12);
  EXPECT_EQ(win16::a11y::describe(loose)->name, "Name");

  // Fields of a group without place words are numbered across, then down.
  control("BUTTON", "When", BS_GROUPBOX, 0, 30, 150, 60);
  HWND second = control("EDIT", "", 0, 60, 45, 40, 14);
  HWND first = control("EDIT", "", 0, 10, 45, 40, 14);
  EXPECT_EQ(win16::a11y::describe(first)->name, "When, 1");
  EXPECT_EQ(win16::a11y::describe(second)->name, "When, 2");
  // The program's place word wins, and renaming is an event.
  events.clear();
  EXPECT_TRUE(SetAccessiblePlace(first, "\xE4\xE5\xED\xFC"));
  EXPECT_EQ(win16::a11y::describe(first)->name, "When, день");
  EXPECT_EQ(count(win16::a11y::EventKind::NameChanged, first), 1);
  EXPECT_FALSE(SetAccessiblePlace(HWND(0x7777), "x"));

  // Frames have no node.
  HWND frame = control("STATIC", "", SS_BLACKFRAME, 0, 100, 50, 50);
  EXPECT_FALSE(win16::a11y::describe(frame));
  for (HWND c : win16::a11y::childrenOf(top)) EXPECT_NE(c, frame);
}

TEST_F(WindowModel, ChangesAreEvents) {
  events.clear();
  HWND button = control("BUTTON", "Go", BS_PUSHBUTTON, 0, 0, 60, 20);
  ASSERT_EQ(count(win16::a11y::EventKind::Created, button), 1);
  EXPECT_EQ(events.front().parent, top);
  SetWindowText(button, "Stop");
  EXPECT_EQ(count(win16::a11y::EventKind::NameChanged, button), 1);
  EXPECT_EQ(win16::a11y::describe(button)->name, "Stop");
  EnableWindow(button, FALSE);
  EXPECT_GE(count(win16::a11y::EventKind::StateChanged, button), 1);
  EXPECT_FALSE(win16::a11y::describe(button)->states & win16::a11y::kEnabled);
  EXPECT_FALSE(win16::a11y::doAction(button)) << "a disabled button does nothing";
  ShowWindow(button, SW_HIDE);
  EXPECT_FALSE(win16::a11y::describe(button)->states & win16::a11y::kShowing);
  DestroyWindow(button);
  ASSERT_EQ(count(win16::a11y::EventKind::Destroyed, button), 1);
  EXPECT_EQ(events.back().parent, top);
  EXPECT_FALSE(win16::a11y::describe(button));
}

TEST_F(WindowModel, AFieldsCaretMovesAreEvents) {
  // Caret keys, typing, a selection and a new text each tell where the
  // caret is; a key that moves nothing tells nothing.
  HWND field = control("EDIT", "1973", ES_LEFT, 0, 0, 80, 20);
  ASSERT_TRUE(field);
  SetFocus(field);
  struct Step {
    const char* what;
    std::function<void()> act;
    int caret, selStart, selEnd;
    bool event;
  };
  const Step steps[] = {
      {"End", [&] { SendMessage(field, WM_KEYDOWN, VK_END, 0); }, 4, 4, 4, true},
      {"End again", [&] { SendMessage(field, WM_KEYDOWN, VK_END, 0); }, 4, 4, 4, false},
      {"Left", [&] { SendMessage(field, WM_KEYDOWN, VK_LEFT, 0); }, 3, 3, 3, true},
      {"typed 8", [&] { SendMessage(field, WM_CHAR, '8', 0); }, 4, 4, 4, true},
      {"select all", [&] { SendMessage(field, EM_SETSEL, 0, MAKELONG(0, 0xFFFF)); }, 5, 0, 5, true},
      {"new text", [&] { SetWindowText(field, "12"); }, 0, 0, 0, true},
  };
  for (const Step& step : steps) {
    events.clear();
    step.act();
    const auto n = win16::a11y::describe(field);
    ASSERT_TRUE(n) << step.what;
    EXPECT_EQ(n->caret, step.caret) << step.what;
    EXPECT_EQ(n->selStart, step.selStart) << step.what;
    EXPECT_EQ(n->selEnd, step.selEnd) << step.what;
    EXPECT_EQ(count(win16::a11y::EventKind::CaretMoved, field) > 0, step.event) << step.what;
  }
  EXPECT_EQ(win16::a11y::describe(field)->text, "12");
}

}  // namespace
