// Mouse routing to the window under the pointer, capture, WM_SETCURSOR,
// focus, double clicks, and the user's resizing, minimising and closing.
#include "support/user_fixture.h"
#include "user/nonclient.h"

using namespace usertest;

namespace {

// Drives a small window tree through the headless host and checks which messages the logging
// window procedures received. SetUp makes a popup with two children, lets the queue settle and
// clears the log, so a test starts from an empty record. Tests then inject moves, clicks, keys or
// resizes, usually pump until idle, and read the shared log through mouse() or count(). Where a
// test must answer a message itself it sets hook(), whose true means "handled, the result is in
// *r" and whose false leaves the message to normal handling.
class Input : public UserTest {
 protected:
  HWND top_, a_, b_;
  void SetUp() override {
    UserTest::SetUp();
    // The popup has no frame, so its client area starts at screen (100, 100). In its client
    // coordinates a_ covers x 10 to 60 and b_ covers x 100 to 150, both y 10 to 40; the points in
    // the tests are chosen from these.
    top_ = CreateWindow(loggingClass("Log"), "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, HWND(), HMENU(),
                        testInstance(), nullptr);
    // This class alone asks for double clicks and has the I-beam, so a_ can be told from b_ by
    // both.
    a_ = CreateWindow(loggingClass("Beam", CS_DBLCLKS, HBRUSH(COLOR_WINDOW + 1), LoadCursor(HINSTANCE(), IDC_IBEAM)),
                      "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 30, top_, HMENU(1), testInstance(), nullptr);
    b_ = CreateWindow(loggingClass("Log"), "", WS_CHILD | WS_VISIBLE, 100, 10, 50, 30, top_, HMENU(2), testInstance(),
                      nullptr);
    // Creation and first paints must be over before the log is cleared, or they would turn up in
    // the tests' counts.
    win16::headless::pumpUntilIdle();
    log().clear();
  }
  // The mouse messages that reached each window, with their client points.
  static std::vector<std::tuple<HWND, UINT, int, int>> mouse() {
    std::vector<std::tuple<HWND, UINT, int, int>> out;
    // The range runs from moves through the left button messages to the right button's release, so
    // WM_SETCURSOR and WM_NCHITTEST stay out. The points are read as signed: under capture an x of
    // -85 would otherwise come out as 65451.
    for (auto& m : log())
      if (m.message >= WM_MOUSEMOVE && m.message <= WM_RBUTTONUP)
        out.emplace_back(m.hwnd, m.message, static_cast<INT16>(LOWORD(m.lParam)), static_cast<INT16>(HIWORD(m.lParam)));
    return out;
  }
};

TEST_F(Input, ClicksGoToTheVisibleEnabledChildUnderThePoint) {
  using T = std::tuple<HWND, UINT, int, int>;
  // One click gives a move, a press and a release. The point less a_'s origin, (15, 20) - (10,
  // 10), gives the (5, 10) expected below.
  win16::headless::click(top_, 15, 20);
  win16::headless::pumpUntilIdle();
  EXPECT_EQ(mouse(),
            (std::vector<T>{{a_, WM_MOUSEMOVE, 5, 10}, {a_, WM_LBUTTONDOWN, 5, 10}, {a_, WM_LBUTTONUP, 5, 10}}));
  // WM_SETCURSOR came first, naming the window and the mouse message.
  auto first = std::find_if(log().begin(), log().end(), [&](auto& m) { return m.message == WM_SETCURSOR; });
  // Stops here if nothing was found, since the lines below read through the iterator.
  ASSERT_NE(first, log().end());
  EXPECT_EQ(first->hwnd, a_);
  EXPECT_EQ(LOWORD(first->lParam), HTCLIENT);
  EXPECT_EQ(win16::headless::record().cursor, win16::user::CursorImage::Shape::IBeam);

  // Each pass takes a_ out of play in one way and puts both states back at its end, so the second
  // pass again starts from a visible, enabled child.
  for (bool hide : {true, false}) {
    SCOPED_TRACE(hide ? "hidden" : "disabled");
    if (hide)
      ShowWindow(a_, SW_HIDE);
    else
      EnableWindow(a_, FALSE);
    // The clicks of the step before are still in the log and would come ahead of the expected
    // three.
    log().clear();
    win16::headless::click(top_, 15, 20);
    win16::headless::pumpUntilIdle();
    EXPECT_EQ(
        mouse(),
        (std::vector<T>{{top_, WM_MOUSEMOVE, 15, 20}, {top_, WM_LBUTTONDOWN, 15, 20}, {top_, WM_LBUTTONUP, 15, 20}}));
    // With a_ passed over, the cursor is no longer its I-beam but the one of the window that got
    // the mouse.
    EXPECT_EQ(win16::headless::record().cursor, win16::user::CursorImage::Shape::Arrow);
    ShowWindow(a_, SW_SHOW);
    EnableWindow(a_, TRUE);
  }
}

TEST_F(Input, ATransparentWindowLetsThePointThroughToTheOneBeneath) {
  // Made after a_ and over it, as a group box lies over its fields.
  HWND frame = CreateWindow(loggingClass("Log"), "", WS_CHILD | WS_VISIBLE, 5, 5, 70, 40, top_, HMENU(3),
                            testInstance(), nullptr);
  hook() = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (h != frame || m != WM_NCHITTEST) return false;
    *r = HTTRANSPARENT;
    return true;
  };
  win16::headless::pumpUntilIdle();
  log().clear();
  // The frame starts at 5 and a_ at 10, so (7, 7) is inside the frame and outside a_; top_ is what
  // remains beneath.
  win16::headless::click(top_, 7, 7);  // the frame only: through it to the parent
  win16::headless::pumpUntilIdle();
  EXPECT_EQ(count(top_, WM_LBUTTONDOWN), 1);
  EXPECT_EQ(count(frame, WM_LBUTTONDOWN), 0);
  EXPECT_EQ(count(frame, WM_NCHITTEST), 3);  // asked for the move, the press and the release
  // Without the hook the frame's own answer to WM_NCHITTEST counts again, which shows that the
  // answer, not the window's place, let the first click through.
  hook() = nullptr;
  log().clear();
  win16::headless::click(top_, 7, 7);  // now it answers HTCLIENT and takes it
  win16::headless::pumpUntilIdle();
  EXPECT_EQ(count(frame, WM_LBUTTONDOWN), 1);
}

TEST_F(Input, AGroupBoxLetsClicksThroughToTheFieldsInside) {
  // As in the main dialog: the group box is made before the fields in it.
  HWND box = CreateWindow("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, 50, 190, 45, top_, HMENU(106),
                          testInstance(), nullptr);
  HWND field = CreateWindow(loggingClass("Log"), "", WS_CHILD | WS_VISIBLE, 10, 60, 40, 20, top_, HMENU(100),
                            testInstance(), nullptr);
  ASSERT_TRUE(box);
  win16::headless::pumpUntilIdle();
  log().clear();
  // The point is inside both siblings: the box covers (0, 50) to (190, 95), the field (10, 60) to
  // (50, 80). The press reaches the field if the box does not keep it.
  win16::headless::click(top_, 20, 70);
  win16::headless::pumpUntilIdle();
  EXPECT_EQ(count(field, WM_LBUTTONDOWN), 1);
}

TEST_F(Input, CaptureTakesTheMouseWherever) {
  using T = std::tuple<HWND, UINT, int, int>;
  // SetCapture returns the window that held the mouse before, and there was none.
  EXPECT_FALSE(SetCapture(b_));
  EXPECT_EQ(GetCapture(), b_);
  // The point is still given in b_'s own coordinates, even outside it: (15, 20) - (100, 10) =
  // (-85, 10).
  win16::headless::mouseMove(top_, 15, 20);  // over a_, yet b_ has it
  win16::headless::pumpUntilIdle();
  EXPECT_EQ(mouse(), (std::vector<T>{{b_, WM_MOUSEMOVE, -85, 10}}));
  ReleaseCapture();
  EXPECT_FALSE(GetCapture());
  // Taken again so that destroying the window, with no ReleaseCapture, is what ends the capture.
  SetCapture(b_);
  DestroyWindow(b_);
  EXPECT_FALSE(GetCapture());
}

TEST_F(Input, CursorPositionAndSetCursorFromTheHandler) {
  HCURSOR wait = LoadCursor(HINSTANCE(), IDC_WAIT);
  POINT seen{};
  hook() = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (h != b_ || m != WM_SETCURSOR) return false;
    // GetCursorPos answers in screen coordinates. The move to (120, 25) in top_ is (220, 125) on
    // the screen, and less b_'s screen origin (200, 110) that is (20, 15).
    GetCursorPos(&seen);
    ScreenToClient(h, &seen);
    // The TRUE answered with it ends the processing of WM_SETCURSOR, so the class cursor does not
    // replace the wait cursor.
    SetCursor(wait);
    *r = TRUE;
    return true;
  };
  // The checks follow with no pumping between, so WM_SETCURSOR must have been handled by the time
  // this call returns.
  win16::headless::mouseMove(top_, 120, 25);
  EXPECT_EQ(seen.x, 20);
  EXPECT_EQ(seen.y, 15);
  EXPECT_EQ(GetCursor(), wait);
  EXPECT_EQ(win16::headless::record().cursor, win16::user::CursorImage::Shape::Wait);
  // Handles what the move left queued while the locals that the hook refers to still exist.
  win16::headless::pumpUntilIdle();
}

