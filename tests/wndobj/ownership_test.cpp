// Who deletes whom: objects with their windows, the main object's quit
// message, and closing with the children's consent.
#include <vector>

#include "support/wndobj_fixture.h"
#include "support/wndobj_probe.h"

namespace {

using Ownership = WndObjTest;

TEST_F(Ownership, TheParentWindowTakesHeapObjectsAlongAndLeavesLocalOnesWindowless) {
  HWND host = MakeHostWindow();
  Journal j;
  const std::string cls = FreshClassName("Owned");
  auto* heap = new Probe(j, "heap", cls);
  Probe local(j, "local", cls);
  bool heapSawItsHandleAtNcDestroy = false;
  heap->hook = [&](Probe& self, MsgRec& msg) {
    if (msg.message == WM_NCDESTROY) heapSawItsHandleAtNcDestroy = IsWindow(self.hwnd);
    return false;
  };
  ASSERT_TRUE(heap->Create(host));
  ASSERT_TRUE(local.Create(host));
  EXPECT_EQ(win16::kernel::liveLocalBlocks(), blocksAtStart_ + 1);

  DestroyWindow(host);
  EXPECT_TRUE(heapSawItsHandleAtNcDestroy);
  EXPECT_EQ(j.destructed, 1);
  EXPECT_FALSE(InObjectList(heap));
  EXPECT_EQ(win16::kernel::liveLocalBlocks(), blocksAtStart_);

  EXPECT_EQ(local.hwnd, HWND());
  EXPECT_FALSE(local.HasFlags(WO_HASWINDOW));
  EXPECT_TRUE(local.HasFlags(WO_DESTROYED));
  EXPECT_TRUE(InObjectList(&local));
  EXPECT_TRUE(j.Saw("local", WM_DESTROY));
  EXPECT_TRUE(j.Saw("local", WM_NCDESTROY));
  EXPECT_EQ(CacheCount, 0);
  EXPECT_EQ(LastHwnd, HWND());
}

TEST_F(Ownership, DeletingAHeapObjectEndsItsWindowAndFreesTheBlockOnce) {
  HWND host = MakeHostWindow();
  Journal j;
  auto* p = new Probe(j, "p", FreshClassName("Deleted"));
  ASSERT_TRUE(p->Create(host));
  const HWND h = p->hwnd;
  ASSERT_EQ(win16::kernel::liveLocalBlocks(), blocksAtStart_ + 1);

  delete p;
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(j.destructed, 1);
  EXPECT_EQ(win16::kernel::liveLocalBlocks(), blocksAtStart_);
  // The window's last messages came while the object was already being
  // destructed, so they reached the base handler and not the class's own.
  EXPECT_FALSE(j.Saw("p", WM_DESTROY));
  EXPECT_FALSE(j.Saw("p", WM_NCDESTROY));
  EXPECT_EQ(ObjListHead, nullptr);
  EXPECT_EQ(CreatingObj, nullptr);
  EXPECT_TRUE(IsWindow(host));
  DestroyWindow(host);
}

TEST_F(Ownership, OnlyAWindowWithoutParentPostsTheQuitMessage) {
  Journal j;
  const std::string cls = FreshClassName("Main");
  auto* top = new Probe(j, "top", cls);
  top->style = WS_OVERLAPPEDWINDOW;
  top->width = 100;
  top->height = 80;
  ASSERT_EQ(top->Create(HWND()), top);
  EXPECT_EQ(WndObj::GetMainObj(), top);
  auto* child = new Probe(j, "child", cls);
  ASSERT_TRUE(child->Create(top->hwnd));
  EXPECT_EQ(WndObj::GetMainObj(), top);

  MSG msg;
  DestroyWindow(child->hwnd);
  EXPECT_EQ(j.destructed, 1);
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));

  DestroyWindow(top->hwnd);
  EXPECT_EQ(j.destructed, 2);
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 0);
  // The main object is gone, so nothing may still call it that.
  EXPECT_EQ(WndObj::GetMainObj(), nullptr);
}

TEST_F(Ownership, AnObjectBeingDestructedIsNeverGivenANewWindow) {
  HWND host = MakeHostWindow();
  Journal j;
  const std::string cls = FreshClassName("Dying");
  Probe grandParent(j, "grandParent", cls);
  auto* dying = new Probe(j, "dying", cls, &grandParent);
  auto* inner = new Probe(j, "inner", cls, dying);
  ASSERT_TRUE(inner->Create(host));  // under the host, so it outlives dying's own (absent) window

  // Destructing `dying` ends its child's window, and that window's
  // WM_DESTROY creates the window of `dying`'s parent object, whose
  // WM_CREATE makes windows for its children, and asks for a window for
  // `dying` itself. A dying object only has WndObj's operations left (its
  // class name among them is pure), so it must get none.
  bool parentCreated = false;
  WndObj* dyingCreated = reinterpret_cast<WndObj*>(&j);
  inner->hook = [&](Probe&, MsgRec& msg) {
    if (msg.message == WM_DESTROY) {
      parentCreated = grandParent.Create(host) != nullptr;
      dyingCreated = dying->Create(host);
    }
    return false;
  };
  delete dying;
  EXPECT_TRUE(parentCreated);
  EXPECT_EQ(dyingCreated, nullptr);
  EXPECT_TRUE(IsWindow(grandParent.hwnd));
  EXPECT_EQ(grandParent.firstChild, nullptr);
  EXPECT_EQ(j.destructed, 2);
  EXPECT_EQ(win16::kernel::liveLocalBlocks(), blocksAtStart_);
  DestroyWindow(host);
  EXPECT_EQ(grandParent.hwnd, HWND());
}

// A parent object with two children whose consent to close is set per case.
struct CloseCase {
  int children;
  bool firstAgrees;
  bool secondAgrees;
  bool closes;
};

class Closing : public WndObjTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(Closing, CloseAndQueryEndSessionFollowTheChildren) {
  const CloseCase c = GetParam();
  HWND host = MakeHostWindow();
  Journal j;
  const std::string cls = "Closing";
  auto* parent = new Probe(j, "parent", cls);
  if (c.children >= 1) (new Probe(j, "first", cls, parent))->agreesToClose = c.firstAgrees;
  if (c.children >= 2) (new Probe(j, "second", cls, parent))->agreesToClose = c.secondAgrees;
  ASSERT_TRUE(parent->Create(host));
  const HWND h = parent->hwnd;

  EXPECT_EQ(SendMessage(h, WM_QUERYENDSESSION, 0, 0), c.closes ? 1 : 0);
  EXPECT_TRUE(IsWindow(h)) << "asking must not close";
  EXPECT_EQ(SendMessage(h, WM_CLOSE, 0, 0), 0);
  EXPECT_EQ(IsWindow(h) != 0, !c.closes);
  EXPECT_EQ(j.destructed, c.closes ? 1 + c.children : 0);
  DestroyWindow(host);
  EXPECT_EQ(j.destructed, 1 + c.children);
}

INSTANTIATE_TEST_SUITE_P(Children, Closing,
                         ::testing::Values(CloseCase{0, true, true, true}, CloseCase{2, true, true, true},
                                           CloseCase{2, true, false, false}, CloseCase{2, false, true, false},
                                           CloseCase{1, false, true, false}));

}  // namespace
