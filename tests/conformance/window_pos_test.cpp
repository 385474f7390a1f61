// Showing, moving and sizing windows: SetWindowPos, MoveWindow, ShowWindow
// and the messages they send.
//
// Sources: the Windows 3.1 SDK reference (SetWindowPos and its SWP_ flags,
// WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED: "DefWindowProc sends WM_SIZE
// and WM_MOVE when it processes WM_WINDOWPOSCHANGED"; ShowWindow's answer,
// SW_ commands, WM_SHOWWINDOW) and the message sequences of Wine's user32
// tests for SetWindowPos, MoveWindow and ShowWindow (expected values only).
#include <algorithm>
#include <functional>

#include "support/user_fixture.h"

using namespace usertest;

namespace {

class WindowPos : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    top = CreateWindow(loggingClass("PosTop"), "top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, HWND(),
                       HMENU(), testInstance(), nullptr);
    ASSERT_TRUE(top);
    kid = CreateWindow(loggingClass("PosKid"), "kid", WS_CHILD | WS_VISIBLE, 5, 5, 50, 40, top, HMENU(1),
                       testInstance(), nullptr);
    ASSERT_TRUE(kid);
    log().clear();
  }
  static std::vector<UINT> positionMessages(HWND h) {
    std::vector<UINT> out;
    for (UINT m : messagesOf(h))
      if (m == WM_WINDOWPOSCHANGING || m == WM_WINDOWPOSCHANGED || m == WM_SIZE || m == WM_MOVE || m == WM_SHOWWINDOW)
        out.push_back(m);
    return out;
  }
  // Keeps the flags of the child's last WM_WINDOWPOSCHANGED (the record
  // lives only while the message is handled).
  void watchChangedFlags() {
    hook() = [this](HWND h, UINT m, WPARAM, LPARAM lp, LRESULT*) {
      if (h == kid && m == WM_WINDOWPOSCHANGED) lastFlags = reinterpret_cast<const WINDOWPOS*>(lp)->flags;
      return false;
    };
  }
  UINT lastFlags = 0;
  HWND top, kid;
};

// Every change of place or size goes through the one pipeline, whichever
// call asks for it: WM_WINDOWPOSCHANGING, then WM_WINDOWPOSCHANGED, from
// which DefWindowProc makes WM_MOVE (the client moved) and WM_SIZE (the
// client was resized).
TEST_F(WindowPos, MovesAndSizesSendPositionChangesThenMoveAndSize) {
  struct Case {
    const char* name;
    std::function<void(HWND)> call;
    std::vector<UINT> want;
    RECT rect;  // in the parent's client area
  };
  const Case cases[] = {
      {"SetWindowPos moving and sizing",
       [](HWND h) { SetWindowPos(h, HWND(), 7, 8, 60, 50, SWP_NOZORDER | SWP_NOACTIVATE); },
       {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE},
       {7, 8, 67, 58}},
      {"SetWindowPos sizing only (SWP_NOMOVE)",
       [](HWND h) { SetWindowPos(h, HWND(), 99, 99, 20, 10, SWP_NOZORDER | SWP_NOMOVE); },
       {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE},
       {5, 5, 25, 15}},
      {"SetWindowPos moving only (SWP_NOSIZE)",
       [](HWND h) { SetWindowPos(h, HWND(), 1, 2, 0, 0, SWP_NOZORDER | SWP_NOSIZE); },
       {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE},
       {1, 2, 51, 42}},
      {"MoveWindow",
       [](HWND h) { MoveWindow(h, 0, 0, 50, 40, TRUE); },
       {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE},
       {0, 0, 50, 40}},
      {"a call that changes nothing asks, and nothing more",
       [](HWND h) { SetWindowPos(h, HWND(), 5, 5, 50, 40, SWP_NOZORDER); },
       {WM_WINDOWPOSCHANGING},
       {5, 5, 55, 45}},
  };
  for (const Case& c : cases) {
    MoveWindow(kid, 5, 5, 50, 40, TRUE);
    log().clear();
    c.call(kid);
    EXPECT_EQ(positionMessages(kid), c.want) << c.name;
    RECT r;
    GetWindowRect(kid, &r);
    POINT tl{r.left, r.top};
    ScreenToClient(top, &tl);
    EXPECT_EQ(tl.x, c.rect.left) << c.name;
    EXPECT_EQ(tl.y, c.rect.top) << c.name;
    EXPECT_EQ(r.right - r.left, c.rect.right - c.rect.left) << c.name;
    EXPECT_EQ(r.bottom - r.top, c.rect.bottom - c.rect.top) << c.name;
  }
}

