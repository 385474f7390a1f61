// Keyboard navigation: Tab and Shift+Tab in template order, Enter to the
// default or the focused push button, Escape to IDCANCEL, Space on a
// button, and the default look that follows the focus among push buttons.
#include "support/dialog_fixture.h"

namespace {

using namespace dialog_test;
namespace headless = win16::headless;

bool looksDefault(HWND dlg, INT16 id) {
  return (GetWindowLong(GetDlgItem(dlg, id), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
}

TEST_F(DialogTest, TabAndShiftTabVisitTheTabStopsInTemplateOrderAndWrap) {
  // Keys are taken when the step returns: one key a step.
  std::vector<INT16> visited;
  auto look = [&] { visited.push_back(GetDlgCtrlID(GetFocus())); };
  const std::function<void()> tab = [&] {
    look();
    headless::key(dlg, VK_TAB);
  };
  const std::function<void()> shiftTab = [&] {
    look();
    headless::keyWith(dlg, VK_TAB, true, false);
  };
  std::vector<std::function<void()>> s(4, tab);
  s.insert(s.end(), 2, shiftTab);
  s.push_back([&] {
    look();
    EndDialog(dlg, 0);
  });
  steps(s);
  run(everyKindTemplate());
  // The group box, the static text and the frame are no tab stops.
  EXPECT_EQ(visited, (std::vector<INT16>{100, IDOK, IDCANCEL, 201, 100, 201, IDCANCEL}));
}

TEST_F(DialogTest, EnterGoesToTheDefaultButtonOrTheFocusedPushButton) {
  record.endOn = {};
  steps({[&] { headless::key(dlg, VK_RETURN); },  // focus in the edit: the default, OK
         [&] {
           SetFocus(GetDlgItem(dlg, 201));
           headless::key(dlg, VK_RETURN);  // on a push button: that button
         },
         [&] {
           SendMessage(dlg, DM_SETDEFID, IDCANCEL, 0);
           SetFocus(GetDlgItem(dlg, 100));
           headless::key(dlg, VK_RETURN);  // the new default
         },
         [&] { headless::key(dlg, VK_ESCAPE); }, [&] { EndDialog(dlg, 0); }});
  run(everyKindTemplate());
  EXPECT_EQ(record.clicks(), (std::vector<INT16>{IDOK, 201, IDCANCEL, IDCANCEL}));
  // Enter and Escape never reach the edit as characters.
  EXPECT_EQ(textOf(GetDlgItem(dlg, 100)), "");
}

TEST_F(DialogTest, EnterWithTheDefaultButtonDisabledOnlyBeeps) {
  steps({[&] {
           EnableWindow(GetDlgItem(dlg, IDOK), FALSE);
           headless::key(dlg, VK_RETURN);
         },
         [&] { EndDialog(dlg, 0); }});
  run(everyKindTemplate());
  EXPECT_TRUE(record.clicks().empty());
  EXPECT_EQ(headless::record().beeps.size(), 1u);
}

TEST_F(DialogTest, SpaceClicksTheFocusedButtonWhenReleased) {
  record.endOn = {};
  bool pushedWhileDown = false;
  steps({[&] {
           SetFocus(GetDlgItem(dlg, 201));
           SendMessage(GetDlgItem(dlg, 201), WM_KEYDOWN, VK_SPACE, 0);
           pushedWhileDown = (SendDlgItemMessage(dlg, 201, BM_GETSTATE, 0, 0) & 0x0004) != 0;
           EXPECT_TRUE(record.clicks().empty()) << "not before the key comes up";
           SendMessage(GetDlgItem(dlg, 201), WM_KEYUP, VK_SPACE, 0);
         },
         [&] { headless::key(dlg, VK_SPACE); }, [&] { EndDialog(dlg, 0); }});
  run(everyKindTemplate());
  EXPECT_TRUE(pushedWhileDown);
  EXPECT_EQ(record.clicks(), (std::vector<INT16>{201, 201}));
}

TEST_F(DialogTest, DefaultLookFollowsTheFocusAmongPushButtons) {
  steps({[&] {
           EXPECT_TRUE(looksDefault(dlg, IDOK));
           SetFocus(GetDlgItem(dlg, 201));
           EXPECT_TRUE(looksDefault(dlg, 201));
           EXPECT_FALSE(looksDefault(dlg, IDOK));
           headless::key(dlg, VK_TAB);  // back round to the edit: the default button again
         },
         [&] {
           EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 100));
           EXPECT_TRUE(looksDefault(dlg, IDOK));
           EXPECT_FALSE(looksDefault(dlg, 201));
           EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0), static_cast<LRESULT>(MAKELONG(IDOK, DC_HASDEFID)));
           EndDialog(dlg, 0);
         }});
  run(everyKindTemplate());
}

