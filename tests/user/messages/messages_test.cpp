// Sent messages nest, posted ones keep their order, WM_QUIT ends GetMessage,
// and keys give characters only where no host delivers them.
#include "support/user_fixture.h"

using namespace usertest;

namespace {

// Checks sending, posting and filtering of messages, the end of the message loop, and the way keys
// become messages. Tests make small popups with make(), feed them through SendMessage, PostMessage
// or win16::input, and judge by the log, by a trail kept in a hook, or by what GetMessage and
// PeekMessage hand back. Keys put in through win16::input wait in the queue until something pumps
// it, so checks made before and after pumping see different states.
class Messages : public UserTest {
 protected:
  // The window is made without WS_VISIBLE; the key tests show it and give it the focus before they
  // press anything.
  static HWND make() {
    return CreateWindow(loggingClass("Log"), "", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), testInstance(), nullptr);
  }
};

TEST_F(Messages, SendMessageIsANestedCall) {
  HWND a = make(), b = make();
  std::vector<std::string> trail;
  hook() = [&](HWND h, UINT m, WPARAM w, LPARAM, LRESULT* r) {
    if (m != WM_USER) return false;
    std::string step = h == a ? "a" : "b";
    step += std::to_string(w);
    trail.push_back(step);
    // The calls go down to w = 3, which answers 7, and each level on the way back multiplies by 10
    // and adds its own w: 7, then 72, 721 and 7210. The digits thus show that each answer reached
    // its own caller.
    if (w < 3)
      *r = 10 * SendMessage(h == a ? b : a, WM_USER, static_cast<WPARAM>(w + 1), 0) + w;
    else
      *r = 7;
    // Reached after the inner SendMessage has returned, which is why the ends are listed from the
    // innermost outwards.
    trail.push_back("end" + std::to_string(w));
    return true;
  };
  EXPECT_EQ(SendMessage(a, WM_USER, 0, 0), 7210);
  EXPECT_EQ(trail, (std::vector<std::string>{"a0", "b1", "a2", "b3", "end3", "end2", "end1", "end0"}));
}

TEST_F(Messages, PostedMessagesComeInOrderAndObeyFilters) {
  HWND a = make(), b = make();
  // Empties the queue of what creation left, so that it holds just the messages posted below.
  win16::headless::pumpUntilIdle();
  PostMessage(a, WM_USER + 1, 1, 0);
  PostMessage(b, WM_USER + 2, 2, 0);
  PostMessage(a, WM_USER + 3, 3, 0);
  PostMessage(HWND(), WM_USER + 4, 4, 0);  // for the thread, no window
  MSG m;
  // Looks at b's message without taking it; it must still be there, in its place, for the loop
  // further down.
  ASSERT_TRUE(PeekMessage(&m, b, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_USER + 2u);
  // The range filter takes message 3 past the older 1 and 2, which stay queued in their order.
  ASSERT_TRUE(PeekMessage(&m, HWND(), WM_USER + 3, WM_USER + 4, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 3u);
  std::vector<UINT> order;
  while (PeekMessage(&m, HWND(), 0, 0, PM_REMOVE)) order.push_back(m.message);
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_USER + 4}));

  // Messages for a window that goes are dropped with it.
  PostMessage(a, WM_USER, 0, 0);
  DestroyWindow(a);
  // The filter is narrowed to WM_USER, so other messages cannot be mistaken for the dropped one.
  EXPECT_FALSE(PeekMessage(&m, HWND(), WM_USER, WM_USER, PM_REMOVE));
}

TEST_F(Messages, GetMessageEndsAtQuitAfterThePostedMessages) {
  HWND a = make();
  win16::headless::pumpUntilIdle();
  PostMessage(a, WM_USER, 0, 0);
  PostQuitMessage(3);
  MSG m;
  EXPECT_TRUE(GetMessage(&m, HWND(), 0, 0));
  EXPECT_EQ(m.message, WM_USER);
  EXPECT_EQ(DispatchMessage(&m), 0);
  EXPECT_EQ(count(a, WM_USER), 1);
  // FALSE marks WM_QUIT, whose wParam carries the exit code given to PostQuitMessage.
  EXPECT_FALSE(GetMessage(&m, HWND(), 0, 0));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 3);
}

