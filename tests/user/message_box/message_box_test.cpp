// Message boxes: shown as a modal dialog of the layer, answered by the
// keyboard or a click, traced once each; and MessageBeep.
#include <optional>
#include <string>
#include <vector>

#include "support/dialog_fixture.h"
#include "support/trace_capture.h"

namespace {

using namespace dialog_test;
namespace headless = win16::headless;

class MessageBoxTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Tracing starts after the base set-up and stops before the base tear-down, so the capture
    // lives strictly inside the fixture's working state. The optional makes that possible, since a
    // plain member would live as long as the fixture object.
    trace.emplace();
  }
  void TearDown() override {
    trace.reset();
    DialogTest::TearDown();
  }
  // The texts of the box's children, in creation order.
  static std::vector<std::string> childTexts(HWND box) {
    std::vector<std::string> out;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(textOf(c));
    return out;
  }
  std::optional<support::TraceCapture> trace;
};

TEST_F(MessageBoxTest, ShowsTextCaptionAndOneOkButtonAndIsTracedOnce) {
  HWND box;
  std::vector<std::string> texts;
  bool hasIcon = false;
  steps({[&] {
    // The box is a window the layer makes itself, so the step finds it as the active window. The
    // handle is kept to check after the call that the window is gone.
    box = headless::activeWindow();
    texts = childTexts(box);
    EXPECT_EQ(textOf(box), "\xCE\xF8\xE8\xE1\xEA\xE0 zeph");  // "Ошибка zeph"
    EXPECT_EQ(GetWindow(box, GW_OWNER), HWND());
    // The information icon is drawn at the top left: blue pixels there.
    UpdateWindow(box);
    // Scans a 32 x 32 square, from 12 to 43 both ways; one matching pixel is enough.
    for (int y = 12; y < 44; ++y) {
      for (int x = 12; x < 44; ++x) hasIcon = hasIcon || pixel(box, x, y) == 0x0000BF;
    }
    EXPECT_TRUE(headless::writePng(box, std::string(ZEPH_BINARY_DIR) + "/dialogs_message_box.png"));
    headless::key(box, VK_RETURN);
  }});
  EXPECT_EQ(MessageBox(HWND(), "DialogBoxParam", "\xCE\xF8\xE8\xE1\xEA\xE0 zeph", MB_OK | MB_ICONINFORMATION), IDOK);
  // The button is created before the text. The icon adds no third entry, so it is not a child
  // window.
  EXPECT_EQ(texts, (std::vector<std::string>{"OK", "DialogBoxParam"}));
  EXPECT_TRUE(hasIcon);
  EXPECT_FALSE(IsWindow(box));
  const auto traced = trace->calls("MessageBox");
  // Asserted, not just expected, because the lines below index the first entry.
  ASSERT_EQ(traced.size(), 1u);
  EXPECT_EQ(traced[0]["text"], "DialogBoxParam");
  // The caption goes in as Windows-1251, one byte a letter, and is traced as UTF-8, two bytes for
  // each Cyrillic letter: 0xCE becomes 0xD0 0x9E.
  EXPECT_EQ(traced[0]["caption"], "\xD0\x9E\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0 zeph") << "UTF-8 in the trace";
  // MB_OK is 0 and MB_ICONINFORMATION is 0x40, which together make 64.
  EXPECT_EQ(traced[0]["style"], 64);
}

struct Answer {
  const char* how;
  UINT type;
  std::function<void(HWND)> act;
  INT16 expected;
};

TEST_F(MessageBoxTest, EnterEscapeSpaceAndClicksGiveTheButtonsId) {
  // With only an OK button, Escape and Close have no Cancel to press and still answer IDOK. Where
  // there is a Cancel button, Escape answers IDCANCEL.
  const Answer answers[] = {
      {"Escape on MB_OK", MB_OK, [](HWND b) { headless::key(b, VK_ESCAPE); }, IDOK},
      {"Space on MB_OK", MB_OK, [](HWND b) { headless::key(b, VK_SPACE); }, IDOK},
      {"Close on MB_OK", MB_OK, [](HWND b) { headless::close(b); }, IDOK},
      {"Escape on MB_OKCANCEL", MB_OKCANCEL, [](HWND b) { headless::key(b, VK_ESCAPE); }, IDCANCEL},
      {"Enter on MB_YESNO", MB_YESNO, [](HWND b) { headless::key(b, VK_RETURN); }, IDYES},
      {"click No", MB_YESNO, [](HWND b) { headless::clickControl(b, IDNO); }, IDNO},
      {"Tab then Enter", MB_OKCANCEL,
       [](HWND b) {
         // The order matters: Tab moves the focus from OK to Cancel, and Enter then presses the
         // focused button. Enter alone would press OK.
         headless::key(b, VK_TAB);
         headless::key(b, VK_RETURN);
       },
       IDCANCEL},
  };
  for (const Answer& a : answers) {
    SCOPED_TRACE(a.how);
    // The action must be registered first, since MessageBox does not return until the box is
    // answered. That also keeps the captured reference to a valid while it runs.
    headless::onIdle([&] { a.act(headless::activeWindow()); });
    EXPECT_EQ(MessageBox(HWND(), "text", "caption", a.type), a.expected);
    // Drops any action still waiting, so that it cannot answer the next case's box.
    headless::clearIdleActions();
  }
}

