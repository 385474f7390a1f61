// Class registration and window creation through Create.
#include <string>
#include <vector>

#include "support/wndobj_fixture.h"
#include "support/wndobj_probe.h"

namespace {

using Creation = WndObjTest;

TEST_F(Creation, TheFirstCreateRegistersTheClassWithTheFrameworkDefaults) {
  HWND host = MakeHostWindow();
  Journal j;
  const std::string cls = FreshClassName("Defaults");
  // Made with new and not deleted here: an object on the heap is deleted along with its window,
  // which the count at the end confirms. The journal has to outlive it.
  auto* p = new Probe(j, "p", cls);
  p->adjust = [](WNDCLASS& wc) {
    // What AdjustClass is handed is already filled in.
    EXPECT_EQ(wc.lpfnWndProc, WNDOBJPROC);
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
  };
  // Position and size are set before Create, which passes them on to the new window.
  p->x = 5;
  p->y = 6;
  p->width = 40;
  p->height = 30;
  ASSERT_EQ(p->Create(host), p);

  WNDCLASS wc{};
  ASSERT_TRUE(GetClassInfo(hAppInstance, cls.c_str(), &wc));
  EXPECT_EQ(wc.style, CS_VREDRAW | CS_HREDRAW);
  EXPECT_EQ(wc.lpfnWndProc, WNDOBJPROC);
  EXPECT_EQ(wc.cbClsExtra, 0);
  EXPECT_EQ(wc.cbWndExtra, 0);
  EXPECT_EQ(wc.hInstance, hAppInstance);
  EXPECT_EQ(wc.hIcon, LoadIcon(nullptr, IDI_APPLICATION));
  EXPECT_EQ(wc.hCursor, LoadCursor(nullptr, IDC_ARROW));
  EXPECT_EQ(wc.hbrBackground, HBRUSH(GetStockObject(WHITE_BRUSH)));  // AdjustClass had the last word

  WNDCLASS defaults{};
  // Fills in the structure without registering anything, so the defaults can be seen before any
  // AdjustClass. A system colour is passed as its index plus one in place of a brush, since 0
  // would mean no brush.
  WndObj::FillDefaultClass(defaults, "Other");
  EXPECT_EQ(defaults.hbrBackground, HBRUSH(static_cast<WORD>(COLOR_WINDOW + 1)));
  EXPECT_EQ(defaults.lpszMenuName, nullptr);
  EXPECT_STREQ(defaults.lpszClassName, "Other");

  // The window is the object's, bound while CreateWindowEx ran, with the
  // geometry the owner set.
  EXPECT_TRUE(IsWindow(p->hwnd));
  EXPECT_EQ(GetParent(p->hwnd), host);
  EXPECT_TRUE(p->HasFlags(WO_HEAP | WO_HASWINDOW));
  // CreatingObj still names the object after Create has succeeded; it is not cleared at that
  // point.
  EXPECT_EQ(CreatingObj, p);
  RECT rc;
  GetClientRect(p->hwnd, &rc);
  // The window has no border, so the client area equals the size asked for.
  EXPECT_EQ(rc.right - rc.left, 40);
  EXPECT_EQ(rc.bottom - rc.top, 30);
  EXPECT_EQ(p->width, 40);
  EXPECT_EQ(p->height, 30);
  EXPECT_EQ(p->x, 5);
  EXPECT_EQ(p->y, 6);
  DestroyWindow(host);
  // Ending the host ends its child window, and with it the heap object, exactly once.
  EXPECT_EQ(j.destructed, 1);
}

TEST_F(Creation, AdjustClassRunsOncePerClassNameAndSystemClassesAreNeverRegistered) {
  HWND host = MakeHostWindow();
  Journal j;
  const std::string cls = FreshClassName("Once");
  // One object is local and the other is on the heap, but they share a class name, so the second
  // Create finds the class already registered.
  Probe first(j, "first", cls);
  auto* second = new Probe(j, "second", cls);
  ASSERT_EQ(first.Create(host), &first);
  ASSERT_EQ(second->Create(host), second);
  EXPECT_EQ(j.adjustCalls, 1);

  // A local object gets a window again after its first one went.
  DestroyWindow(first.hwnd);
  // A local object outlives its window. The handle must be cleared, or the next Create would take
  // the object to have a window still.
  EXPECT_EQ(first.hwnd, HWND());
  ASSERT_EQ(first.Create(host), &first);
  EXPECT_TRUE(IsWindow(first.hwnd));
  EXPECT_EQ(j.adjustCalls, 1);

  // A journal of its own, so the count of 0 below belongs to the button alone.
  Journal sj;
  Probe button(sj, "button", "BUTTON");
  EXPECT_EQ(button.Create(host), &button);
  EXPECT_EQ(sj.adjustCalls, 0);
  // The framework cannot follow a window of a system class: the object
  // keeps no handle of it.
  int systemWindows = 0;
  // The host has three children by now. Those of first and second use WNDOBJPROC, so the one left
  // over is the button.
  for (HWND c = GetWindow(host, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (GetWindowProc(c) != WNDOBJPROC) ++systemWindows;
  EXPECT_EQ(systemWindows, 1);
  EXPECT_EQ(button.hwnd, HWND());
  EXPECT_FALSE(button.HasFlags(WO_HASWINDOW));
  DestroyWindow(host);
}

// A window of a system class ends without the framework hearing of it; once
// its 16-bit handle is given to a new window of the framework, that
// window's messages must reach the new object, never the old one.
TEST_F(Creation, AReusedHandleOfASystemClassWindowReachesOnlyTheNewObject) {
  HWND host = MakeHostWindow();
  Journal oldJournal, j;
  Probe button(oldJournal, "button", "BUTTON");
  ASSERT_EQ(button.Create(host), &button);
  // The object keeps no handle of a system class window, so it is fetched as the host's sole
  // child.
  HWND stale = GetWindow(host, GW_CHILD);
  ASSERT_TRUE(IsWindow(stale));
  DestroyWindow(stale);

  const std::string cls = FreshClassName("Reuse");
  bool reused = false;
  // A 16-bit handle has at most 65536 values, so 70000 rounds are enough to come past the old one
  // if numbers are given out in turn. The loop ends as soon as that happens.
  for (int i = 0; i < 70000 && !reused; ++i) {
    Probe fresh(j, "fresh", cls);
    ASSERT_EQ(fresh.Create(host), &fresh);
    HWND made = fresh.hwnd;
    ASSERT_TRUE(IsWindow(made));
    if (made == stale) {
      reused = true;
      j.messages.clear();
      SendMessage(made, WM_USER + 7, 0, 0);
      EXPECT_TRUE(j.Saw("fresh", WM_USER + 7));
    }
    // The window goes while its local object still exists, which frees the handle number for later
    // rounds.
    DestroyWindow(made);
    EXPECT_EQ(fresh.hwnd, HWND());
    // Emptied each round, or the journal would grow through tens of thousands of windows.
    j.messages.clear();
  }
  EXPECT_TRUE(reused) << "the handle was never given again";
  // The old object heard nothing in any round, including the one in which its former handle came
  // back.
  EXPECT_TRUE(oldJournal.messages.empty());
  EXPECT_EQ(button.hwnd, HWND());
  DestroyWindow(host);
}

TEST_F(Creation, TheTitleIsTheCreateParamsTitleOrEmpty) {
  HWND host = MakeHostWindow();
  Journal j;
  const std::string cls = FreshClassName("Title");
  Probe untitled(j, "untitled", cls);
  Probe titled(j, "titled", cls);
  titled.title = "\xcf\xf0\xe8\xe2\xe5\xf2";  // "Привет"
  ASSERT_EQ(untitled.Create(host), &untitled);
  ASSERT_EQ(titled.Create(host), &titled);

  // Filled with junk so that an empty title must really be written into it.
  char buffer[32] = "junk";
  EXPECT_EQ(GetWindowTextLength(untitled.hwnd), 0);
  EXPECT_EQ(GetWindowText(untitled.hwnd, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  // WM_SETTEXT and WM_GETTEXT carry pointers through WNDOBJPROC to
  // DefWindowProc: a pointer cut to 32 bits would not survive.
  EXPECT_EQ(GetWindowText(titled.hwnd, buffer, sizeof buffer), 6);
  EXPECT_STREQ(buffer, titled.title);
  ASSERT_TRUE(SetWindowText(untitled.hwnd, "abc"));
  EXPECT_EQ(GetWindowText(untitled.hwnd, buffer, sizeof buffer), 3);
  EXPECT_STREQ(buffer, "abc");
  DestroyWindow(host);
}

TEST_F(Creation, ChildObjectsGetTheirWindowsAtWmCreateNewestFirst) {
  HWND host = MakeHostWindow();
  Journal j;
  const std::string cls = FreshClassName("Family");
  // Create is called for the parent alone; the two children are tied to it by the constructor's
  // last argument and get their windows along the way.
  auto* parent = new Probe(j, "parent", cls);
  auto* older = new Probe(j, "older", cls, parent);
  auto* newer = new Probe(j, "newer", cls, parent);
  bool childrenWindowedAtCreate = false;
  // Runs inside the parent's Create. It notes whether both children already have windows, under
  // the parent's own, by the time its WM_CREATE arrives.
  parent->hook = [&](Probe& self, MsgRec& msg) {
    if (msg.message == WM_CREATE)
      childrenWindowedAtCreate = IsWindow(older->hwnd) && IsWindow(newer->hwnd) &&
                                 GetParent(older->hwnd) == self.hwnd && GetParent(newer->hwnd) == self.hwnd;
    return false;
  };
  ASSERT_EQ(parent->Create(host), parent);
  EXPECT_TRUE(childrenWindowedAtCreate);

  std::vector<std::string> createOrder;
  for (const auto& [name, message] : j.messages)
    if (message == WM_CREATE) createOrder.push_back(name);
  // The parent comes last because the children are made before it handles its own WM_CREATE, and
  // the newest child is taken first.
  EXPECT_EQ(createOrder, (std::vector<std::string>{"newer", "older", "parent"}));
  EXPECT_TRUE(older->HasFlags(WO_HEAP | WO_HASWINDOW));
  EXPECT_TRUE(newer->HasFlags(WO_HEAP | WO_HASWINDOW));

  DestroyWindow(host);
  EXPECT_EQ(j.destructed, 3);
}

TEST_F(Creation, AChildThatCannotGetItsWindowIsDeletedAndTheOthersStillGetTheirs) {
  HWND host = MakeHostWindow();
  Journal j;
  const std::string cls = FreshClassName("Siblings");
  auto* parent = new Probe(j, "parent", cls);
  // Children are taken newest first: failing, newer, refused, older. Each of the two bad ones thus
  // has a good one after it, which shows that a failure does not end the walk.
  auto* older = new Probe(j, "older", cls, parent);
  auto* refused = new Probe(j, "refused", FreshClassName("NoProc"), parent);
  refused->adjust = [](WNDCLASS& wc) { wc.lpfnWndProc = nullptr; };
  auto* newer = new Probe(j, "newer", cls, parent);
  auto* failing = new Probe(j, "failing", cls, parent);
  // Returning true stops further handling, and the result left at 0 refuses the window.
  failing->hook = [](Probe&, MsgRec& msg) { return msg.message == WM_NCCREATE; };  // answers 0

  ASSERT_EQ(parent->Create(host), parent);
  // `failing` went when CreateWindowEx refused it and `refused` is kept
  // without a window, as a failed registration leaves an object.
  EXPECT_EQ(j.destructed, 1);
  EXPECT_TRUE(IsWindow(newer->hwnd));
  EXPECT_TRUE(IsWindow(older->hwnd));
  EXPECT_EQ(refused->hwnd, HWND());
  // The deleted child has been taken out of the list, while the one without a window keeps its
  // place between the others.
  EXPECT_EQ(parent->firstChild, newer);
  EXPECT_EQ(newer->NextSibling(), refused);
  EXPECT_EQ(refused->NextSibling(), older);

  // The parent's end deletes the windowless heap-owned child as well.
  DestroyWindow(host);
  // The one deleted earlier, plus the parent and its three remaining children.
  EXPECT_EQ(j.destructed, 5);
}

TEST_F(Creation, ARegisterFailureLeavesTheObjectAsItWas) {
  HWND host = MakeHostWindow();
  Journal j;
  auto* p = new Probe(j, "p", FreshClassName("Refused"));
  p->adjust = [](WNDCLASS& wc) { wc.lpfnWndProc = nullptr; };  // a class without a procedure is refused
  p->x = 3;
  // May still name an object from before, so it is compared with its earlier value and not with
  // null.
  WndObj* const creatingBefore = CreatingObj;
  EXPECT_EQ(p->Create(host), nullptr);
  EXPECT_EQ(j.destructed, 0);
  EXPECT_TRUE(InObjectList(p));
  // Just the heap flag: the failed attempt has left no trace of a window.
  EXPECT_EQ(p->flags, WO_HEAP);
  EXPECT_EQ(p->hwnd, HWND());
  EXPECT_EQ(p->x, 3);
  EXPECT_EQ(CreatingObj, creatingBefore);
  EXPECT_EQ(j.adjustCalls, 1);
  // No window was ever made, so no window's end will delete the object, and the test has to.
  delete p;
  DestroyWindow(host);
}

// Ways for CreateWindowEx to fail, before and after the window's first message.
enum class Failure { BadParent, NcCreateRefused, CreateRefused };

class CreateWindowFailure : public WndObjTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(CreateWindowFailure, DeletesAHeapObjectOnceAndLeavesALocalOneWindowless) {
  HWND host = MakeHostWindow();
  const std::string cls = FreshClassName("Fails");
  // Both objects get the same behaviour. With BadParent neither condition holds, and the hook lets
  // everything through.
  auto arrange = [&](Probe& p) {
    p.hook = [](Probe&, MsgRec& msg) {
      if (GetParam() == Failure::NcCreateRefused && msg.message == WM_NCCREATE) return true;  // answers 0
      if (GetParam() == Failure::CreateRefused && msg.message == WM_CREATE) {
        // WM_CREATE is refused by -1, whereas 0 would accept it, so the result must be set here.
        // For WM_NCCREATE the 0 already there is the refusal.
        msg.result = -1;
        return true;
      }
      return false;
    };
  };
  HWND parentWnd = host;
  if (GetParam() == Failure::BadParent) {
    // A handle that was valid once makes CreateWindowEx fail before the object hears of any
    // message.
    HWND gone = MakeHostWindow();
    DestroyWindow(gone);
    parentWnd = gone;
  }

  Journal j;
  auto* heap = new Probe(j, "heap", cls);
  arrange(*heap);
  EXPECT_EQ(heap->Create(parentWnd), nullptr);
  // One deletion, though the failure may be noticed both while the window is ending and when
  // CreateWindowEx returns. From here on the pointer may be compared but not followed.
  EXPECT_EQ(j.destructed, 1);
  EXPECT_EQ(win16::kernel::liveLocalBlocks(), blocksAtStart_);
  // No global is left pointing at the deleted object.
  EXPECT_EQ(CreatingObj, nullptr);
  EXPECT_NE(LastObj, static_cast<WndObj*>(heap));

  Probe local(j, "local", cls);
  arrange(local);
  EXPECT_EQ(local.Create(parentWnd), nullptr);
  // Still 1, from the heap object: the local one belongs to this scope and must not be deleted by
  // Create.
  EXPECT_EQ(j.destructed, 1);
  EXPECT_TRUE(InObjectList(&local));
  EXPECT_EQ(local.hwnd, HWND());
  EXPECT_FALSE(local.HasFlags(WO_HASWINDOW));
  // The lookup from handle to object must be empty too, or a new window given the same handle
  // could reach this object.
  EXPECT_EQ(CacheCount, 0);
  EXPECT_EQ(LastHwnd, HWND());
  DestroyWindow(host);
}

INSTANTIATE_TEST_SUITE_P(Ways, CreateWindowFailure,
                         ::testing::Values(Failure::BadParent, Failure::NcCreateRefused, Failure::CreateRefused));

TEST_F(Creation, AnObjectWithAWindowIsNotGivenASecond) {
  HWND host = MakeHostWindow();
  Journal j;
  auto* p = new Probe(j, "p", FreshClassName("Twice"));
  ASSERT_EQ(p->Create(host), p);
  const HWND first = p->hwnd;
  // The refusal is not treated as a failed creation: the heap object is neither deleted nor parted
  // from its first window.
  EXPECT_EQ(p->Create(host), nullptr);
  EXPECT_EQ(p->hwnd, first);
  EXPECT_TRUE(p->HasFlags(WO_HEAP | WO_HASWINDOW));
  HWND child = GetWindow(host, GW_CHILD);
  EXPECT_EQ(child, first);
  EXPECT_EQ(GetWindow(child, GW_HWNDNEXT), HWND()) << "a second window was made";
  DestroyWindow(host);
  EXPECT_EQ(j.destructed, 1);
}

}  // namespace
