// The headless host: idle actions and closes at idle points, loops that are
// broken off, PNG snapshots read back, and input scripts run end to end.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "host/headless/headless.h"
#include "host/headless/script.h"
#include "support/image.h"
#include "support/layer_reset.h"
#include "support/temp_dir.h"
#include "user/input.h"
#include "user/messages/message_loop.h"
#include "user/nonclient.h"
#include "win16.h"

namespace {

// MainProc appends here in the order messages are dispatched, so a test can compare the whole
// sequence. It is shared by all the tests, and SetUp empties it.
std::vector<std::pair<UINT, WPARAM>> seen;  // WM_CHAR and WM_COMMAND-like notes
bool refuseClose = false;

// WM_DESTROY posts a quit with the code 4, which runLoop hands back. A 4 from the loop therefore
// means that the window was really destroyed, while 0 means that the loop ended without that quit.
LRESULT MainProc(HWND hwnd, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_CLOSE:
      // Returning here keeps the message from DefWindowProc, which would destroy the window.
      if (refuseClose) return 0;
      break;
    case WM_DESTROY:
      PostQuitMessage(4);
      return 0;
    case WM_CHAR:
    case WM_USER:
      seen.emplace_back(m, w);
      return 0;
  }
  return DefWindowProc(hwnd, m, w, l);
}

// A child that tells its parent it was clicked, as a button would.
LRESULT PadProc(HWND hwnd, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_LBUTTONUP) {
    // The note is posted, not sent, so it reaches the parent through the queue on a later turn of
    // the loop. The child's control id travels in wParam, as in {WM_USER, 204}.
    PostMessage(GetParent(hwnd), WM_USER, static_cast<WPARAM>(GetDlgCtrlID(hwnd)), 0);
    return 0;
  }
  return DefWindowProc(hwnd, m, w, l);
}

HINSTANCE inst() { return HINSTANCE(0x0555); }