TEST_F(MessageBoxTest, WithoutOwnerOtherWindowsStayEnabledWithOwnerItIsDisabled) {
  HWND other = CreateWindow("#32770", "other", WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 200, 100, HWND(), HMENU(),
                            win16::res::programInstance(), nullptr);
  ASSERT_TRUE(other);
  // Each flag starts as the opposite of what is expected, so a step that never ran fails the test.
  bool enabledDuringUnowned = false, enabledDuringOwned = true;
  headless::onIdle([&] {
    enabledDuringUnowned = IsWindowEnabled(other);
    headless::key(headless::activeWindow(), VK_RETURN);
  });
  MessageBox(HWND(), "a", "b", MB_OK);
  headless::onIdle([&] {
    enabledDuringOwned = IsWindowEnabled(other);
    headless::key(headless::activeWindow(), VK_RETURN);
  });
  MessageBox(other, "a", "b", MB_OK);
  EXPECT_TRUE(enabledDuringUnowned);
  EXPECT_FALSE(enabledDuringOwned);
  EXPECT_TRUE(IsWindowEnabled(other));
  DestroyWindow(other);
}

// The host shows a box over the window it belongs to: its owner's
// top-level window, or without an owner the active window; it is modal for
// that window only when the layer disables an owner.
TEST_F(MessageBoxTest, StandsOverItsOwnersOrTheActiveWindowModalOnlyWithAnOwner) {
  HWND other = CreateWindow("#32770", "other", WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 200, 100, HWND(), HMENU(),
                            win16::res::programInstance(), nullptr);
  ASSERT_TRUE(other);
  HWND child = CreateWindow("BUTTON", "b", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, other, HMENU(),
                            win16::res::programInstance(), nullptr);
  ASSERT_TRUE(child);
  // The first round has no owner, so the box can only stand over the active window; this makes
  // that window a known one.
  SetActiveWindow(other);
  auto& seenBoxes = headless::record().boxesOver;
  // Entries from earlier boxes would upset the count of three at the end.
  seenBoxes.clear();
  // The child stands for an owner that is not top-level: the box must be placed over its parent
  // instead. The modal flag should come out false, true, true.
  for (HWND owner : {HWND(), other, child}) {
    HWND shown{};
    headless::onIdle([&] {
      shown = headless::activeWindow();
      headless::key(shown, VK_RETURN);
    });
    MessageBox(owner, "a", "b", MB_OK);
    ASSERT_FALSE(seenBoxes.empty());
    EXPECT_EQ(seenBoxes.back().box, shown);
    EXPECT_EQ(seenBoxes.back().over, other) << "owner " << owner.h;
    EXPECT_EQ(seenBoxes.back().modal, owner != HWND()) << "owner " << owner.h;
  }
  EXPECT_EQ(seenBoxes.size(), 3u);
  DestroyWindow(other);
}

// The step only measures, so the box is closed by the host. MB_YESNO has no Cancel button, and the
// answer is then IDNO.
TEST_F(MessageBoxTest, LongTextWrapsAndNothingAnswersStillReturns) {
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "word" + std::to_string(i) + " ";
  RECT textRect{}, boxRect{};
  headless::onIdle([&] {
    HWND box = headless::activeWindow();
    HWND label = GetWindow(box, GW_CHILD);
    while (label && GetDlgCtrlID(label) != -1) label = GetWindow(label, GW_HWNDNEXT);
    // A failure leaves only the lambda; textRect then stays empty and the height check below fails
    // too.
    ASSERT_TRUE(label);
    GetWindowRect(label, &textRect);
    GetWindowRect(box, &boxRect);
  });
  // After the step nothing answers: the headless host closes the box.
  EXPECT_EQ(MessageBox(HWND(), longText.c_str(), nullptr, MB_YESNO), IDNO);
  EXPECT_GT(textRect.bottom - textRect.top, 30) << "several lines";
  EXPECT_LE(boxRect.right - boxRect.left, GetSystemMetrics(SM_CXSCREEN));
}

TEST_F(MessageBoxTest, HugeTextStillFitsTheScreen) {
  std::string huge;
  // 20000 times 5 characters is 100000, more than a 16-bit length can hold (65535), so the box
  // must cope with text beyond that range.
  for (int i = 0; i < 20000; ++i) huge += "abcd ";
  RECT boxRect{};
  headless::onIdle([&] { GetWindowRect(headless::activeWindow(), &boxRect); });
  EXPECT_EQ(MessageBox(HWND(), huge.c_str(), "big", MB_OK), IDOK);
  // The lower bound catches a box that was never measured or whose height collapsed; the upper
  // ones keep it on the screen.
  EXPECT_GT(boxRect.bottom - boxRect.top, 100);
  EXPECT_LE(boxRect.bottom - boxRect.top, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_LE(boxRect.right - boxRect.left, GetSystemMetrics(SM_CXSCREEN));
}

TEST_F(MessageBoxTest, MessageBeepReachesTheHostAndTheTrace) {
  MessageBeep(MB_ICONEXCLAMATION);
  MessageBeep(0);
  // The host gets each type unchanged and in call order, zero included.
  EXPECT_EQ(headless::record().beeps, (std::vector<UINT>{MB_ICONEXCLAMATION, 0}));
  const auto traced = trace->calls("MessageBeep");
  ASSERT_EQ(traced.size(), 2u);
  // MB_ICONEXCLAMATION is 0x30, which is 48.
  EXPECT_EQ(traced[0]["type"], 48);
}

}  // namespace
