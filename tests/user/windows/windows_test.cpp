// Making and ending windows: the messages and their order, refusals, stale
// handles, classes, texts, extra bytes and geometry.
#include <algorithm>

#include "support/user_fixture.h"
#include "user/controls/controls.h"
#include "user/nonclient.h"
#include "user/windows/window_records.h"

using namespace usertest;

namespace {

// Follows windows from creation to destruction and checks what their procedures hear, what the
// calls return and what is left afterwards. Windows of logging classes write to one shared log,
// and a test clears it before the step whose messages it compares. Hooks refuse messages or
// destroy windows from inside handlers, so many checks run while a call on the same window is
// still under way. Others read back state: records, classes, texts, extra bytes, rectangles and
// sibling order.
class Windows : public UserTest {};

// Works on its own copy of the list and returns that, with the order of the remaining messages
// kept.
std::vector<UINT> without(std::vector<UINT> v, std::initializer_list<UINT> drop) {
  std::erase_if(v, [&](UINT m) { return std::find(drop.begin(), drop.end(), m) != drop.end(); });
  return v;
}

// Activation messages are taken out before comparing, so the expected list shows creation and
// showing alone. A list at namespace scope keeps its elements for the whole run.
const std::initializer_list<UINT> kActivation = {WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS};

TEST_F(Windows, CreationSendsMessagesInWindowsOrderBeforeReturning) {
  HWND seenFirst;
  hook() = [&](HWND h, UINT, WPARAM, LPARAM, LRESULT*) {
    // An empty handle tests false, so only the first window heard of is kept. It must equal the
    // handle returned later, which proves that messages came before CreateWindow returned.
    if (!seenFirst) seenFirst = h;
    return false;
  };
  HWND top = CreateWindow(loggingClass("Log"), "Top", WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, 10, 20, 200,
                          100, HWND(), HMENU(), testInstance(), nullptr);
  ASSERT_TRUE(top);
  EXPECT_EQ(seenFirst, top);
  auto got = without(messagesOf(top), kActivation);
  // The host learns the minimum size while the window is shown (the second
  // WM_GETMINMAXINFO); a top-level window hears of its size at that show.
  EXPECT_EQ(got, (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SHOWWINDOW,
                                    WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE}));
  EXPECT_EQ(GetActiveWindow(), top);