// WM_WINDOWPOSCHANGED's WINDOWPOS holds the new rectangle, with SWP_NOMOVE
// and SWP_NOSIZE set for what did not change; WM_SIZE carries the client
// size and WM_MOVE the client origin.
TEST_F(WindowPos, ChangedCarriesTheNewRectangleAndWhatStayed) {
  SetWindowPos(kid, HWND(), 0, 0, 80, 70, SWP_NOZORDER | SWP_NOMOVE);
  const Logged* changed = nullptr;
  const Logged* size = nullptr;
  for (const Logged& m : log()) {
    if (m.hwnd == kid && m.message == WM_WINDOWPOSCHANGED) changed = &m;
    if (m.hwnd == kid && m.message == WM_SIZE) size = &m;
  }
  ASSERT_NE(changed, nullptr);
  ASSERT_NE(size, nullptr);
  // The log keeps the lParam, which pointed at the sender's record: read it
  // again through a second call that checks inside the handler.
  WINDOWPOS seen{};
  hook() = [&](HWND h, UINT m, WPARAM, LPARAM lp, LRESULT*) {
    if (h == kid && m == WM_WINDOWPOSCHANGED) seen = *reinterpret_cast<const WINDOWPOS*>(lp);
    return false;
  };
  SetWindowPos(kid, HWND(), 0, 0, 90, 70, SWP_NOZORDER | SWP_NOMOVE);
  EXPECT_EQ(seen.hwnd, kid);
  EXPECT_EQ(seen.x, 5);
  EXPECT_EQ(seen.y, 5);
  EXPECT_EQ(seen.cx, 90);
  EXPECT_EQ(seen.cy, 70);
  EXPECT_TRUE(seen.flags & SWP_NOMOVE);
  EXPECT_FALSE(seen.flags & SWP_NOSIZE);
  EXPECT_EQ(size->lParam, MAKELPARAM(80, 70));
}

