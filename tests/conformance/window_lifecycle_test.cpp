// Window creation and destruction, checked against what Windows documents
// and what a public conformance suite of user32 expects of it.
//
// Sources: the Windows 3.1 SDK reference (CreateWindow, DestroyWindow,
// WM_PARENTNOTIFY, WS_EX_NOPARENTNOTIFY, WM_NCCREATE, WM_CREATE) and the
// message sequences of Wine's user32 message tests (the create and destroy
// sequences of child windows), taken as expected values only.
//
// One difference is kept on purpose: Windows sends a popup window its
// WM_SIZE and WM_MOVE during CreateWindowEx, as it does for a child, while
// an overlapped window hears of its size at its first show. The layer gives
// every top-level window its size at the first show: a dialog procedure is
// attached only after its window is made, and sees the dialog's size only
// then (the show's WM_SIZE is the one a dialog lays itself out by).
#include <algorithm>

#include "support/user_fixture.h"

using namespace usertest;

namespace {

class WindowLifecycle : public UserTest {
 protected:
  HWND top() {
    if (!top_)
      top_ = CreateWindow(loggingClass("ConfTop"), "top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, HWND(),
                          HMENU(), testInstance(), nullptr);
    return top_;
  }
  HWND child(DWORD style, WORD id, DWORD exStyle = 0) {
    return CreateWindowEx(exStyle, loggingClass("ConfChild"), "c", WS_CHILD | style, 5, 6, 40, 30, top(), HMENU(id),
                          testInstance(), nullptr);
  }
  // The messages from the first of `first` on, for one window.
  static std::vector<UINT> from(HWND hwnd, UINT first) {
    std::vector<UINT> all = messagesOf(hwnd);
    auto it = std::find(all.begin(), all.end(), first);
    return std::vector<UINT>(it, all.end());
  }
  // Where the first `message` to `hwnd` stands in the log (its size if none).
  static std::ptrdiff_t at(HWND hwnd, UINT message) {
    return std::find_if(log().begin(), log().end(),
                        [&](const Logged& l) { return l.hwnd == hwnd && l.message == message; }) -
           log().begin();
  }
  static std::vector<UINT> without(std::vector<UINT> v, std::initializer_list<UINT> drop) {
    std::erase_if(v, [&](UINT m) { return std::find(drop.begin(), drop.end(), m) != drop.end(); });
    return v;
  }
  static const Logged* findLogged(HWND hwnd, UINT message) {
    for (const Logged& m : log())
      if (m.hwnd == hwnd && m.message == message) return &m;
    return nullptr;
  }