TEST_F(Input, FocusMovesWithKillAndSetFocusAndTakesTheKeys) {
  SetFocus(a_);
  // Drops the messages of the first focus change, so that entries 0 and 1 are the exchange between
  // a_ and b_.
  log().clear();
  EXPECT_EQ(SetFocus(b_), a_);
  ASSERT_GE(log().size(), 2u);
  EXPECT_EQ(log()[0].hwnd, a_);
  EXPECT_EQ(log()[0].message, WM_KILLFOCUS);
  // Each of the two messages names the other window: WM_KILLFOCUS the one gaining the focus,
  // WM_SETFOCUS the one losing it.
  EXPECT_EQ(log()[0].wParam, b_.h);
  EXPECT_EQ(log()[1].hwnd, b_);
  EXPECT_EQ(log()[1].message, WM_SETFOCUS);
  EXPECT_EQ(log()[1].wParam, a_.h);
  EXPECT_EQ(GetFocus(), b_);
  // The key is given to the top-level window, and it is the focus that brings it to b_.
  win16::headless::key(top_, 'Q');
  win16::headless::pumpUntilIdle();
  EXPECT_EQ(count(b_, WM_KEYDOWN), 1);
  EXPECT_EQ(count(b_, WM_CHAR), 1);
  EXPECT_EQ(count(a_, WM_KEYDOWN), 0);
  // Disabling the focus window takes the focus away; destroying it gives it to the top.
  SetFocus(a_);
  EnableWindow(a_, FALSE);
  EXPECT_FALSE(GetFocus());
  EnableWindow(a_, TRUE);
  SetFocus(a_);
  DestroyWindow(a_);
  EXPECT_EQ(GetFocus(), top_);
}

