// MessageBox: its answers to the keys, its default button and its owner.
//
// Sources: the Windows 3.1 SDK reference (MessageBox, the MB_ types and
// their IDOK... answers; MB_DEFBUTTON1 to MB_DEFBUTTON3; "the owner window
// is disabled while the box is up"; MB_TASKMODAL: "all the top-level
// windows belonging to the current task are disabled if hWnd is NULL";
// MB_SYSTEMMODAL) and the expectations of Wine's user32 message-box tests
// (Escape on a box with a single button answers with it; a Yes/No box has
// no Cancel and ignores Escape) as expected values only.
#include <gtest/gtest.h>

#include "host/headless/headless.h"
#include "support/user_fixture.h"

using namespace usertest;
namespace headless = win16::headless;

namespace {

class MessageBoxes : public UserTest {};

TEST_F(MessageBoxes, KeysGiveTheDocumentedAnswers) {
  struct Case {
    const char* name;
    UINT type;
    std::vector<UINT> keys;
    INT16 want;
  };
  const Case cases[] = {
      {"MB_OK, Enter", MB_OK, {VK_RETURN}, IDOK},
      {"MB_OK, Escape answers with its only button", MB_OK, {VK_ESCAPE}, IDOK},
      {"MB_OKCANCEL, Escape", MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
      {"MB_OKCANCEL, Enter on the first button", MB_OKCANCEL, {VK_RETURN}, IDOK},
      {"MB_YESNO ignores Escape; Tab and Enter give No", MB_YESNO, {VK_ESCAPE, VK_TAB, VK_RETURN}, IDNO},
  };
  for (const Case& c : cases) {
    for (UINT vk : c.keys) headless::onIdle([vk] { headless::key(headless::activeWindow(), vk); });
    EXPECT_EQ(MessageBox(HWND(), "text", "caption", c.type), c.want) << c.name;
    headless::clearIdleActions();
  }
}

// MB_DEFBUTTON2 and MB_DEFBUTTON3 make the second or third button the
// default: it has the focus and the default look when the box opens, and
// Enter answers with it. A box with fewer buttons than the bits name keeps
// its first button as the default (the layer's choice; nothing documents it).
TEST_F(MessageBoxes, DefaultButtonBitsChooseTheButtonEnterPresses) {
  constexpr UINT kYesNoCancel = 0x0003;  // MB_YESNOCANCEL
  struct Case {
    const char* name;
    UINT type;
    INT16 want;
  };
  const Case cases[] = {
      {"MB_OKCANCEL | MB_DEFBUTTON1", MB_OKCANCEL | MB_DEFBUTTON1, IDOK},
      {"MB_OKCANCEL | MB_DEFBUTTON2", MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {"MB_YESNOCANCEL | MB_DEFBUTTON3", kYesNoCancel | MB_DEFBUTTON3, IDCANCEL},
      {"MB_YESNO | MB_DEFBUTTON3: no third button", MB_YESNO | MB_DEFBUTTON3, IDYES},
  };
  for (const Case& c : cases) {
    INT16 focused = 0;
    LRESULT code = 0;
    headless::onIdle([&] {
      focused = GetDlgCtrlID(GetFocus());
      code = SendMessage(GetFocus(), WM_GETDLGCODE, 0, 0);
      headless::key(headless::activeWindow(), VK_RETURN);
    });
    EXPECT_EQ(MessageBox(HWND(), "text", "caption", c.type), c.want) << c.name;
    EXPECT_EQ(focused, c.want) << c.name;
    EXPECT_TRUE(code & DLGC_DEFPUSHBUTTON) << c.name;
    headless::clearIdleActions();
  }
}

// A box with an owner disables it while it is up and enables it again
// after; a box without one leaves the active window enabled.
TEST_F(MessageBoxes, TheOwnerIsDisabledWhileTheBoxIsUp) {
  const HWND owner = CreateWindow(loggingClass("BoxOwner"), "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                  HWND(), HMENU(), testInstance(), nullptr);
  bool disabledMeanwhile = false;
  headless::onIdle([&] {
    disabledMeanwhile = !IsWindowEnabled(owner);
    headless::key(headless::activeWindow(), VK_RETURN);
  });
  EXPECT_EQ(MessageBox(owner, "text", "caption", MB_OK), IDOK);
  EXPECT_TRUE(disabledMeanwhile);
  EXPECT_TRUE(IsWindowEnabled(owner));
  bool enabledMeanwhile = false;
  headless::onIdle([&] {
    enabledMeanwhile = IsWindowEnabled(owner) != 0;
    headless::key(headless::activeWindow(), VK_RETURN);
  });
  EXPECT_EQ(MessageBox(HWND(), "text", "caption", MB_OK), IDOK);
  EXPECT_TRUE(enabledMeanwhile);
  // MB_TASKMODAL without an owner: the program's top-level windows are
  // disabled while it is up, and enabled again after.
  bool taskDisabled = false;
  headless::onIdle([&] {
    taskDisabled = !IsWindowEnabled(owner);
    headless::key(headless::activeWindow(), VK_RETURN);
  });
  EXPECT_EQ(MessageBox(HWND(), "text", "caption", MB_OK | MB_TASKMODAL), IDOK);
  EXPECT_TRUE(taskDisabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  // A child given as the owner: the box is owned by, and disables, the
  // child's top-level window (an owned window's owner is always top-level).
  const HWND child =
      CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, owner, HMENU(1), testInstance(), nullptr);
  bool topDisabled = false;
  HWND boxOwner;
  headless::onIdle([&] {
    topDisabled = !IsWindowEnabled(owner);
    boxOwner = GetWindow(headless::activeWindow(), GW_OWNER);
    headless::key(headless::activeWindow(), VK_RETURN);
  });
  EXPECT_EQ(MessageBox(child, "text", "caption", MB_OK), IDOK);
  EXPECT_TRUE(topDisabled);
  EXPECT_EQ(boxOwner, owner);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_TRUE(IsWindowEnabled(child));
  // MB_SYSTEMMODAL stops every other window, not only the owner's.
  const HWND other = CreateWindow(loggingClass("BoxOwner"), "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                  HWND(), HMENU(), testInstance(), nullptr);
  bool otherDisabled = false;
  headless::onIdle([&] {
    otherDisabled = !IsWindowEnabled(owner);
    headless::key(headless::activeWindow(), VK_RETURN);
  });
  EXPECT_EQ(MessageBox(other, "text", "caption", MB_OK | MB_SYSTEMMODAL), IDOK);
  EXPECT_TRUE(otherDisabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_TRUE(IsWindowEnabled(other));
}

}  // namespace
