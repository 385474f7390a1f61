// The modal loop: creation order, the first focus, the owner disabled while
// the dialog runs, EndDialog's result, and clean failures.
#include "gdi/surface_dc.h"
#include "support/dialog_fixture.h"
#include "user/cursors/cursor_icon.h"

namespace {

using namespace dialog_test;
namespace headless = win16::headless;

TEST_F(DialogTest, RunsModallyWithFontInitParamAndFirstFocus) {
  steps({[&] {
    EXPECT_TRUE(IsWindowVisible(dlg));
    EXPECT_EQ(textOf(dlg), "Test");
    // WM_INITDIALOG offered the first tab stop, and TRUE put the focus there.
    EXPECT_EQ(record.initFocusOffer, GetDlgItem(dlg, 100));
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 100));
    // Tabbed-into edits have their whole text selected.
    EXPECT_EQ(SendDlgItemMessage(dlg, 100, EM_GETSEL, 0, 0), static_cast<LRESULT>(MAKELONG(0, 3)));
    // Every control got the dialog font.
    const LRESULT font = SendMessage(dlg, WM_GETFONT, 0, 0);
    EXPECT_NE(font, 0);
    for (INT16 id : {INT16(300), INT16(100), IDOK, IDCANCEL, INT16(400)})
      EXPECT_EQ(SendDlgItemMessage(dlg, id, WM_GETFONT, 0, 0), font) << id;
    EndDialog(dlg, 42);
  }});
  EXPECT_EQ(run(everyKindTemplate(), 1234), 42);
  EXPECT_EQ(record.initParam, 1234);
  EXPECT_TRUE(record.setFontBeforeInit) << "WM_SETFONT comes before WM_INITDIALOG";
  EXPECT_FALSE(record.visibleAtInit) << "shown only after initialisation";
  EXPECT_FALSE(IsWindow(dlg)) << "the dialog is destroyed when the loop ends";
}

TEST_F(DialogTest, OwnerIsDisabledWhileTheDialogRunsAndEnabledAfter) {
  HWND owner = CreateWindow("#32770", "owner", WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 300, 200, HWND(), HMENU(),
                            win16::res::programInstance(), nullptr);
  ASSERT_TRUE(owner);
  steps({[&] {
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_EQ(GetWindow(dlg, GW_OWNER), owner);
    EndDialog(dlg, 7);
  }});
  EXPECT_EQ(run(everyKindTemplate(), 0, owner), 7);
  EXPECT_TRUE(IsWindowEnabled(owner));
  // The template's position counts from the owner's client area.
  HWND placed = CreateDialogParam(win16::res::programInstance(), everyKindTemplate(), owner, RecordingProc, 0);
  ASSERT_TRUE(placed);
  POINT dialogClient{0, 0}, ownerClient{0, 0};
  ClientToScreen(placed, &dialogClient);
  ClientToScreen(owner, &ownerClient);
  RECT units{10, 10, 0, 0};
  MapDialogRect(placed, &units);
  EXPECT_EQ(dialogClient.x - ownerClient.x, units.left);
  EXPECT_EQ(dialogClient.y - ownerClient.y, units.top);
  DestroyWindow(placed);
  DestroyWindow(owner);
}

TEST_F(DialogTest, MissingOrDamagedTemplateGivesMinusOne) {
  EXPECT_EQ(run("NO_SUCH_TEMPLATE"), -1);
  static const std::uint8_t kShort[] = {0x40, 0x00, 0xC8, 0x80, 0x02};
  win16::res::add(RT_DIALOG, "SHORTDLG", kShort, sizeof kShort);
  EXPECT_EQ(run("SHORTDLG"), -1);
  // A control of a class nobody registered fails the whole dialog.
  addTemplate("BADCLASSDLG", makeTemplate(kDialogStyle, 0, 0, 50, 50, "x", {{1, 1, 10, 10, 5, "NOCLASS", kChild, ""}}));
  EXPECT_EQ(run("BADCLASSDLG"), -1);
  EXPECT_TRUE(headless::topLevelWindows().empty()) << "nothing is left behind";
}

