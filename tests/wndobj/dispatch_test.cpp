// WNDOBJPROC: the handle cache, the messages it handles itself, and what
// reaches the objects' operations.
#include <memory>
#include <vector>

#include "support/wndobj_fixture.h"
#include "support/wndobj_probe.h"

namespace {

using Dispatch = WndObjTest;

constexpr UINT kPing = WM_USER + 7;

// `count` objects of one class with windows under a host window, made in order.
struct Row {
  Journal journal;
  std::vector<Probe*> objects;
  HWND host;

  explicit Row(int count) : host(MakeHostWindow()) {
    const std::string cls = "DispatchRow";
    for (int i = 0; i < count; ++i) {
      std::string name = "p";
      name += std::to_string(i);
      auto* p = new Probe(journal, name, cls);
      p->x = static_cast<INT16>(i * 4);
      p->y = 0;
      p->width = 4;
      p->height = 4;
      p->Create(host);
      objects.push_back(p);
    }
  }
  ~Row() { DestroyWindow(host); }
  HWND H(int i) const { return objects[i]->hwnd; }
};

TEST_F(Dispatch, TheEleventhNewHandleRestartsTheCacheAndAnOldOneComesBackThroughTheList) {
  Row row(11);
  for (int i = 0; i < 11; ++i) ASSERT_TRUE(IsWindow(row.H(i))) << i;

  // Entries 0 to 9 hold the first ten; the eleventh went to entry 0.
  EXPECT_EQ(CacheCount, 1);
  EXPECT_EQ(CacheHwnd[0], row.H(10));
  EXPECT_EQ(CacheObj[0], row.objects[10]);
  for (int i = 1; i < 10; ++i) EXPECT_EQ(CacheHwnd[i], row.H(i)) << i;
  EXPECT_EQ(LastHwnd, row.H(10));

  // p3 sits in entry 3, outside the searched entries: found in the list and
  // written to entry 1.
  SendMessage(row.H(3), kPing, 0, 0);
  EXPECT_EQ(CacheCount, 2);
  EXPECT_EQ(CacheHwnd[1], row.H(3));
  EXPECT_EQ(CacheObj[1], row.objects[3]);
  EXPECT_EQ(LastHwnd, row.H(3));
  EXPECT_EQ(LastObj, row.objects[3]);
  EXPECT_TRUE(row.journal.Saw("p3", kPing));

  // The searched entries answer without new entries.
  SendMessage(row.H(10), kPing, 0, 0);
  SendMessage(row.H(3), kPing, 0, 0);
  EXPECT_EQ(CacheCount, 2);
  EXPECT_EQ(LastObj, row.objects[3]);
  EXPECT_TRUE(row.journal.Saw("p10", kPing));
}

TEST_F(Dispatch, AnyWmNcDestroyForgetsTheWholeCache) {
  Row row(3);
  Probe keeper(row.journal, "keeper", "DispatchRow");
  ASSERT_TRUE(keeper.Create(row.host));
  ASSERT_EQ(CacheCount, 4);
  DestroyWindow(keeper.hwnd);  // its object stays
  EXPECT_EQ(CacheCount, 0);
  EXPECT_EQ(LastHwnd, HWND());
  EXPECT_EQ(row.journal.destructed, 0);

  // The next message for another window goes through the list into entry 0.
  SendMessage(row.H(2), kPing, 0, 0);
  EXPECT_EQ(CacheCount, 1);
  EXPECT_EQ(CacheHwnd[0], row.H(2));
  EXPECT_EQ(LastObj, row.objects[2]);
  EXPECT_TRUE(row.journal.Saw("p2", kPing));

  // So does a window whose heap-owned object is deleted with it.
  SendMessage(row.H(0), kPing, 0, 0);
  ASSERT_EQ(CacheCount, 2);
  DestroyWindow(row.H(1));
  EXPECT_EQ(row.journal.destructed, 1);
  EXPECT_EQ(CacheCount, 0);
  EXPECT_EQ(LastHwnd, HWND());
}

TEST_F(Dispatch, MoveAndSizeKeepTheGeometryCurrent) {
  Row row(1);
  Probe* p = row.objects[0];
  ASSERT_TRUE(MoveWindow(p->hwnd, 30, 12, 50, 20, TRUE));
  EXPECT_EQ(p->x, 30);
  EXPECT_EQ(p->y, 12);
  EXPECT_EQ(p->width, 50);
  EXPECT_EQ(p->height, 20);
  // The values are the messages' signed words.
  SendMessage(p->hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(-7), static_cast<WORD>(-2)));
  EXPECT_EQ(p->x, -7);
  EXPECT_EQ(p->y, -2);
  SendMessage(p->hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 480));
  EXPECT_EQ(p->width, 640);
  EXPECT_EQ(p->height, 480);
  EXPECT_TRUE(row.journal.Saw("p0", WM_MOVE));
  EXPECT_TRUE(row.journal.Saw("p0", WM_SIZE));
}

