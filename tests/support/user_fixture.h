// Shared pieces of the USER tests: a fresh headless host per test, a window
// class whose procedure logs every message, and reading surface pixels.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/headless/headless.h"
#include "user/input.h"
#include "win16.h"

namespace usertest {

struct Logged {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Every message that reaches a LoggingProc window, in order.
std::vector<Logged>& log();
// A per-test hook: return true with a result to answer a message yourself.
using Hook = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>;
Hook& hook();
LRESULT CALLBACK_LoggingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Registers (unless it is there) a logging class of this name with these class fields.
const char* loggingClass(const char* name, UINT style = 0, HBRUSH background = HBRUSH(COLOR_WINDOW + 1),
                         HCURSOR cursor = HCURSOR(), INT16 wndExtra = 0);
HINSTANCE testInstance();

// The messages of one window, or of all windows, without the noise of
// activation and cursors unless asked for.
std::vector<UINT> messagesOf(HWND hwnd);
std::vector<UINT> messagesOfAll();
int count(HWND hwnd, UINT message);

// The colour of a client pixel of a top-level window's surface, as RGB.
COLORREF pixel(HWND top, int x, int y);

class UserTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace usertest