TEST_F(Input, DoubleClicksOnlyForClassesThatAskAndWithinTheTime) {
  // The clicks go a_, b_, a_, b_, so no two in a row fall on the same window.
  for (int i = 0; i < 2; ++i) {
    win16::headless::click(top_, 15, 20);
    win16::headless::click(top_, 110, 20);
  }
  win16::headless::pumpUntilIdle();
  // b_'s class has no CS_DBLCLKS, and a_'s second click came after b_'s.
  EXPECT_EQ(count(a_, WM_LBUTTONDBLCLK), 0);
  win16::headless::click(top_, 15, 20);
  // One pixel away from the click before still counts as the same place. The pair on b_ below does
  // not even move, yet stays two plain presses.
  win16::headless::click(top_, 16, 21);
  win16::headless::click(top_, 110, 20);
  win16::headless::click(top_, 110, 20);
  win16::headless::pumpUntilIdle();
  EXPECT_EQ(count(a_, WM_LBUTTONDBLCLK), 1);
  EXPECT_EQ(count(b_, WM_LBUTTONDBLCLK), 0);
  // Clicks of separate idle steps are far apart in time.
  log().clear();
  win16::headless::onIdle([&] { win16::headless::click(top_, 15, 20); });
  win16::headless::onIdle([&] { win16::headless::click(top_, 15, 20); });
  // The last idle step ends the loop below; GetMessage would otherwise go on waiting for messages.
  win16::headless::onIdle([] { PostQuitMessage(0); });
  MSG m;
  while (GetMessage(&m, HWND(), 0, 0)) DispatchMessage(&m);
  // Both presses arrive as ordinary ones, the second too, though place and class would allow a
  // double click.
  EXPECT_EQ(count(a_, WM_LBUTTONDOWN), 2);
  EXPECT_EQ(count(a_, WM_LBUTTONDBLCLK), 0);
}