TEST_F(Dispatch, WmCommandSkipsAnOwnHandleMessageButReachesAnOwnHandleCommand) {
  HWND host = MakeHostWindow();
  Journal j;
  const std::string cls = FreshClassName("Commands");
  auto* plain = new Probe(j, "plain", cls);
  auto* commander = new CommandProbe(j, "commander", cls);
  ASSERT_TRUE(plain->Create(host));
  ASSERT_TRUE(commander->Create(host));

  EXPECT_EQ(SendMessage(plain->hwnd, WM_COMMAND, 204, 0), 0);  // DefWindowProc's answer
  EXPECT_FALSE(j.Saw("plain", WM_COMMAND));
  EXPECT_EQ(SendMessage(commander->hwnd, WM_COMMAND, 204, 0), 77);
  EXPECT_EQ(j.commands.size(), 1u);
  EXPECT_FALSE(j.Saw("commander", WM_COMMAND));
  DestroyWindow(host);
}

TEST_F(Dispatch, AHandlersResultIsWhatTheWindowProcedureReturns) {
  Row row(1);
  Probe* p = row.objects[0];
  p->hook = [](Probe&, MsgRec& msg) {
    if (msg.message != kPing) return false;
    EXPECT_EQ(msg.result, 0);
    EXPECT_EQ(msg.wParam, 0xBEEF);
    EXPECT_EQ(msg.lParam, -123456);
    msg.result = -98765;
    return true;
  };
  EXPECT_EQ(SendMessage(p->hwnd, kPing, 0xBEEF, -123456), -98765);
}

TEST_F(Dispatch, WindowsNoCreateIsMakingGoToDefWindowProc) {
  Row row(1);
  Probe* p = row.objects[0];
  ASSERT_EQ(CreatingObj, p);
  // A window of the same class made around the framework has no object:
  // it must not take over the object that was created last.
  HWND stray =
      CreateWindowEx(0, "DispatchRow", "stray", WS_CHILD, 0, 0, 10, 10, row.host, nullptr, hAppInstance, nullptr);
  ASSERT_TRUE(IsWindow(stray));
  EXPECT_EQ(p->hwnd, row.H(0));
  EXPECT_EQ(WndObj::FindByHandle(stray), nullptr);
  char buffer[16] = {};
  EXPECT_EQ(GetWindowText(stray, buffer, sizeof buffer), 5);  // DefWindowProc kept its title
  DestroyWindow(stray);
  EXPECT_TRUE(p->HasFlags(WO_HEAP | WO_HASWINDOW));
  EXPECT_EQ(row.journal.destructed, 0);

  // Nor does the null handle reach an object: after a WM_NCDESTROY
  // LastHwnd is 0 while LastObj still names the last object looked up, and
  // every windowless object holds hwnd 0.
  Probe windowless(row.journal, "windowless", "DispatchRow");
  ASSERT_TRUE(windowless.Create(row.host));
  SendMessage(windowless.hwnd, kPing, 0, 0);
  DestroyWindow(windowless.hwnd);
  ASSERT_EQ(LastHwnd, HWND());
  ASSERT_EQ(LastObj, &windowless);
  const auto seen = row.journal.messages.size();
  EXPECT_EQ(WNDOBJPROC(HWND(), kPing, 0, 0), 0);
  EXPECT_EQ(row.journal.messages.size(), seen);
  EXPECT_EQ(WndObj::FindByHandle(HWND()), nullptr);
  // And in the state the program starts in, with LastObj null.
  LastObj = nullptr;
  EXPECT_EQ(WNDOBJPROC(HWND(), kPing, 0, 0), 0);
}

}  // namespace