bool shownDuringInitEnd = false;
BOOL EndsAtInit(HWND hdlg, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) EndDialog(hdlg, 5);
  if (message == WM_SHOWWINDOW) shownDuringInitEnd = true;
  return FALSE;
}

BOOL FocusesCancelItself(HWND hdlg, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  SetFocus(GetDlgItem(hdlg, IDCANCEL));
  return FALSE;  // "I set the focus myself"
}

TEST_F(DialogTest, InitAnsweringFalseKeepsTheFocusTheProcedureChose) {
  INT16 focused = 0;
  steps({[&] {
    focused = GetDlgCtrlID(GetFocus());
    EndDialog(dlg, 0);
  }});
  DialogBoxParam(win16::res::programInstance(), everyKindTemplate(), HWND(), FocusesCancelItself, 0);
  EXPECT_EQ(focused, IDCANCEL);
}

TEST_F(DialogTest, EndDialogDuringInitNeverShowsTheDialog) {
  EXPECT_EQ(DialogBoxParam(win16::res::programInstance(), everyKindTemplate(), HWND(), EndsAtInit, 0), 5);
  EXPECT_FALSE(shownDuringInitEnd);
}

// The system menu's Close reaches the procedure as IDCANCEL; a loop that
// nothing ends is broken off by the headless host instead of hanging.
TEST_F(DialogTest, CloseIsCancelAndAnIgnoringDialogStillReturns) {
  steps({[&] { headless::close(dlg); }});
  EXPECT_EQ(run(everyKindTemplate()), IDCANCEL);
  EXPECT_EQ(record.clicks(), std::vector<INT16>{IDCANCEL});
  EXPECT_TRUE(record.senders.back()) << "lParam carries the Cancel button";

  Seen stubborn;
  stubborn.endOn = {};
  seen() = &stubborn;
  EXPECT_EQ(run(everyKindTemplate()), IDCANCEL);
  EXPECT_GE(stubborn.clicks().size(), 1u);
  EXPECT_TRUE(headless::topLevelWindows().empty());
}

TEST_F(DialogTest, CreateDialogParamIsModelessAndShowsOnlyWhenTemplateSaysVisible) {
  const HINSTANCE inst = win16::res::programInstance();
  HWND hidden = CreateDialogParam(inst, everyKindTemplate(), HWND(), RecordingProc, 9);
  ASSERT_TRUE(hidden);
  EXPECT_FALSE(IsWindowVisible(hidden));
  EXPECT_EQ(record.initParam, 9);
  addTemplate("VISIBLEDLG", makeTemplate(kDialogStyle | WS_VISIBLE, 0, 0, 60, 40, "v", {}));
  HWND shown = CreateDialogParam(inst, "VISIBLEDLG", HWND(), RecordingProc, 0);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(IsWindowVisible(shown));
  DestroyWindow(hidden);
  DestroyWindow(shown);
  EXPECT_FALSE(IsWindow(hidden));
}

BOOL PlainProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

// Painting every control, typing, a message box on top and the program's
// template with its icon: afterwards every GDI object, DC and icon is back.
TEST_F(DialogTest, DialogsReturnEveryObjectTheyMade) {
  const int objects = win16::gdi::liveObjectCount(), dcs = win16::gdi::liveDCCount();
  const int icons = win16::user::liveIconCount();
  steps({[&] {
           UpdateWindow(dlg);
           headless::typeText(dlg, "xyz");
         },
         [&] {
           UpdateWindow(dlg);
           headless::onIdle([] { headless::key(headless::activeWindow(), VK_RETURN); });
           MessageBox(dlg, "text", "caption", MB_OKCANCEL | MB_ICONEXCLAMATION);
           EndDialog(dlg, 0);
         }});
  run(everyKindTemplate());
  headless::onIdle([] {
    UpdateWindow(headless::activeWindow());
    EndDialog(headless::activeWindow(), 0);
  });
  EXPECT_EQ(DialogBoxParam(win16::res::programInstance(), "BIODLG", HWND(), PlainProc, 0), 0);
  EXPECT_EQ(win16::gdi::liveObjectCount(), objects);
  EXPECT_EQ(win16::gdi::liveDCCount(), dcs);
  EXPECT_EQ(win16::user::liveIconCount(), icons);
}

}  // namespace