TEST_F(DialogTest, NextDlgCtlMovesTheFocusAndSelectsAnEditsText) {
  steps({[&] {
    SendMessage(dlg, WM_NEXTDLGCTL, static_cast<WPARAM>(GetDlgItem(dlg, IDCANCEL).h), TRUE);
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDCANCEL));
    SendMessage(dlg, WM_NEXTDLGCTL, 1, FALSE);  // the previous tab stop
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDOK));
    SendDlgItemMessage(dlg, 100, EM_SETSEL, 0, MAKELPARAM(1, 1));
    SendMessage(dlg, WM_NEXTDLGCTL, static_cast<WPARAM>(GetDlgItem(dlg, 100).h), TRUE);
    EXPECT_EQ(SendDlgItemMessage(dlg, 100, EM_GETSEL, 0, 0), static_cast<LRESULT>(MAKELONG(0, 3)));
    EndDialog(dlg, 0);
  }});
  run(everyKindTemplate());
}

TEST_F(DialogTest, ArrowsMoveWithinTheGroupPassingOverLabels) {
  // No control of the template starts a group, so all of them form one;
  // the edit asks for the arrows itself.
  std::vector<INT16> visited;
  steps({[&] {
           SetFocus(GetDlgItem(dlg, IDOK));
           headless::key(dlg, VK_DOWN);
         },
         [&] {
           visited.push_back(GetDlgCtrlID(GetFocus()));
           headless::key(dlg, VK_DOWN);
         },
         [&] {
           visited.push_back(GetDlgCtrlID(GetFocus()));
           headless::key(dlg, VK_DOWN);  // past More: the texts, the frame and the group box are skipped
         },
         [&] {
           visited.push_back(GetDlgCtrlID(GetFocus()));
           headless::key(dlg, VK_UP);  // the edit keeps it
         },
         [&] {
           visited.push_back(GetDlgCtrlID(GetFocus()));
           EndDialog(dlg, 0);
         }});
  run(everyKindTemplate());
  EXPECT_EQ(visited, (std::vector<INT16>{IDCANCEL, 201, 100, 100}));
}