TEST_F(Messages, KeysGiveControlCharactersAheadOfWhatIsQueued) {
  HWND a = make();
  ShowWindow(a, SW_SHOW);
  SetFocus(a);
  win16::headless::pumpUntilIdle();
  // With Ctrl held a letter gives its place in the alphabet: C is the 3rd, 0x03, and V the 22nd,
  // 0x16. A plain letter gives nothing here because its character is left to the host.
  struct Case {
    UINT vk;
    bool ctrl;
    int ch;  // -1: no character
  } cases[] = {{VK_RETURN, false, 0x0D}, {VK_ESCAPE, false, 0x1B}, {VK_TAB, false, 0x09}, {VK_BACK, false, 0x08},
               {'C', true, 0x03},        {'V', true, 0x16},        {'A', false, -1},      {VK_LEFT, false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vk);
    log().clear();
    // Ctrl goes down before the key and is let go after the pumping, so it is held while the
    // letter is handled and its release is not yet in the log when that is read.
    if (c.ctrl) win16::input::key(a, VK_CONTROL, true);
    win16::input::key(a, c.vk, true);
    win16::input::key(a, c.vk, false);
    win16::headless::pumpUntilIdle();
    if (c.ctrl) win16::input::key(a, VK_CONTROL, false);
    std::vector<UINT> msgs;
    int ch = -1;
    for (auto& m : log())
      if (m.message == WM_KEYDOWN || m.message == WM_KEYUP || m.message == WM_CHAR) {
        if (m.message == WM_KEYDOWN && m.wParam == VK_CONTROL) continue;
        // The release was already queued when the press was handled. WM_CHAR standing between the
        // two shows that it went in ahead of the queue.
        msgs.push_back(m.message);
        if (m.message == WM_CHAR) ch = m.wParam;
      }
    // Handles the release of Ctrl now, so that the next case does not begin with it.
    win16::headless::pumpUntilIdle();
    if (c.ch < 0)
      EXPECT_EQ(msgs, (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
    else
      EXPECT_EQ(msgs, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    EXPECT_EQ(ch, c.ch);
  }
  // Printable characters come from the host as they were typed.
  log().clear();
  win16::input::character(a, 0xE0);  // "а"
  win16::input::character(a, 0x07);  // a control byte is not a typed character
  win16::headless::pumpUntilIdle();
  ASSERT_EQ(count(a, WM_CHAR), 1);
}

TEST_F(Messages, KeyStateFollowsTheKeys) {
  HWND a = make();
  ShowWindow(a, SW_SHOW);
  SetFocus(a);
  std::vector<bool> shiftSeen;
  hook() = [&](HWND, UINT m, WPARAM w, LPARAM, LRESULT*) {
    // GetKeyState is negative while the key is down. The hook just watches and returns false, so
    // the keys are handled as usual.
    if (m == WM_KEYDOWN && w == 'X') shiftSeen.push_back(GetKeyState(VK_SHIFT) < 0);
    return false;
  };
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  // Shift+X then X: each WM_KEYDOWN sees the state of its own moment,
  // though all the keys were reported before either was handled.
  win16::input::key(a, VK_SHIFT, true);
  win16::input::key(a, 'X', true);
  win16::input::key(a, 'X', false);
  win16::input::key(a, VK_SHIFT, false);
  win16::input::key(a, 'X', true);
  win16::input::key(a, 'X', false);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);  // nothing handled yet
  win16::headless::pumpUntilIdle();
  EXPECT_EQ(shiftSeen, (std::vector<bool>{true, false}));
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  // Codes outside the table of 256 keys, below or above, read as a key that is up.
  EXPECT_EQ(GetKeyState(-1), 0);
  EXPECT_EQ(GetKeyState(300), 0);
  win16::headless::pumpUntilIdle();
}

}  // namespace
