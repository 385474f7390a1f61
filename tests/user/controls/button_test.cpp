// Push buttons and the mouse: pressed while held (with the capture), a click
// only when released over the button, BN_CLICKED with its handle.
#include "support/dialog_fixture.h"

namespace {

using namespace dialog_test;
namespace headless = win16::headless;

bool pushed(HWND b) { return (SendMessage(b, BM_GETSTATE, 0, 0) & 0x0004) != 0; }

TEST_F(DialogTest, ButtonClicksOnlyWhenReleasedOverIt) {
  record.endOn = {};
  HWND more;
  bool pushedWhileHeld = false, pushedWhenOutside = true, capturedWhileHeld = false;
  auto centre = [&] {
    RECT r = rectInTop(more);
    return POINT{static_cast<INT16>((r.left + r.right) / 2), static_cast<INT16>((r.top + r.bottom) / 2)};
  };
  steps({[&] {
           more = GetDlgItem(dlg, 201);
           headless::mouseDown(dlg, centre().x, centre().y);
         },
         [&] {
           pushedWhileHeld = pushed(more);
           capturedWhileHeld = GetCapture() == more;
           EXPECT_EQ(GetFocus(), more) << "a pressed button takes the focus";
           headless::mouseMove(dlg, 2, 2);  // off the button: it pops out
         },
         [&] {
           pushedWhenOutside = pushed(more);
           headless::mouseUp(dlg, 2, 2);  // released outside: no click
         },
         [&] {
           EXPECT_TRUE(record.clicks().empty());
           EXPECT_EQ(GetCapture(), HWND());
           headless::click(dlg, centre().x, centre().y);  // a whole click over it
         },
         [&] { EndDialog(dlg, 0); }});
  run(everyKindTemplate());
  EXPECT_TRUE(pushedWhileHeld);
  EXPECT_TRUE(capturedWhileHeld);
  EXPECT_FALSE(pushedWhenOutside);
  ASSERT_EQ(record.clicks(), std::vector<INT16>{201});
  EXPECT_EQ(record.senders.back(), more) << "lParam's low word is the button";
}

TEST_F(DialogTest, SetStyleChangesTheDefaultLookAndClickingAGroupBoxDoesNothing) {
  record.endOn = {};
  steps({[&] {
           HWND cancel = GetDlgItem(dlg, IDCANCEL);
           SendMessage(cancel, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
           EXPECT_EQ(GetWindowLong(cancel, GWL_STYLE) & 0x0F, static_cast<LONG>(BS_DEFPUSHBUTTON));
           EXPECT_TRUE(SendMessage(cancel, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
           EXPECT_TRUE(GetWindowLong(cancel, GWL_STYLE) & WS_TABSTOP) << "only the button type changes";
           // The group box's frame edge, away from the edit inside it.
           RECT g = rectInTop(GetDlgItem(dlg, 300));
           headless::click(dlg, g.left + 1, g.bottom - 2);
         },
         [&] { EndDialog(dlg, 0); }});
  run(everyKindTemplate());
  EXPECT_TRUE(record.clicks().empty());
}

}  // namespace