// "&" marks a mnemonic: Alt and the letter (or the letter alone where the
// focus takes no characters) clicks a push button or moves to the field
// after a label.
TEST_F(DialogTest, MnemonicsClickButtonsAndFocusTheFieldAfterALabel) {
  addTemplate("MNEMODLG",
              makeTemplate(kDialogStyle, 0, 0, 160, 60, "m",
                           {{5, 5, 40, 10, 10, "STATIC", kChild | SS_LEFT, "&Name:"},
                            {50, 5, 60, 12, 11, "EDIT", kChild | WS_BORDER | WS_TABSTOP, ""},
                            {5, 30, 40, 14, 12, "BUTTON", kChild | WS_TABSTOP, "&Apply"},
                            {50, 30, 40, 14, 13, "BUTTON", kChild | WS_TABSTOP, "Save && go"},
                            {100, 30, 40, 14, IDOK, "BUTTON", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK"}}));
  record.endOn = {};
  auto alt = [&](UINT vk) {
    win16::input::key(dlg, VK_MENU, true);
    win16::input::key(dlg, vk, true);
    win16::input::key(dlg, vk, false);
    win16::input::key(dlg, VK_MENU, false);
  };
  INT16 focusAfterName = 0;
  std::string typedInEdit;
  steps({[&] { alt('A'); },
         [&] {
           SetFocus(GetDlgItem(dlg, IDOK));
           alt('N');
         },
         [&] {
           focusAfterName = GetDlgCtrlID(GetFocus());
           headless::typeText(dlg, "na");  // the edit takes letters as text
         },
         [&] {
           typedInEdit = textOf(GetDlgItem(dlg, 11));
           SetFocus(GetDlgItem(dlg, IDOK));
           headless::typeText(dlg, "A");  // a button does not: the letter is a mnemonic
         },
         [&] { headless::typeText(dlg, "g"); },  // "&&" is a plain "&": no mnemonic g
         [&] { EndDialog(dlg, 0); }});
  run("MNEMODLG");
  EXPECT_EQ(record.clicks(), (std::vector<INT16>{12, 12}));
  EXPECT_EQ(focusAfterName, 11);
  EXPECT_EQ(typedInEdit, "na");
}

// A control that asks for every key keeps Tab and Enter for itself.
std::vector<UINT> greedyKeys;
LRESULT GreedyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
  if (message == WM_KEYDOWN) greedyKeys.push_back(wParam);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(DialogTest, ControlsThatAskForKeysGetThem) {
  WNDCLASS wc{};
  wc.lpfnWndProc = GreedyProc;
  wc.hInstance = win16::res::programInstance();
  wc.lpszClassName = "GREEDY";
  RegisterClass(&wc);
  addTemplate("GREEDYDLG",
              makeTemplate(kDialogStyle, 0, 0, 100, 50, "g",
                           {{5, 5, 40, 12, 50, "GREEDY", kChild | WS_TABSTOP, ""},
                            {50, 5, 40, 12, IDOK, "BUTTON", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK"}}));
  greedyKeys.clear();
  record.endOn = {};
  INT16 focusAfter = 0;
  steps({[&] {
           EXPECT_EQ(GetDlgCtrlID(GetFocus()), 50);
           headless::key(dlg, VK_TAB);
         },
         [&] { headless::key(dlg, VK_RETURN); },
         [&] {
           focusAfter = GetDlgCtrlID(GetFocus());
           EndDialog(dlg, 0);
         }});
  run("GREEDYDLG");
  EXPECT_EQ(greedyKeys, (std::vector<UINT>{VK_TAB, VK_RETURN}));
  EXPECT_EQ(focusAfter, 50) << "Tab did not move the focus";
  EXPECT_TRUE(record.clicks().empty()) << "Enter did not press OK";
}

}  // namespace

namespace {

using namespace dialog_test;
namespace headless = win16::headless;

// Alt held when the keyboard went to another window (Alt+Tab) and released
// there: back in the dialog, Tab still moves the focus and Escape still
// closes, without a tap of Alt first.
TEST_F(DialogTest, AKeyReleasedInAnotherWindowIsNotHeldWhenTheFocusComesBack) {
  record.endOn = {};
  std::vector<INT16> visited;
  steps({[&] {
           win16::input::key(dlg, VK_MENU, true);   // Alt goes down here...
           win16::input::focusChanged(dlg, false);  // ...the keyboard goes elsewhere, Alt comes up there
           win16::input::focusChanged(dlg, true);
           EXPECT_GE(GetKeyState(VK_MENU), 0) << "Alt is not held";
           visited.push_back(GetDlgCtrlID(GetFocus()));
           headless::key(dlg, VK_TAB);
         },
         [&] {
           visited.push_back(GetDlgCtrlID(GetFocus()));
           headless::key(dlg, VK_ESCAPE);
         },
         [&] { EndDialog(dlg, 0); }});
  run(everyKindTemplate());
  EXPECT_EQ(visited, (std::vector<INT16>{100, IDOK}));
  EXPECT_EQ(record.clicks(), (std::vector<INT16>{IDCANCEL}));
}

}  // namespace
