// The keyboard focus, activation and the mouse capture.
//
// Sources: the Windows 3.1 SDK reference (SetFocus, GetFocus, WM_SETFOCUS,
// WM_KILLFOCUS, SetActiveWindow, WM_ACTIVATE, WM_NCACTIVATE, EnableWindow,
// SetCapture, ReleaseCapture) and the expectations of Wine's user32 tests
// of the focus and of EnableWindow (expected values only).
#include <algorithm>

#include "support/user_fixture.h"

using namespace usertest;

namespace {

class Focus : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    top = CreateWindow(loggingClass("FocusTop"), "top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, HWND(),
                       HMENU(), testInstance(), nullptr);
    ASSERT_TRUE(top);
    a = makeChild(1);
    b = makeChild(2);
    log().clear();
  }
  HWND makeChild(WORD id) {
    return CreateWindow(loggingClass("FocusKid"), "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, top, HMENU(id),
                        testInstance(), nullptr);
  }
  HWND top, a, b;
};

// SetFocus gives the window that had the focus; the one losing it gets
// WM_KILLFOCUS (wParam the new one) before the new one gets WM_SETFOCUS
// (wParam the old one). Focusing the focused window sends nothing.
TEST_F(Focus, SetFocusOrderAndAnswers) {
  SetFocus(a);
  log().clear();
  EXPECT_EQ(SetFocus(b), a);
  ASSERT_EQ(log().size(), 2u);
  EXPECT_EQ(log()[0].hwnd, a);
  EXPECT_EQ(log()[0].message, WM_KILLFOCUS);
  EXPECT_EQ(log()[0].wParam, b.h);
  EXPECT_EQ(log()[1].hwnd, b);
  EXPECT_EQ(log()[1].message, WM_SETFOCUS);
  EXPECT_EQ(log()[1].wParam, a.h);
  log().clear();
  EXPECT_EQ(SetFocus(b), b);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(GetFocus(), b);
  EXPECT_EQ(SetFocus(HWND()), b);
  EXPECT_FALSE(GetFocus());
}

// EnableWindow(FALSE): a disabled window that has the focus loses it (the
// focus becomes NULL); disabling its parent leaves the focus on the child.
// The capture goes with the disabled window.
TEST_F(Focus, DisablingTakesTheFocusOnlyFromTheWindowItself) {
  SetFocus(a);
  EXPECT_FALSE(EnableWindow(top, FALSE)) << "gives whether it was disabled";
  EXPECT_EQ(GetFocus(), a);
  EXPECT_TRUE(EnableWindow(top, TRUE));
  SetCapture(a);
  EnableWindow(a, FALSE);
  EXPECT_FALSE(GetFocus());
  EXPECT_FALSE(GetCapture());
  EXPECT_EQ(count(a, WM_ENABLE), 1);
}

// Hiding the focused child: ShowWindow(SW_HIDE) moves the focus to the
// parent, SetWindowPos(SWP_HIDEWINDOW) leaves it where it is; destroying it
// moves it to the parent too.
TEST_F(Focus, HidingAndDestroyingTheFocusedChild) {
  SetFocus(a);
  SetWindowPos(a, HWND(), 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(GetFocus(), a);
  ShowWindow(a, SW_SHOW);
  ShowWindow(a, SW_HIDE);
  EXPECT_EQ(GetFocus(), top);
  SetFocus(b);
  DestroyWindow(b);
  EXPECT_EQ(GetFocus(), top);
}

// Activation: the window losing it gets WM_NCACTIVATE(FALSE) and
// WM_ACTIVATE(WA_INACTIVE, the new window), the new one WM_NCACTIVATE(TRUE)
// and WM_ACTIVATE(WA_ACTIVE, the old window), and DefWindowProc's
// WM_ACTIVATE gives the newly active window the focus.
TEST_F(Focus, ActivationMessagesAndTheFocusThatFollows) {
  const HWND other = CreateWindow(loggingClass("FocusTop"), "other", WS_OVERLAPPEDWINDOW, 50, 50, 100, 100, HWND(),
                                  HMENU(), testInstance(), nullptr);
  ShowWindow(other, SW_SHOWNOACTIVATE);
  EXPECT_EQ(GetActiveWindow(), top);
  log().clear();
  EXPECT_EQ(SetActiveWindow(other), top);
  std::vector<std::pair<HWND, UINT>> seen;
  const Logged* deactivate = nullptr;
  const Logged* activate = nullptr;
  for (const Logged& m : log()) {
    if (m.message == WM_NCACTIVATE || m.message == WM_ACTIVATE) seen.emplace_back(m.hwnd, m.message);
    if (m.message == WM_ACTIVATE) (m.hwnd == top ? deactivate : activate) = &m;
  }
  EXPECT_EQ(seen, (std::vector<std::pair<HWND, UINT>>{
                      {top, WM_NCACTIVATE}, {top, WM_ACTIVATE}, {other, WM_NCACTIVATE}, {other, WM_ACTIVATE}}));
  ASSERT_TRUE(deactivate && activate);
  EXPECT_EQ(LOWORD(deactivate->wParam), 0);
  EXPECT_EQ(LOWORD(deactivate->lParam), other.h);
  EXPECT_EQ(LOWORD(activate->wParam), 1);
  EXPECT_EQ(LOWORD(activate->lParam), top.h);
  EXPECT_EQ(GetFocus(), other);
}

// SetCapture gives the window that had the capture; ReleaseCapture ends
// it; a stale handle is refused and changes nothing.
TEST_F(Focus, Capture) {
  EXPECT_FALSE(SetCapture(a));
  EXPECT_EQ(SetCapture(b), a);
  EXPECT_EQ(GetCapture(), b);
  EXPECT_EQ(SetCapture(HWND(0x7FFF)), b);
  EXPECT_EQ(GetCapture(), b);
  ReleaseCapture();
  EXPECT_FALSE(GetCapture());
}

}  // namespace