 private:
  HWND top_;
};

// CreateWindow of a child: WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, then
// WM_SIZE (SIZE_RESTORED, the client size) and WM_MOVE (the client origin
// in the parent), then WM_PARENTNOTIFY(WM_CREATE) to the parent; a visible
// one is then shown (WM_SHOWWINDOW, WM_WINDOWPOSCHANGING,
// WM_WINDOWPOSCHANGED), all before CreateWindow returns.
TEST_F(WindowLifecycle, ChildCreationSendsSizeMoveAndParentNotifyBeforeShowing) {
  const HWND parent = top();
  log().clear();
  const HWND c = child(WS_VISIBLE, 42);
  ASSERT_TRUE(c);
  EXPECT_EQ(messagesOf(c), (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW,
                                              WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
  const Logged* size = findLogged(c, WM_SIZE);
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(size->wParam, SIZE_RESTORED);
  EXPECT_EQ(size->lParam, MAKELPARAM(40, 30));
  EXPECT_EQ(findLogged(c, WM_MOVE)->lParam, MAKELPARAM(5, 6));

  const Logged* notify = findLogged(parent, WM_PARENTNOTIFY);
  ASSERT_NE(notify, nullptr) << "the parent hears of its new child";
  EXPECT_EQ(notify->wParam, WM_CREATE);
  EXPECT_EQ(notify->lParam, MAKELPARAM(c.h, 42)) << "Win16: the child's handle and its id";
  // The parent hears of it after the child's WM_MOVE and before its show.
  EXPECT_LT(at(c, WM_MOVE), at(parent, WM_PARENTNOTIFY));
  EXPECT_LT(at(parent, WM_PARENTNOTIFY), at(c, WM_SHOWWINDOW));
}

// WS_EX_NOPARENTNOTIFY: the child does not send WM_PARENTNOTIFY to its
// parent when it is created or destroyed.
TEST_F(WindowLifecycle, NoParentNotifyStyleKeepsTheParentUninformed) {
  const HWND parent = top();
  log().clear();
  const HWND c = child(WS_VISIBLE, 7, WS_EX_NOPARENTNOTIFY);
  ASSERT_TRUE(c);
  DestroyWindow(c);
  EXPECT_EQ(count(parent, WM_PARENTNOTIFY), 0);
}

// DestroyWindow of a visible child: WM_PARENTNOTIFY(WM_DESTROY) to the
// parent first, then the child is hidden as ShowWindow(SW_HIDE) hides it
// (WM_SHOWWINDOW(FALSE), WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED), the
// focus it had goes to its parent's window, then WM_DESTROY and
// WM_NCDESTROY.
TEST_F(WindowLifecycle, DestroyingAVisibleChildHidesItAfterTellingTheParent) {
  const HWND parent = top();
  const HWND c = child(WS_VISIBLE, 9);
  SetFocus(c);
  log().clear();
  EXPECT_TRUE(DestroyWindow(c));
  EXPECT_EQ(without(messagesOf(c), {WM_KILLFOCUS}),
            (std::vector<UINT>{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_DESTROY, WM_NCDESTROY}));
  EXPECT_EQ(findLogged(c, WM_SHOWWINDOW)->wParam, static_cast<WPARAM>(FALSE));
  const Logged* notify = findLogged(parent, WM_PARENTNOTIFY);
  ASSERT_NE(notify, nullptr);
  EXPECT_EQ(notify->wParam, WM_DESTROY);
  EXPECT_EQ(notify->lParam, MAKELPARAM(c.h, 9));
  EXPECT_LT(at(parent, WM_PARENTNOTIFY), at(c, WM_SHOWWINDOW));
  EXPECT_EQ(GetFocus(), parent) << "the focus goes back to the parent";
  EXPECT_FALSE(IsWindow(c));
}

// A mouse button pressed over a child: WM_PARENTNOTIFY(WM_LBUTTONDOWN) to
// its parent and on up the chain of parents, lParam the point in each
// receiver's client coordinates, before the child gets its WM_LBUTTONDOWN;
// WS_EX_NOPARENTNOTIFY on the child keeps it from its parents.
TEST_F(WindowLifecycle, AClickOnAChildIsToldUpTheChainOfParents) {
  const HWND parent = top();
  const HWND middle = child(WS_VISIBLE, 1);  // at (5, 6) in the top window's client area
  const HWND inner = CreateWindow(loggingClass("ConfChild"), "i", WS_CHILD | WS_VISIBLE, 10, 10, 20, 15, middle,
                                  HMENU(2), testInstance(), nullptr);
  ASSERT_TRUE(inner);
  log().clear();
  win16::headless::mouseDown(parent, 5 + 10 + 3, 6 + 10 + 4);
  win16::headless::mouseUp(parent, 5 + 10 + 3, 6 + 10 + 4);
  win16::headless::pumpUntilIdle();
  const Logged* toMiddle = findLogged(middle, WM_PARENTNOTIFY);
  const Logged* toTop = findLogged(parent, WM_PARENTNOTIFY);
  ASSERT_TRUE(toMiddle && toTop);
  EXPECT_EQ(toMiddle->wParam, WM_LBUTTONDOWN);
  EXPECT_EQ(toMiddle->lParam, MAKELPARAM(13, 14));
  EXPECT_EQ(toTop->lParam, MAKELPARAM(18, 20));
  EXPECT_LT(at(middle, WM_PARENTNOTIFY), at(inner, WM_LBUTTONDOWN));
  EXPECT_EQ(count(parent, WM_PARENTNOTIFY), 1) << "nothing for the button's release";

  SetWindowLong(inner, GWL_EXSTYLE, static_cast<LONG>(WS_EX_NOPARENTNOTIFY));
  log().clear();
  win16::headless::mouseDown(parent, 18, 20);
  win16::headless::pumpUntilIdle();
  EXPECT_EQ(count(middle, WM_PARENTNOTIFY) + count(parent, WM_PARENTNOTIFY), 0);
  EXPECT_EQ(count(inner, WM_LBUTTONDOWN), 1);
}

// A hidden child gets no WM_SHOWWINDOW when destroyed; the children of a
// destroyed window get WM_DESTROY after it (parent first) and WM_NCDESTROY
// before it (children first), and no WM_PARENTNOTIFY of their own.
TEST_F(WindowLifecycle, DestructionOrderOfATree) {
  const HWND parent = top();
  const HWND a = child(0, 1);
  const HWND inner =
      CreateWindow(loggingClass("ConfChild"), "i", WS_CHILD, 0, 0, 5, 5, a, HMENU(2), testInstance(), nullptr);
  ASSERT_TRUE(inner);
  log().clear();
  DestroyWindow(a);
  std::vector<std::pair<HWND, UINT>> seen;
  for (const Logged& m : log())
    if (m.message == WM_DESTROY || m.message == WM_NCDESTROY || m.message == WM_SHOWWINDOW ||
        m.message == WM_PARENTNOTIFY)
      seen.emplace_back(m.hwnd, m.message);
  EXPECT_EQ(
      seen,
      (std::vector<std::pair<HWND, UINT>>{
          {parent, WM_PARENTNOTIFY}, {a, WM_DESTROY}, {inner, WM_DESTROY}, {inner, WM_NCDESTROY}, {a, WM_NCDESTROY}}));
}

// WM_NCCREATE answering FALSE, or WM_CREATE answering -1, makes
// CreateWindow fail with 0: the window is gone and the parent is not told
// of a child that never was.
TEST_F(WindowLifecycle, RefusedCreationReturnsNullAndTellsTheParentNothing) {
  const HWND parent = top();
  for (UINT refuse : {WM_NCCREATE, WM_CREATE}) {
    log().clear();
    hook() = [refuse](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
      if (m != refuse) return false;
      *r = m == WM_NCCREATE ? FALSE : -1;
      return true;
    };
    EXPECT_FALSE(child(WS_VISIBLE, 3)) << refuse;
    hook() = nullptr;
    EXPECT_EQ(count(parent, WM_PARENTNOTIFY), 0) << refuse;
  }
}

// A top-level window made invisible hears nothing of its size until it is
// first shown; the show then gives WM_SIZE and WM_MOVE once, after its
// activation (see the note at the top of this file).
TEST_F(WindowLifecycle, TopLevelWindowHearsOfItsSizeAtItsFirstShow) {
  const HWND w = CreateWindow(loggingClass("ConfTop"), "t", WS_POPUP | WS_CAPTION, 20, 30, 120, 80, HWND(), HMENU(),
                              testInstance(), nullptr);
  ASSERT_TRUE(w);
  EXPECT_EQ(count(w, WM_SIZE), 0);
  log().clear();
  ShowWindow(w, SW_SHOWNORMAL);
  const std::vector<UINT> got = messagesOf(w);
  const auto pos = [&](UINT m) { return std::find(got.begin(), got.end(), m) - got.begin(); };
  EXPECT_LT(pos(WM_SHOWWINDOW), pos(WM_WINDOWPOSCHANGING));
  EXPECT_LT(pos(WM_WINDOWPOSCHANGING), pos(WM_ACTIVATE));
  EXPECT_LT(pos(WM_ACTIVATE), pos(WM_SETFOCUS));
  EXPECT_LT(pos(WM_SETFOCUS), pos(WM_WINDOWPOSCHANGED));
  EXPECT_LT(pos(WM_WINDOWPOSCHANGED), pos(WM_SIZE));
  EXPECT_LT(pos(WM_SIZE), pos(WM_MOVE));
  EXPECT_EQ(count(w, WM_SIZE), 1);
  log().clear();
  ShowWindow(w, SW_HIDE);
  ShowWindow(w, SW_SHOWNORMAL);
  EXPECT_EQ(count(w, WM_SIZE), 0) << "only the first show";
}

}  // namespace