// A window that handles WM_WINDOWPOSCHANGING may change what is asked; a
// window that handles WM_WINDOWPOSCHANGED without DefWindowProc gets no
// WM_SIZE and no WM_MOVE.
TEST_F(WindowPos, HandlersMayChangeTheRequestAndTakeOverTheNotifications) {
  hook() = [&](HWND h, UINT m, WPARAM, LPARAM lp, LRESULT* r) {
    if (h != kid) return false;
    if (m == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(lp)->cx = 33;
    if (m != WM_WINDOWPOSCHANGED) return false;
    *r = 0;
    return true;
  };
  SetWindowPos(kid, HWND(), 0, 0, 100, 100, SWP_NOZORDER | SWP_NOMOVE);
  RECT r;
  GetClientRect(kid, &r);
  EXPECT_EQ(r.right, 33);
  EXPECT_EQ(r.bottom, 100);
  EXPECT_EQ(count(kid, WM_SIZE), 0);
  EXPECT_EQ(count(kid, WM_MOVE), 0);
}

// ShowWindow gives whether the window was visible before; WM_SHOWWINDOW
// comes first (wParam TRUE or FALSE), then the position messages with
// SWP_SHOWWINDOW or SWP_HIDEWINDOW, and no WM_SIZE when the size stayed.
// Showing what is shown, or hiding what is hidden, sends nothing.
TEST_F(WindowPos, ShowAndHideAChild) {
  watchChangedFlags();
  EXPECT_TRUE(ShowWindow(kid, SW_HIDE));
  EXPECT_EQ(positionMessages(kid), (std::vector<UINT>{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
  EXPECT_TRUE(lastFlags & SWP_HIDEWINDOW);
  EXPECT_FALSE(IsWindowVisible(kid));
  log().clear();
  EXPECT_FALSE(ShowWindow(kid, SW_HIDE));
  EXPECT_TRUE(messagesOf(kid).empty());
  EXPECT_FALSE(ShowWindow(kid, SW_SHOW));
  EXPECT_EQ(positionMessages(kid), (std::vector<UINT>{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
  EXPECT_TRUE(lastFlags & SWP_SHOWWINDOW);
  log().clear();
  EXPECT_TRUE(ShowWindow(kid, SW_SHOW));
  EXPECT_TRUE(positionMessages(kid).empty());
  // SetWindowPos shows and hides too, without WM_SHOWWINDOW.
  SetWindowPos(kid, HWND(), 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_FALSE(IsWindowVisible(kid));
  EXPECT_EQ(count(kid, WM_SHOWWINDOW), 0);
}

// Minimising sends WM_SIZE with SIZE_MINIMIZED, restoring SIZE_RESTORED
// with the client size of before, maximising SIZE_MAXIMIZED after
// WM_GETMINMAXINFO; all through WM_WINDOWPOSCHANGED.
TEST_F(WindowPos, MinimiseMaximiseAndRestoreReportTheirSizeType) {
  RECT before;
  GetClientRect(top, &before);
  struct Step {
    INT16 cmd;
    WPARAM type;
  };
  for (const Step& s : {Step{SW_MINIMIZE, SIZE_MINIMIZED}, Step{SW_RESTORE, SIZE_RESTORED},
                        Step{SW_SHOWMAXIMIZED, SIZE_MAXIMIZED}, Step{SW_RESTORE, SIZE_RESTORED}}) {
    log().clear();
    ShowWindow(top, s.cmd);
    const Logged* size = nullptr;
    bool changedFirst = false, minmax = false;
    for (const Logged& m : log()) {
      if (m.hwnd != top) continue;
      if (m.message == WM_WINDOWPOSCHANGED && !size) changedFirst = true;
      if (m.message == WM_GETMINMAXINFO) minmax = true;
      if (m.message == WM_SIZE) size = &m;
    }
    ASSERT_NE(size, nullptr) << s.cmd;
    EXPECT_EQ(size->wParam, s.type) << s.cmd;
    EXPECT_TRUE(changedFirst) << s.cmd;
    EXPECT_EQ(minmax, s.cmd == SW_SHOWMAXIMIZED) << s.cmd;
  }
  EXPECT_FALSE(IsIconic(top));
  RECT after;
  GetClientRect(top, &after);
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(after.bottom, before.bottom);
}

// SetWindowPos of a top-level window activates it unless SWP_NOACTIVATE;
// the z-order of children follows HWND_TOP and HWND_BOTTOM.
TEST_F(WindowPos, ActivationAndZOrder) {
  const HWND other = CreateWindow(loggingClass("PosTop"), "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 100, 100,
                                  HWND(), HMENU(), testInstance(), nullptr);
  ASSERT_EQ(GetActiveWindow(), other);
  SetWindowPos(top, HWND(), 12, 12, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(GetActiveWindow(), other);
  SetWindowPos(top, HWND(), 14, 14, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(GetActiveWindow(), top);

  const HWND second = CreateWindow(loggingClass("PosKid"), "second", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, top, HMENU(2),
                                   testInstance(), nullptr);
  ASSERT_EQ(GetWindow(kid, GW_HWNDNEXT), second);
  SetWindowPos(kid, HWND(1), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // HWND_BOTTOM
  EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), kid);
  SetWindowPos(kid, HWND(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // HWND_TOP
  EXPECT_EQ(GetWindow(top, GW_CHILD), kid);
}

}  // namespace
