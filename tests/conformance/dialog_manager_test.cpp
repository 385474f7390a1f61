// The dialog manager: tab and group navigation, the first focus, DefDlgProc,
// DialogBoxParam and the codes the controls give it.
//
// Sources: the Windows 3.1 SDK reference (GetNextDlgTabItem,
// GetNextDlgGroupItem, WM_GETDLGCODE and its DLGC_ codes, WM_INITDIALOG's
// answer, DialogBoxParam, EndDialog, DM_GETDEFID, DS_SYSMODAL; an owned
// window's owner being a top-level window) and the expectations of Wine's
// user32 dialog tests (GetNextDlgItem from NULL and from the dialog,
// the focus of a dialog without tab stops, WM_SETFOCUS selecting an edit's
// text, messages posted during WM_INITDIALOG, a procedure that destroys its
// dialog) as expected values only.
#include <gtest/gtest.h>

#include "support/dialog_fixture.h"
#include "support/layer_reset.h"

namespace {

using namespace dialog_test;
namespace headless = win16::headless;

constexpr DWORD kTab = WS_TABSTOP;

BOOL QuietProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

class DialogManager : public ::testing::Test {
 protected:
  void SetUp() override { support::resetLayer(); }
  void TearDown() override {
    headless::clearIdleActions();
    for (HWND h : headless::topLevelWindows()) DestroyWindow(h);
  }
  // A modeless dialog of the template, not shown.
  static HWND make(const char* name, const std::vector<Item>& items) {
    addTemplate(name, makeTemplate(WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 200, 150, name, items));
    HWND dlg = CreateDialogParam(win16::res::programInstance(), name, HWND(), QuietProc, 0);
    EXPECT_TRUE(dlg);
    return dlg;
  }
  static HWND item(HWND dlg, INT16 id) { return GetDlgItem(dlg, id); }
};

// GetNextDlgTabItem: forwards from NULL (or from the dialog itself) the
// first tab stop; backwards from NULL nothing; disabled and hidden controls
// are passed over; the search wraps round.
TEST_F(DialogManager, TabItems) {
  const HWND dlg = make("CONFTAB", {
                                       {0, 0, 20, 10, 1, "BUTTON", kChild | kTab, "1"},
                                       {0, 10, 20, 10, 2, "EDIT", kChild | kTab, ""},
                                       {0, 20, 20, 10, 3, "STATIC", kChild, "3"},
                                       {0, 30, 20, 10, 4, "BUTTON", kChild | kTab | WS_DISABLED, "4"},
                                       {0, 40, 20, 10, 5, "BUTTON", WS_CHILD | kTab, "5 hidden"},
                                       {0, 50, 20, 10, 6, "BUTTON", kChild | kTab, "6"},
                                   });
  struct Case {
    const char* name;
    HWND from;
    BOOL previous;
    INT16 want;  // 0: NULL
  };
  const Case cases[] = {
      {"forwards from NULL", HWND(), FALSE, 1},
      {"backwards from NULL", HWND(), TRUE, 0},
      {"forwards from the dialog", dlg, FALSE, 1},
      {"backwards from the dialog", dlg, TRUE, 0},
      {"past the static, the disabled and the hidden", item(dlg, 2), FALSE, 6},
      {"wraps forwards", item(dlg, 6), FALSE, 1},
      {"wraps backwards", item(dlg, 1), TRUE, 6},
      {"from a control that is no tab stop", item(dlg, 3), FALSE, 6},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetNextDlgTabItem(dlg, c.from, c.previous), c.want ? item(dlg, c.want) : HWND()) << c.name;
}

// GetNextDlgGroupItem: a group runs from a WS_GROUP control to the control
// before the next WS_GROUP, round the end of the list, so the controls
// before the first WS_GROUP belong to the last group; forwards from NULL or
// the dialog, the first control that can take the focus, and backwards from
// them nothing (the GetNextDlgItem expectations named at the top).
TEST_F(DialogManager, GroupItems) {
  const HWND dlg = make("CONFGRP", {
                                       {0, 0, 20, 10, 1, "BUTTON", kChild, "1"},
                                       {0, 10, 20, 10, 2, "BUTTON", kChild, "2"},
                                       {0, 20, 20, 10, 3, "BUTTON", kChild | WS_GROUP, "3"},
                                       {0, 30, 20, 10, 4, "BUTTON", kChild, "4"},
                                       {0, 40, 20, 10, 5, "BUTTON", kChild | WS_GROUP, "5"},
                                       {0, 50, 20, 10, 6, "BUTTON", kChild, "6"},
                                       {0, 60, 20, 10, 7, "BUTTON", kChild | WS_DISABLED, "7"},
                                   });
  struct Case {
    const char* name;
    HWND from;
    BOOL previous;
    INT16 want;  // 0: NULL
  };
  const Case cases[] = {
      {"from NULL", HWND(), FALSE, 1},
      {"from the dialog", dlg, FALSE, 1},
      {"backwards from NULL", HWND(), TRUE, 0},
      {"backwards from the dialog", dlg, TRUE, 0},
      {"within a group", item(dlg, 3), FALSE, 4},
      {"round a group of two", item(dlg, 4), FALSE, 3},
      {"the last group runs into the first controls", item(dlg, 6), FALSE, 1},
      {"and on to the end of them", item(dlg, 2), FALSE, 5},
      {"backwards from the first control into the last group", item(dlg, 1), TRUE, 6},
      {"past a disabled control", item(dlg, 5), TRUE, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetNextDlgGroupItem(dlg, c.from, c.previous), c.want ? item(dlg, c.want) : HWND()) << c.name;
}

// WM_GETDLGCODE of each control kind: push buttons give DLGC_BUTTON with
// DLGC_UNDEFPUSHBUTTON or DLGC_DEFPUSHBUTTON, a group box and a static
// DLGC_STATIC, a single-line edit DLGC_HASSETSEL | DLGC_WANTCHARS |
// DLGC_WANTARROWS; a button of any other type gives no push-button code.
TEST_F(DialogManager, DialogCodesOfTheControls) {
  const HWND dlg = make("CONFCODES", {
                                         {0, 0, 20, 10, 1, "BUTTON", kChild | BS_PUSHBUTTON, "p"},
                                         {0, 10, 20, 10, 2, "BUTTON", kChild | BS_DEFPUSHBUTTON, "d"},
                                         {0, 20, 20, 10, 3, "BUTTON", kChild | BS_GROUPBOX, "g"},
                                         {0, 30, 20, 10, 4, "EDIT", kChild, ""},
                                         {0, 40, 20, 10, 5, "STATIC", kChild, "s"},
                                         {0, 50, 20, 10, 6, "BUTTON", kChild | 0x02, "type 2"},
                                     });
  const std::pair<INT16, LRESULT> cases[] = {
      {1, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
      {2, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {3, DLGC_STATIC},
      {4, DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS},
      {5, DLGC_STATIC},
      {6, DLGC_BUTTON},
  };
  SetFocus(item(dlg, 4));  // away from the push buttons, whose look follows the focus
  for (auto [id, code] : cases) EXPECT_EQ(SendMessage(item(dlg, id), WM_GETDLGCODE, 0, 0), code) << id;
}

// The default-button look follows the focus only among push buttons: a
// focused push button looks default, and a focused button of another type
// leaves the default push button as it is.
TEST_F(DialogManager, OnlyPushButtonsTakeTheDefaultLook) {
  const HWND dlg = make("CONFDEF", {
                                       {0, 0, 20, 10, IDOK, "BUTTON", kChild | kTab | BS_DEFPUSHBUTTON, "OK"},
                                       {0, 10, 20, 10, 2, "BUTTON", kChild | kTab | BS_PUSHBUTTON, "push"},
                                       {0, 20, 20, 10, 3, "BUTTON", kChild | kTab | 0x02, "type 2"},
                                   });
  auto type = [&](INT16 id) { return GetWindowLong(item(dlg, id), GWL_STYLE) & 0x0F; };
  SetFocus(item(dlg, 2));
  EXPECT_EQ(type(2), static_cast<LONG>(BS_DEFPUSHBUTTON));
  EXPECT_EQ(type(IDOK), static_cast<LONG>(BS_PUSHBUTTON));
  SetFocus(item(dlg, 3));
  EXPECT_EQ(type(3), 0x02) << "never made a default push button";
  EXPECT_EQ(type(IDOK), static_cast<LONG>(BS_DEFPUSHBUTTON)) << "the default id's button looks default again";
  EXPECT_EQ(type(2), static_cast<LONG>(BS_PUSHBUTTON));
  EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
}

// The first focus: WM_INITDIALOG answering TRUE puts it on the first tab
// stop, an edit with its text selected; with no tab stop at all, on the
// first control that can take it. WM_SETFOCUS to the dialog gives it back
// to that control, selecting an edit's text again.
TEST_F(DialogManager, FirstFocusAndWmSetFocus) {
  const HWND none = make("CONFNOTAB", {
                                          {0, 0, 20, 10, 1, "STATIC", kChild | WS_DISABLED, "off"},
                                          {0, 10, 20, 10, 2, "BUTTON", kChild, "b"},
                                      });
  EXPECT_EQ(GetFocus(), item(none, 2));
  DestroyWindow(none);

  const HWND dlg = make("CONFEDIT", {
                                        {0, 0, 40, 10, 1, "EDIT", kChild | kTab, "hello"},
                                        {0, 10, 20, 10, 2, "BUTTON", kChild | kTab, "b"},
                                    });
  const HWND edit = item(dlg, 1);
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(0, 5));
  SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(2, 2));
  SetFocus(item(dlg, 2));  // the dialog notes where the focus was when it leaves
  SetFocus(edit);
  SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(2, 2));
  SendMessage(dlg, WM_SETFOCUS, 0, 0);
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(0, 5)) << "the whole text selected";
}