class Headless : public ::testing::Test {
 protected:
  void SetUp() override {
    support::resetLayer();
    seen.clear();
    refuseClose = false;
    WNDCLASS wc{};
    // One lookup stands for both classes, as they are registered together. The second registration
    // reuses the same struct, so the instance set for the first one carries over.
    if (!GetClassInfo(inst(), "HeadlessMain", &wc)) {
      wc.lpfnWndProc = MainProc;
      wc.hInstance = inst();
      // A system colour is passed as a class brush as its index plus one, since index 0 would
      // otherwise look like no brush at all.
      wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
      wc.lpszClassName = "HeadlessMain";
      ASSERT_TRUE(RegisterClass(&wc));
      wc.lpfnWndProc = PadProc;
      wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
      wc.lpszClassName = "HeadlessPad";
      ASSERT_TRUE(RegisterClass(&wc));
    }
  }
  // The order matters: windows go first, then leftover idle actions, whose lambdas may hold
  // references to locals of the finished test. The queue is drained last, because a quit left in
  // it would end the next test's loop at once.
  void TearDown() override {
    refuseClose = false;
    for (HWND h : win16::headless::topLevelWindows()) DestroyWindow(h);
    win16::headless::clearIdleActions();
    MSG m;
    while (PeekMessage(&m, HWND(), 0, 0, PM_REMOVE)) {  // the quit that WM_DESTROY posted
    }
  }
  static HWND makeMain() {
    HWND h = CreateWindow(
        "HeadlessMain", "\xc7\xe5\xf4",
        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE,  // "Зеф"
        30, 40, 240, 160, HWND(), HMENU(), inst(), nullptr);
    // The child covers x 20 to 59 and y 20 to 39 of the client area. The pixel tests rely on this:
    // (25, 25) falls on the child and (5, 5) on the parent's own background.
    CreateWindow("HeadlessPad", "", WS_CHILD | WS_VISIBLE, 20, 20, 40, 20, h, HMENU(204), inst(), nullptr);
    return h;
  }
  // GetMessage returns zero on WM_QUIT and leaves the exit code in wParam, which is the value
  // given back.
  static int runLoop() {
    MSG m;
    while (GetMessage(&m, HWND(), 0, 0)) {
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
    return m.wParam;
  }
  std::string temp(const std::string& name) const { return dir.file(name); }
  support::TempDir dir;
};

TEST_F(Headless, IdleActionsRunOneAtATimeThenTheWindowIsClosed) {
  HWND h = makeMain();
  std::vector<int> order;
  // The count is 1 inside the first action because the running action has already left the queue
  // and only the second still waits. The message posted here must be dispatched before the loop is
  // idle again, which the second action checks.
  win16::headless::onIdle([&] {
    order.push_back(1);
    EXPECT_EQ(win16::headless::pendingIdleActions(), 1u);
    PostMessage(h, WM_USER, 1, 0);
  });
  win16::headless::onIdle([&] {
    order.push_back(2);
    EXPECT_EQ(seen.size(), 1u);  // the first action's message came before this idle point
  });
  EXPECT_EQ(runLoop(), 4);  // no actions left: closed, WM_DESTROY posted the quit
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(Headless, ALoopThatStaysIdleIsBrokenOff) {
  refuseClose = true;
  HWND h = makeMain();
  EXPECT_EQ(runLoop(), 0);  // GetMessage gave up after the closes went unheard
  EXPECT_TRUE(IsWindow(h));
  // A modal loop hears the same through nextMessage.
  MSG m;
  win16::user::ModalLoop modal;
  EXPECT_TRUE(win16::input::hasPendingWork());
  EXPECT_EQ(win16::user::nextMessage(&m), win16::user::Next::BrokenOff);
  // A new action wakes it again.
  win16::headless::onIdle([] { PostQuitMessage(9); });
  EXPECT_EQ(win16::user::nextMessage(&m), win16::user::Next::Quit);
  EXPECT_EQ(m.wParam, 9);
}

TEST_F(Headless, SnapshotsReadBackWithFrameAndClient) {
  HWND h = makeMain();
  win16::headless::pumpUntilIdle();
  const std::string framed = temp("framed.png"), bare = temp("bare.png");
  ASSERT_TRUE(win16::headless::writePng(h, framed, true));
  ASSERT_TRUE(win16::headless::writePng(h, bare, false));
  // Both failures must come back as false: a handle that names no window, and a folder that does
  // not exist.
  EXPECT_FALSE(win16::headless::writePng(HWND(0x4321), temp("none.png")));
  EXPECT_FALSE(win16::headless::writePng(h, "/nonexistent-dir/x.png"));

  const support::Image withFrame(framed);
  ASSERT_TRUE(withFrame.ok());
  RECT outer;
  GetWindowRect(h, &outer);
  EXPECT_EQ(withFrame.width(), outer.right - outer.left);
  EXPECT_EQ(withFrame.height(), outer.bottom - outer.top);
  // Client coordinates become picture coordinates by adding f.left and f.top, so client point (25,
  // 25) is read at (f.left + 25, f.top + 25).
  auto f = win16::user::frameOf(h);
  EXPECT_EQ(withFrame.rgb(0, 0), 0x000000u);                         // the outer line
  EXPECT_EQ(withFrame.rgb(2, 40), 0xC0C0C0u);                        // the sizing frame
  EXPECT_EQ(withFrame.rgb(f.border + 24, f.border + 2), 0x000080u);  // the active caption, navy
  EXPECT_EQ(withFrame.rgb(f.left + 5, f.top + 5), 0xC0C0C0u);        // the client, erased with button face
  EXPECT_EQ(withFrame.rgb(f.left + 25, f.top + 25), 0xFFFFFFu);      // the child, white
  // The title is written in white somewhere in the caption.
  bool white = false;
  // One white pixel is enough. The scan stays inside the borders and stops short of the client
  // area, whose white child would otherwise satisfy it.
  for (int x = f.border; x < withFrame.width() - f.border && !white; ++x)
    for (int y = f.border; y < f.top - 1; ++y)
      if (withFrame.rgb(x, y) == 0xFFFFFFu) white = true;
  EXPECT_TRUE(white);

  const support::Image clientOnly(bare);
  ASSERT_TRUE(clientOnly.ok());
  RECT client;
  GetClientRect(h, &client);
  EXPECT_EQ(clientOnly.width(), client.right);
  // Without the frame, picture and client coordinates are the same, so the child is read with no
  // offset.
  EXPECT_EQ(clientOnly.rgb(25, 25), 0xFFFFFFu);
  // The one helper that tests take their snapshots with gives the same picture.
  const support::Image again = support::snapshot(h, false);
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again.width(), clientOnly.width());
  EXPECT_EQ(again.rgb(25, 25), clientOnly.rgb(25, 25));
}

TEST_F(Headless, ScriptsRunEndToEnd) {
  HWND h = makeMain();
  const std::string script = temp("run.script"), shot = temp("scripted.png");
  std::ofstream(script) << "# a comment\n"
                           "\n"
                           "click 204\n"
                           "type \xd0\x9f\xd1\x80\xd0\xb8\n"  // "При" in UTF-8
                           "key Enter\n"
                           "key Ctrl+C\n"
                           "wait\n"
                           "resize 300 200\n"
                           "snapshot " +
                               shot + "\n";
  std::string error;
  ASSERT_TRUE(win16::headless::loadScript(script, &error)) << error;
  // The script's keys need a focused window to go to; the characters are expected in this window's
  // procedure.
  SetFocus(h);
  EXPECT_EQ(runLoop(), 4);  // the end of the script closed the window
  // The click on 204 comes back through PadProc as WM_USER. The typed UTF-8 text arrives as one
  // Windows-1251 byte a letter (0xCF, 0xF0, 0xE8), Enter as 0x0D, and Ctrl+C as control character
  // 3, C being the third letter.
  std::vector<std::pair<UINT, WPARAM>> want = {{WM_USER, 204},  {WM_CHAR, 0xCF}, {WM_CHAR, 0xF0},
                                               {WM_CHAR, 0xE8}, {WM_CHAR, 0x0D}, {WM_CHAR, 0x03}};
  EXPECT_EQ(seen, want);
  const support::Image scripted(shot);
  ASSERT_TRUE(scripted.ok());
  EXPECT_GT(scripted.width(), 300);  // 300 of client and the frame
  EXPECT_EQ(win16::headless::scriptRunErrors(), 0);
}

TEST_F(Headless, BadScriptsAreRefusedWithTheLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"dance\n", "1: unknown action 'dance'"},
      {"click\n", "1: click wants a control id or X Y"},
      {"# ok\nclick x 5\n", "2: click wants a control id or X Y"},
      {"key Hyper+Q\n", "1: unknown key 'Hyper+Q'"},
      {"key\n", "1: unknown key ''"},
      {"resize 10\n", "1: resize wants a width and a height"},
      {"resize -1 5\n", "1: resize wants a width and a height"},
      {"snapshot\n", "1: snapshot wants a file name"},
      {"move 1 2\nclose now\n", "2: close takes nothing"},
      {"type\n", "1: type wants a text"},
      {"da\x01\x1bnce\n", "1: unknown action 'da??nce'"},  // no control bytes reach the terminal
  };
  for (const Case& c : cases) {
    std::vector<win16::headless::ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(win16::headless::parseScript(c.text, &steps, &error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
  std::vector<win16::headless::ScriptStep> steps;
  std::string error;
  EXPECT_TRUE(win16::headless::parseScript(
      "click 1 2\r\nkey shift+tab\n\v\f\nkey F5\nkey a\nkey Ctrl+Shift+Left\nminimize\nrestore\nwait\n", &steps,
      &error))
      << error;
  // Nine lines give eight steps, because the one holding only a vertical tab and a form feed
  // counts as blank. The input also shows that a carriage return at a line's end and key names in
  // lower case are accepted.
  EXPECT_EQ(steps.size(), 8u);
  EXPECT_FALSE(win16::headless::loadScript(temp("no-such.script"), &error));
}

TEST_F(Headless, StepsWithoutAWindowFailButWaitNeedsNone) {
  std::vector<win16::headless::ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(win16::headless::parseScript("key Tab\nclick 5 5\nsnapshot x.png\nclose\nwait\n", &steps, &error))
      << error;
  ASSERT_EQ(steps.size(), 5u);
  // The steps are run directly, without a message loop, and no window has been made. The bound
  // leaves out the last step, "wait", which is checked on its own below.
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
    // Clearing first makes sure that the message compared comes from this step and not from the
    // one before.
    error.clear();
    EXPECT_FALSE(steps[i].run(&error)) << steps[i].text;
    EXPECT_EQ(error, "no window to act on") << steps[i].text;
  }
  error.clear();
  EXPECT_TRUE(steps.back().run(&error));
  EXPECT_EQ(error, "");
}

}  // namespace