  log().clear();
  // Unlike the top-level window, a child is told its size and place during creation, ahead of
  // being shown.
  HWND child = CreateWindow(loggingClass("Log"), "c", WS_CHILD | WS_VISIBLE, 1, 2, 30, 40, top, HMENU(7),
                            testInstance(), nullptr);
  ASSERT_TRUE(child);
  EXPECT_EQ(messagesOf(child), (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
                                                  WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
  auto size = std::find_if(log().begin(), log().end(), [](auto& m) { return m.message == WM_SIZE; });
  // Without a border the client area is the full 30 by 40.
  EXPECT_EQ(size->lParam, MAKELPARAM(30, 40));
  EXPECT_EQ(GetDlgCtrlID(child), 7);
  EXPECT_EQ(GetParent(child), top);

  // An invisible child hears of its size as it is made, not again when shown.
  log().clear();
  HWND hidden = CreateWindow(loggingClass("Log"), "", WS_CHILD, 0, 0, 5, 5, top, HMENU(), testInstance(), nullptr);
  EXPECT_EQ(messagesOf(hidden), (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
  EXPECT_FALSE(IsWindowVisible(hidden));
  log().clear();
  ShowWindow(hidden, SW_SHOW);
  EXPECT_EQ(messagesOf(hidden), (std::vector<UINT>{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
  EXPECT_TRUE(IsWindowVisible(hidden));
}

TEST_F(Windows, RefusedCreationDestroysTheHalfMadeWindow) {
  // What is undone depends on how far creation got. Refused at WM_NCCREATE, the window gets
  // WM_NCDESTROY alone; refused at WM_CREATE, it gets WM_DESTROY as well.
  struct Case {
    UINT refuse;
    LRESULT answer;
    std::vector<UINT> expected;
  } cases[] = {
      {WM_NCCREATE, FALSE, {WM_NCCREATE, WM_NCDESTROY}},
      {WM_CREATE, -1, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
  };
  for (const Case& c : cases) {
    log().clear();
    HWND made;
    hook() = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
      // CreateWindow returns nothing on refusal, so the handle is picked up here to check later
      // that it is dead.
      made = h;
      if (m != c.refuse) return false;
      *r = c.answer;
      return true;
    };
    int before = static_cast<int>(win16::headless::topLevelWindows().size());
    EXPECT_FALSE(CreateWindow(loggingClass("Log"), "x", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, HWND(), HMENU(),
                              testInstance(), nullptr));
    EXPECT_EQ(messagesOfAll(), c.expected);
    EXPECT_FALSE(IsWindow(made));
    // The host must not keep a top-level window for the failed attempt either.
    EXPECT_EQ(static_cast<int>(win16::headless::topLevelWindows().size()), before);
  }
}

TEST_F(Windows, DestroySendsDestroyDownAndNcDestroyUp) {
  HWND p = CreateWindow(loggingClass("Log"), "p", WS_POPUP, 0, 0, 100, 100, HWND(), HMENU(), testInstance(), nullptr);
  HWND c1 = CreateWindow(loggingClass("Log"), "", WS_CHILD, 0, 0, 10, 10, p, HMENU(1), testInstance(), nullptr);
  HWND g = CreateWindow(loggingClass("Log"), "", WS_CHILD, 0, 0, 5, 5, c1, HMENU(3), testInstance(), nullptr);
  HWND c2 = CreateWindow(loggingClass("Log"), "", WS_CHILD, 0, 0, 10, 10, p, HMENU(2), testInstance(), nullptr);
  log().clear();
  EXPECT_TRUE(DestroyWindow(p));
  std::vector<std::pair<HWND, UINT>> got;
  for (auto& m : log())
    if (m.message == WM_DESTROY || m.message == WM_NCDESTROY) got.emplace_back(m.hwnd, m.message);
  // WM_DESTROY reaches a window before its children and WM_NCDESTROY after them. The branch of c1
  // with its child g is finished before c2 hears anything, and p is the last to end.
  std::vector<std::pair<HWND, UINT>> want = {{p, WM_DESTROY},    {c1, WM_DESTROY},   {g, WM_DESTROY},
                                             {g, WM_NCDESTROY},  {c1, WM_NCDESTROY}, {c2, WM_DESTROY},
                                             {c2, WM_NCDESTROY}, {p, WM_NCDESTROY}};
  EXPECT_EQ(got, want);
  for (HWND h : {p, c1, g, c2}) EXPECT_FALSE(IsWindow(h));
}

// Records that USER's procedures keep on a window: one of each type, found
// by its type, replaced or dropped on demand, and gone with the window even
// when no procedure dropped them.
struct Watched : win16::user::WindowRecord {
  // Points at a flag of the test, which must outlive the record; left null, the destructor reports
  // nothing.
  bool* gone = nullptr;
  ~Watched() override {
    if (gone) *gone = true;
  }
};
// A second type beside Watched, to show that records of different types on one window do not
// disturb each other.
struct Counter : win16::user::WindowRecord {
  int value = 0;
};

TEST_F(Windows, RecordsOnAWindowGoWithIt) {
  using win16::user::attachRecord;
  using win16::user::detachRecord;
  using win16::user::recordOf;
  HWND h = CreateWindow(loggingClass("Log"), "", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), testInstance(), nullptr);
  bool gone = false;
  // The window keeps the record and attachRecord returns a pointer to it, so its fields can be set
  // at once.
  attachRecord<Watched>(h)->gone = &gone;
  attachRecord<Counter>(h)->value = 5;
  EXPECT_EQ(recordOf<Counter>(h)->value, 5);
  EXPECT_EQ(attachRecord<Counter>(h)->value, 0) << "attaching again starts afresh";
  // Drops the record of this type alone; Watched must still be there and not yet destroyed.
  detachRecord<Counter>(h);
  EXPECT_EQ(recordOf<Counter>(h), nullptr);
  ASSERT_NE(recordOf<Watched>(h), nullptr);
  EXPECT_FALSE(gone);

  EXPECT_TRUE(DestroyWindow(h));
  // The flag was set by the destructor, so the record was really deleted with the window, though
  // no one detached it.
  EXPECT_TRUE(gone);
  EXPECT_EQ(recordOf<Watched>(h), nullptr);
  EXPECT_EQ(attachRecord<Counter>(h), nullptr) << "a stale handle takes no record";
  EXPECT_EQ(recordOf<Counter>(HWND()), nullptr);
}

TEST_F(Windows, HandlersMayDestroyTheirOwnWindowAndItsParent) {
  HWND p = CreateWindow(loggingClass("Log"), "p", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, HWND(), HMENU(),
                        testInstance(), nullptr);
  HWND c =
      CreateWindow(loggingClass("Log"), "c", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, p, HMENU(1), testInstance(), nullptr);
  // Focus and capture are given to the child so that the checks at the end can show both were
  // given up when it was destroyed.
  SetFocus(c);
  SetCapture(c);
  hook() = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (h == c && m == WM_USER) {
      EXPECT_TRUE(DestroyWindow(p));  // the parent, and this window with it
      // The handler runs on with a stale handle: every call fails quietly.
      EXPECT_EQ(DefWindowProc(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x")), 0);
      EXPECT_EQ(GetWindowTextLength(h), 0);
      EXPECT_FALSE(DestroyWindow(h));
      *r = 5;
      return true;
    }
    if (h == c && m == WM_DESTROY) {
      // WM_DESTROY arrives inside the DestroyWindow called for the parent. A second call for the
      // same window must fail at once and not start the destruction over.
      EXPECT_FALSE(DestroyWindow(h));  // already going
    }
    return false;
  };
  // Starts the nested chain: this message, the parent's destruction within it, and the child's
  // WM_DESTROY within that.
  EXPECT_EQ(SendMessage(c, WM_USER, 0, 0), 5);  // the answer comes back though the window went
  EXPECT_FALSE(IsWindow(p));
  EXPECT_FALSE(IsWindow(c));
  EXPECT_FALSE(GetFocus());
  EXPECT_FALSE(GetCapture());
  EXPECT_FALSE(GetActiveWindow());
}

TEST_F(Windows, HandlersThatEndTheWindowDuringDefaultProcessing) {
  HWND p = CreateWindow(loggingClass("Log"), "p", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, HWND(), HMENU(),
                        testInstance(), nullptr);
  HWND c =
      CreateWindow(loggingClass("Log"), "c", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, p, HMENU(1), testInstance(), nullptr);
  win16::headless::pumpUntilIdle();
  // The parent, asked about the cursor on the child's behalf, ends the child.
  hook() = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
    // DestroyWindow runs while the child's own WM_SETCURSOR is still being processed, so the code
    // that asked the parent returns to a window that is gone.
    if (h == p && m == WM_SETCURSOR) DestroyWindow(c);
    return false;
  };
  // (10, 10) is inside the child, which covers 0 to 50, so the question starts there and goes on
  // to the parent by default processing.
  win16::headless::mouseMove(p, 10, 10);
  EXPECT_FALSE(IsWindow(c));
  win16::headless::pumpUntilIdle();

  // The window being disabled ends itself as it loses the focus.
  c = CreateWindow(loggingClass("Log"), "c", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, p, HMENU(1), testInstance(), nullptr);
  SetFocus(c);
  hook() = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
    // Replaces the first hook. Disabling the focus window takes the focus from it, and the message
    // about that ends the window in the middle of EnableWindow.
    if (h == c && m == WM_KILLFOCUS) DestroyWindow(c);
    return false;
  };
  // The result tells whether the window was disabled before; it was not, and the answer holds even
  // though the window ended during the call.
  EXPECT_FALSE(EnableWindow(c, FALSE));
  EXPECT_FALSE(IsWindow(c));
  // With the window gone there is no one left to tell, so WM_ENABLE is not sent.
  EXPECT_EQ(count(c, WM_ENABLE), 0);
}

TEST_F(Windows, StaleAndForeignHandlesFailAsDocumented) {
  HWND h = CreateWindow(loggingClass("Log"), "x", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), testInstance(), nullptr);
  DestroyWindow(h);
  // One handle that was valid and is freed, and two made up from plain numbers; all must fail in
  // the same way.
  for (HWND bad : {h, HWND(0xBEEF), HWND(1)}) {
    SCOPED_TRACE(bad.h);
    // The rectangle, point and buffer start with known contents, so the checks can tell what a
    // failed call wrote and what it left alone.
    RECT r{1, 2, 3, 4};
    POINT pt{5, 6};
    PAINTSTRUCT ps;
    char buf[8] = "keep";
    EXPECT_FALSE(IsWindow(bad));
    EXPECT_EQ(SendMessage(bad, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(PostMessage(bad, WM_USER, 0, 0));
    EXPECT_FALSE(GetParent(bad));
    EXPECT_FALSE(GetWindow(bad, GW_CHILD));
    EXPECT_EQ(GetWindowLong(bad, GWL_STYLE), 0);
    EXPECT_EQ(SetWindowLong(bad, GWL_STYLE, 1), 0);
    EXPECT_FALSE(SetWindowText(bad, "x"));
    EXPECT_EQ(GetWindowText(bad, buf, sizeof buf), 0);
    // The buffer is emptied on failure, so a caller that ignores the result does not read its old
    // text.
    EXPECT_STREQ(buf, "");
    EXPECT_FALSE(ShowWindow(bad, SW_SHOW));
    EXPECT_FALSE(EnableWindow(bad, FALSE));
    EXPECT_FALSE(IsWindowEnabled(bad));
    EXPECT_FALSE(SetWindowPos(bad, HWND(), 0, 0, 1, 1, 0));
    EXPECT_FALSE(DestroyWindow(bad));
    EXPECT_FALSE(SetFocus(bad));
    EXPECT_FALSE(GetDC(bad));
    EXPECT_FALSE(BeginPaint(bad, &ps));
    EXPECT_FALSE(GetUpdateRect(bad, &r, FALSE));
    GetWindowRect(bad, &r);
    // It was 2 wide before the call; an empty rectangle shows it was overwritten.
    EXPECT_EQ(r.right - r.left, 0);
    ScreenToClient(bad, &pt);
    // The point, in contrast, is left as it was.
    EXPECT_EQ(pt.x, 5);
    EXPECT_FALSE(CreateWindow(loggingClass("Log"), "", WS_CHILD, 0, 0, 1, 1, bad, HMENU(), testInstance(), nullptr));
  }
  // A freed handle does not come back soon.
  HWND next = CreateWindow(loggingClass("Log"), "y", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), testInstance(), nullptr);
  // A handle given out again at once would make a stale copy refer to the new window.
  EXPECT_NE(next, h);
}

TEST_F(Windows, ClassesAreFoundByNameWithoutRegardToCase) {
  WNDCLASS wc{};
  // An empty instance finds the system classes, and the name may be in another case.
  ASSERT_TRUE(GetClassInfo(HINSTANCE(), "button", &wc));
  EXPECT_EQ(wc.lpfnWndProc, win16::user::ButtonWndProc);
  ASSERT_TRUE(GetClassInfo(HINSTANCE(), "#32770", &wc));
  EXPECT_EQ(wc.lpfnWndProc, win16::user::DialogWndProc);
  // 30 is the DLGWINDOWEXTRA of Windows, the bytes that dialogs need on their window.
  EXPECT_GE(wc.cbWndExtra, 30);
  EXPECT_TRUE(GetClassInfo(HINSTANCE(), "Edit", &wc));
  EXPECT_TRUE(GetClassInfo(HINSTANCE(), "STATIC", &wc));

  loggingClass("MineOnly");
  EXPECT_FALSE(GetClassInfo(HINSTANCE(), "MineOnly", &wc));  // not a system class
  EXPECT_TRUE(GetClassInfo(testInstance(), "mineonly", &wc));
  EXPECT_EQ(wc.lpfnWndProc, CALLBACK_LoggingProc);

  WNDCLASS again{};
  again.lpfnWndProc = CALLBACK_LoggingProc;
  again.hInstance = testInstance();
  // Names that differ only in case are one class, so this registration collides with "MineOnly".
  again.lpszClassName = "MINEONLY";
  EXPECT_FALSE(RegisterClass(&again));  // already there
  again.lpfnWndProc = nullptr;
  // The name is new, which leaves the missing procedure as the reason for the refusal.
  again.lpszClassName = "NoProc";
  EXPECT_FALSE(RegisterClass(&again));
  EXPECT_FALSE(CreateWindow("NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, HWND(), HMENU(), testInstance(), nullptr));

  HWND h = CreateWindow("mineonly", "", WS_POPUP, 0, 0, 1, 1, HWND(), HMENU(), testInstance(), nullptr);
  ASSERT_TRUE(h);
  DestroyWindow(h);
}

TEST_F(Windows, TextsAndExtraBytes) {
  // The last argument of loggingClass asks for 6 extra bytes on each window, enough for one LONG
  // at offset 0 and too few for a second at offset 4.
  HWND h = CreateWindow(loggingClass("Extra", 0, HBRUSH(), HCURSOR(), 6), "\xcf\xf0\xe8\xe2\xe5\xf2",  // "Привет"
                        WS_POPUP, 0, 0, 1, 1, HWND(), HMENU(), testInstance(), nullptr);
  char buf[16];
  EXPECT_EQ(GetWindowTextLength(h), 6);
  // A buffer of 4 holds 3 characters and the terminator, and the terminator is not counted in the
  // result.
  EXPECT_EQ(GetWindowText(h, buf, 4), 3);  // cut to fit, terminated
  EXPECT_STREQ(buf, "\xcf\xf0\xe8");
  EXPECT_TRUE(SetWindowText(h, nullptr));
  EXPECT_EQ(GetWindowTextLength(h), 0);
  // Gives the window a text again, so that the length of 0 after the next call shows it was
  // cleared.
  SetWindowText(h, "abc");
  EXPECT_TRUE(SetWindowText(h, MAKEINTRESOURCE(12)));  // a number where a text belongs: no text
  EXPECT_EQ(GetWindowTextLength(h), 0);
  // 12 is a number and no buffer address. The answer is 0 and nothing may be written there.
  EXPECT_EQ(SendMessage(h, WM_GETTEXT, 8, 12), 0);

  // SetWindowLong returns the value it replaces, 0 here because extra bytes start out zeroed.
  EXPECT_EQ(SetWindowLong(h, 0, 0x12345678), 0);
  EXPECT_EQ(GetWindowLong(h, 0), 0x12345678);
  // A LONG takes 4 bytes, so offset 4 would end at byte 8. The write below is refused for the same
  // reason.
  EXPECT_EQ(GetWindowLong(h, 4), 0);  // would reach past the 6 bytes
  EXPECT_EQ(SetWindowLong(h, 4, 1), 0);
  // Negative offsets name fixed fields of the window, and -100 is none of them.
  EXPECT_EQ(GetWindowLong(h, -100), 0);
}

TEST_F(Windows, OuterRectanglesAndCoordinates) {
  HWND top = CreateWindow(loggingClass("Log"), "t", WS_POPUP | WS_CAPTION | WS_THICKFRAME, 100, 50, 300, 200, HWND(),
                          HMENU(), testInstance(), nullptr);
  RECT outer, client;
  GetWindowRect(top, &outer);
  GetClientRect(top, &client);
  EXPECT_EQ(outer.left, 100);
  EXPECT_EQ(outer.right - outer.left, 300);
  auto f = win16::user::frameOf(top);
  // The size given to CreateWindow is the outer one, so the client area is what the frame leaves
  // of 300 by 200.
  EXPECT_EQ(client.right, 300 - f.left - f.right);
  EXPECT_EQ(client.bottom, 200 - f.top - f.bottom);
  EXPECT_EQ(f.left, GetSystemMetrics(SM_CXFRAME));
  EXPECT_EQ(f.top, GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) - 1);

  HWND child = CreateWindow(loggingClass("Log"), "", WS_CHILD | WS_BORDER, 10, 20, 50, 30, top, HMENU(1),
                            testInstance(), nullptr);
  RECT r;
  GetWindowRect(child, &r);
  // A child's position counts from the parent's client area, so the parent's frame is added in:
  // 100 + f.left + 10, and 50 + f.top + 20 downwards.
  EXPECT_EQ(r.left, 100 + f.left + 10);
  EXPECT_EQ(r.top, 50 + f.top + 20);
  GetClientRect(child, &r);
  // 50 less one border pixel on either side.
  EXPECT_EQ(r.right, 48);  // inside its one-pixel border
  POINT pt{0, 0};
  ClientToScreen(child, &pt);
  // The child's client origin is one pixel inside its outer corner, hence 11 and not 10.
  EXPECT_EQ(pt.x, 100 + f.left + 11);
  ScreenToClient(top, &pt);
  // Going back through the parent takes its position and frame out again: 10 + 1 across and 20 + 1
  // down.
  EXPECT_EQ(pt.x, 11);
  EXPECT_EQ(pt.y, 21);

  // Negative sizes are no sizes.
  EXPECT_TRUE(SetWindowPos(child, HWND(), 0, 0, -20, -5, SWP_NOMOVE | SWP_NOZORDER));
  GetWindowRect(child, &r);
  EXPECT_EQ(r.right - r.left, 0);
  EXPECT_EQ(r.bottom - r.top, 0);
}

TEST_F(Windows, EnableAndRelatives) {
  HWND top = CreateWindow(loggingClass("Log"), "t", WS_POPUP, 0, 0, 100, 100, HWND(), HMENU(), testInstance(), nullptr);
  HWND a = CreateWindow(loggingClass("Log"), "", WS_CHILD, 0, 0, 1, 1, top, HMENU(1), testInstance(), nullptr);
  HWND b = CreateWindow(loggingClass("Log"), "", WS_CHILD, 0, 0, 1, 1, top, HMENU(2), testInstance(), nullptr);
  // Given with WS_POPUP, top becomes the owner and not the parent, so this window is not among the
  // children. GetParent still returns top for it.
  HWND owned = CreateWindow(loggingClass("Log"), "", WS_POPUP, 0, 0, 1, 1, top, HMENU(), testInstance(), nullptr);
  // Siblings stand in the order they were made, the first one in front.
  EXPECT_EQ(GetWindow(top, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
  EXPECT_FALSE(GetWindow(b, GW_HWNDNEXT));
  EXPECT_EQ(GetWindow(owned, GW_OWNER), top);
  // The order of siblings changes only when asked to.
  SetWindowPos(a, HWND(), 0, 0, 5, 5, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(GetWindow(top, GW_CHILD), a);
  SetWindowPos(a, HWND(1), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // HWND_BOTTOM
  EXPECT_EQ(GetWindow(top, GW_CHILD), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
  SetWindowPos(b, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // just after a
  EXPECT_EQ(GetWindow(top, GW_CHILD), a);
  // An unknown sibling to insert after must not lose b or move it; b still follows a.
  SetWindowPos(b, HWND(0xDEAD), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // no such sibling: as it was
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetParent(owned), top);

  log().clear();
  // EnableWindow returns whether the window was disabled before, not whether the call succeeded.
  EXPECT_FALSE(EnableWindow(a, FALSE));  // it was enabled
  EXPECT_TRUE(EnableWindow(a, FALSE));   // now it was disabled: no second message
  EXPECT_FALSE(IsWindowEnabled(a));
  EXPECT_EQ(count(a, WM_ENABLE), 1);
  EXPECT_TRUE(EnableWindow(a, TRUE));
  EXPECT_EQ(count(a, WM_ENABLE), 2);

  // Owned windows go before their owner.
  log().clear();
  DestroyWindow(top);
  EXPECT_FALSE(IsWindow(owned));
  // The first message of the whole destruction goes to the owned window, before top hears of its
  // own end.
  EXPECT_EQ(log().front().hwnd, owned);
}

}  // namespace