struct ModalSeen {
  bool postedWhileHidden = false;
  bool postedSeen = false;
  bool visibleAtFirstIdle = false;
};
ModalSeen modalSeen;
constexpr UINT kPosted = WM_USER + 50;

BOOL PostingProc(HWND hdlg, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      PostMessage(hdlg, kPosted, 0, 0);
      return TRUE;
    case kPosted:
      modalSeen.postedSeen = true;
      modalSeen.postedWhileHidden = !IsWindowVisible(hdlg);
      return TRUE;
    case WM_CLOSE:
      if (lParam == 0) {
        // This procedure ends its dialog by destroying it, not by EndDialog.
        DestroyWindow(hdlg);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

// DialogBoxParam: what WM_INITDIALOG posts is handled while the dialog is
// still hidden, and the dialog is shown when its queue first runs empty;
// EndDialog's result is DialogBoxParam's; a procedure that destroys its
// dialog makes DialogBoxParam give 0.
TEST_F(DialogManager, ModalLoopShowsWhenIdleAndGivesItsResult) {
  addTemplate("CONFMODAL", makeTemplate(WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 100, 60, "m",
                                        {{0, 0, 20, 10, IDOK, "BUTTON", kChild | kTab, "OK"}}));
  modalSeen = {};
  headless::onIdle([] {
    const HWND dlg = headless::activeWindow();
    modalSeen.visibleAtFirstIdle = IsWindowVisible(dlg);
    EndDialog(dlg, 77);
  });
  EXPECT_EQ(DialogBoxParam(win16::res::programInstance(), "CONFMODAL", HWND(), PostingProc, 0), 77);
  EXPECT_TRUE(modalSeen.postedSeen);
  EXPECT_TRUE(modalSeen.postedWhileHidden);
  EXPECT_TRUE(modalSeen.visibleAtFirstIdle);

  headless::onIdle([] { PostMessage(headless::activeWindow(), WM_CLOSE, 0, 0); });
  EXPECT_EQ(DialogBoxParam(win16::res::programInstance(), "CONFMODAL", HWND(), PostingProc, 0), 0);
  EXPECT_TRUE(headless::topLevelWindows().empty());
}

// DialogBoxParam disables the dialog's owner while the dialog is up; given
// a child as the owner, the owner is the child's top-level window (an owned
// window's owner is always top-level), and that is what is disabled.
// DS_SYSMODAL makes a system-modal dialog, which stops input to all other
// windows.
TEST_F(DialogManager, ModalDialogDisablesItsTopLevelOwner) {
  addTemplate("CONFOWNED", makeTemplate(WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 100, 60, "m",
                                        {{0, 0, 20, 10, IDOK, "BUTTON", kChild | kTab, "OK"}}));
  const HWND top = make("CONFOWNER", {{0, 0, 40, 10, 1, "EDIT", kChild | kTab, ""}});
  ShowWindow(top, SW_SHOWNORMAL);
  const HWND child = item(top, 1);
  for (const HWND owner : {top, child}) {
    bool topDisabled = false, childEnabled = false;
    HWND ownerSeen;
    headless::onIdle([&] {
      const HWND dlg = headless::activeWindow();
      topDisabled = !IsWindowEnabled(top);
      childEnabled = IsWindowEnabled(child) != 0;
      ownerSeen = GetWindow(dlg, GW_OWNER);
      EndDialog(dlg, 5);
    });
    EXPECT_EQ(DialogBoxParam(win16::res::programInstance(), "CONFOWNED", owner, QuietProc, 0), 5);
    headless::clearIdleActions();
    EXPECT_TRUE(topDisabled) << (owner == top ? "top" : "child");
    EXPECT_TRUE(childEnabled) << (owner == top ? "top" : "child");
    EXPECT_EQ(ownerSeen, top);
    EXPECT_TRUE(IsWindowEnabled(top));
  }

  // DS_SYSMODAL without an owner: every other window of the program is
  // stopped (disabled) while the system-modal dialog is up, and enabled after.
  addTemplate("CONFSYSMODAL", makeTemplate(WS_POPUP | WS_CAPTION | DS_SETFONT | DS_SYSMODAL, 0, 0, 100, 60, "s",
                                           {{0, 0, 20, 10, IDOK, "BUTTON", kChild | kTab, "OK"}}));
  bool stopped = false;
  headless::onIdle([&] {
    stopped = !IsWindowEnabled(top);
    EndDialog(headless::activeWindow(), IDOK);
  });
  EXPECT_EQ(DialogBoxParam(win16::res::programInstance(), "CONFSYSMODAL", HWND(), QuietProc, 0), IDOK);
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(IsWindowEnabled(top));
}

}  // namespace
