// A local heap with no room for the window objects: the dialog says so once
// and works on without the chart and the labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless/headless.h"
#include "kernel/counts.h"
#include "link/href_wnd.h"
#include "support/dialog_checks.h"
#include "support/dialog_script.h"
#include "support/layer_reset.h"

namespace {

using namespace zeph_test;
namespace headless = win16::headless;

TEST(MainDialogWithoutChart, ReportsItOnceAndWorksOnWithoutIt) {
  support::resetLayer();
  hAppInstance = win16::res::programInstance();
  const std::size_t capacity = win16::kernel::localHeapCapacity();
  // The old capacity is kept for the end of the test, since the heap limit outlasts it. No block
  // may be live before the heap shrinks to 16.
  ASSERT_EQ(win16::kernel::liveLocalBlocks(), 0);
  ASSERT_TRUE(win16::kernel::setLocalHeapCapacity(16));

  std::vector<std::vector<std::string>> boxes;
  HWND dlg{};
  // Queued actions run in order. This one finds the error box active, and Return dismisses it so
  // that the dialog can go on to the next.
  headless::onIdle([&] {
    HWND box = headless::activeWindow();
    boxes.push_back(TextsOf(box));
    headless::key(box, VK_RETURN);
  });
  headless::onIdle([&] {
    dlg = headless::activeWindow();
    EXPECT_EQ(ChartObj, nullptr);
    EXPECT_FALSE(GetDlgItem(dlg, 300)) << "the placeholder goes all the same";
    EXPECT_EQ(ObjListHead, nullptr) << "no label either";
    headless::clickControl(dlg, 204);
  });
  headless::onIdle([&] {
    const CalDate today = Today();
    // Control 204 moves one month ahead, and December wraps: 12 gives 1, while 3 gives 4.
    const int month = today.month == 12 ? 1 : today.month + 1;
    EXPECT_EQ(FieldText(dlg, 104), std::to_string(month)) << "navigation still rewrites the fields";
    headless::clickControl(dlg, 200);
  });
  headless::onIdle([&] {
    // Still the same active window, so Calculate without a chart raised no further box.
    EXPECT_EQ(headless::activeWindow(), dlg);
    headless::resize(dlg, 700, 500);
  });
  headless::onIdle([&] { headless::clickControl(dlg, 207); });
  headless::onIdle([&] {
    EXPECT_EQ(headless::activeWindow(), dlg);
    EXPECT_EQ(headless::record().printDialogs, 0) << "nothing to print";
    EXPECT_TRUE(headless::record().beeps.empty());
    // Escape ends the dialog, which lets RunMainDialog return.
    headless::key(dlg, VK_ESCAPE);
  });
  CalDate birth = {16, 3, 1973};
  RunMainDialog(HWND(), birth);
  // The actions hold references to this test's locals, so none may stay queued after it.
  headless::clearIdleActions();
  EXPECT_TRUE(win16::kernel::setLocalHeapCapacity(capacity));

  // Must hold before boxes[0] is read below.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].front(), "zeph32 ERROR");
  EXPECT_TRUE(Contains(boxes[0], "GRAFwnd create failed"));
  EXPECT_TRUE(IsWindow(dlg) == FALSE);
}

}  // namespace