TEST_F(Input, TheUserCannotSizeBelowTheMinimumTrackSize) {
  HWND s = CreateWindow(loggingClass("Log"), "s", WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, 0, 0, 400, 300,
                        HWND(), HMENU(), testInstance(), nullptr);
  hook() = [&](HWND h, UINT m, WPARAM, LPARAM l, LRESULT* r) {
    if (h != s || m != WM_GETMINMAXINFO) return false;
    auto* mmi = reinterpret_cast<MINMAXINFO*>(l);
    mmi->ptMinTrackSize = POINT{300, 200};
    *r = 0;
    return true;
  };
  auto f = win16::user::frameOf(s);
  // The size asked for is that of the client area, while the minimum holds for the outer
  // rectangle. 50 by 50 plus the frame is below 300 by 200, so the window ends at exactly 300 by
  // 200 outside.
  win16::headless::resize(s, 50, 50);
  RECT rc;
  GetWindowRect(s, &rc);
  EXPECT_EQ(rc.right - rc.left, 300);
  EXPECT_EQ(rc.bottom - rc.top, 200);
  GetClientRect(s, &rc);
  EXPECT_EQ(rc.right, 300 - f.left - f.right);
  // Searched from the end: creation has logged sizes of its own, and the one left by the resize is
  // wanted.
  auto last = std::find_if(log().rbegin(), log().rend(), [&](auto& m) { return m.hwnd == s && m.message == WM_SIZE; });
  ASSERT_NE(last, log().rend());
  EXPECT_EQ(last->lParam, MAKELPARAM(static_cast<WORD>(rc.right), static_cast<WORD>(rc.bottom)));
  // Above the minimum the request is met as it stands, so the client area is 500 by 400 and the
  // frame comes on top.
  win16::headless::resize(s, 500, 400);
  GetClientRect(s, &rc);
  EXPECT_EQ(rc.right, 500);
  EXPECT_EQ(rc.bottom, 400);
}

TEST_F(Input, MinimiseRestoreAndClose) {
  RECT before;
  GetClientRect(top_, &before);
  win16::headless::minimize(top_, true);
  EXPECT_TRUE(IsIconic(top_));
  auto sz = std::find_if(log().rbegin(), log().rend(), [&](auto& m) { return m.hwnd == top_ && m.message == WM_SIZE; });
  ASSERT_NE(sz, log().rend());
  EXPECT_EQ(sz->wParam, SIZE_MINIMIZED);
  // A minimised window paints its icon; its children stay out of sight.
  log().clear();
  // Asks for a paint of the child while its parent is minimised; it must not be met before the
  // restore.
  InvalidateRect(a_, nullptr, TRUE);
  win16::headless::pumpUntilIdle();
  EXPECT_EQ(count(top_, WM_PAINT), 1);
  EXPECT_EQ(count(a_, WM_PAINT), 0);
  EXPECT_TRUE(IsWindowVisible(a_));  // its style says so all the same
  win16::headless::minimize(top_, false);
  win16::headless::pumpUntilIdle();
  EXPECT_EQ(count(a_, WM_PAINT), 1);  // all of it comes back
  EXPECT_FALSE(IsIconic(top_));
  RECT after;
  GetClientRect(top_, &after);
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(after.bottom, before.bottom);

  win16::headless::close(top_);
  win16::headless::pumpUntilIdle();
  EXPECT_FALSE(IsWindow(top_));  // WM_SYSCOMMAND, WM_CLOSE, DestroyWindow
  EXPECT_GE(count(top_, WM_SYSCOMMAND), 1);
  EXPECT_EQ(count(top_, WM_CLOSE), 1);
}

}  // namespace
