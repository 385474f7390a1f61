// The entry routine: the birth date from the command line reaches the
// dialog, the exit code is 0, and the cursor and the font live only while
// the dialog runs, also when the dialog cannot be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi/surface_dc.h"
#include "host/headless/headless.h"
#include "kernel/resources.h"
#include "link/href_wnd.h"
#include "support/dialog_script.h"
#include "support/layer_reset.h"

namespace {

using namespace zeph_test;
namespace headless = win16::headless;

TEST(WinMain, RunsTheDialogWithTheCommandLineDateAndReturnsZero) {
  DialogScript warmUp;
  warmUp.run(CalDate{16, 3, 1973});
  const int objects = win16::gdi::liveObjectCount();

  for (const bool secondCopy : {false, true}) {
    SCOPED_TRACE(secondCopy ? "second copy" : "first copy");
    headless::installFresh();
    std::vector<std::string> fields;
    bool handlesLive = false;
    headless::onIdle([&] {
      HWND dlg = headless::activeWindow();
      for (INT16 id = 100; id <= 102; ++id) fields.push_back(FieldText(dlg, id));
      handlesLive = static_cast<bool>(hHandCursor) && static_cast<bool>(hLinkFont);
      EXPECT_TRUE(IsWindowVisible(dlg));
      EXPECT_FALSE(IsIconic(dlg)) << "the show state is not looked at";
    });
    char commandLine[] = " 2 11 1999";
    const HINSTANCE previous = secondCopy ? HINSTANCE(7) : HINSTANCE();
    const INT16 exitCode =
        WinMain(win16::res::programInstance(), previous, commandLine, secondCopy ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(fields, (std::vector<std::string>{"2", "11", "1999"}));
    EXPECT_TRUE(handlesLive);
    EXPECT_FALSE(hHandCursor);
    EXPECT_FALSE(hLinkFont);
    EXPECT_EQ(win16::gdi::liveObjectCount(), objects);
  }
}

// An instance that holds no template "BIODLG": one box, then the same
// clean end as a normal run.
TEST(WinMain, MissingTemplateShowsOneBoxAndStillReturnsZero) {
  support::resetLayer();
  const int objects = win16::gdi::liveObjectCount();
  std::vector<std::vector<std::string>> boxes;
  bool handlesLive = false;
  for (int i = 0; i < 3; ++i) {
    headless::onIdle([&] {
      HWND box = headless::activeWindow();
      if (!box) return;
      boxes.push_back(TextsOf(box));
      handlesLive = static_cast<bool>(hLinkFont);
      headless::close(box);
    });
  }
  const HINSTANCE noResources(0x7EED);
  const INT16 exitCode = WinMain(noResources, HINSTANCE(), nullptr, SW_SHOWNORMAL);
  headless::clearIdleActions();
  EXPECT_EQ(exitCode, 0);
  ASSERT_EQ(boxes.size(), 1u);
  // "Ошибка в zeph"
  EXPECT_EQ(boxes[0].front(), "\xCE\xF8\xE8\xE1\xEA\xE0 \xE2 zeph");
  EXPECT_TRUE(Contains(boxes[0], "DialogBoxParam"));
  EXPECT_TRUE(handlesLive) << "the font is made before the dialog is tried";
  EXPECT_FALSE(hLinkFont);
  EXPECT_FALSE(hHandCursor);
  EXPECT_EQ(win16::gdi::liveObjectCount(), objects);
  EXPECT_EQ(ChartObj, nullptr);
}

}  // namespace
