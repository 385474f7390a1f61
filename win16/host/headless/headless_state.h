// The headless host's own state, shared by its files.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "host/headless/headless.h"

namespace win16::headless {

struct TopInfo {
  std::string title;
  int x = 0, y = 0, w = 0, h = 0;
  bool visible = false, minimized = false, enabled = true, resizable = false;
  int minW = 0, minH = 0;
};

struct State {
  std::deque<std::function<void()>> actions;
  int idleCloses = 0;  // closes in a row with nothing else happening
  Record record;
  POINT cursor{0, 0};
  std::map<WORD, TopInfo> tops;
  std::vector<HWND> order;                          // creation order
  std::vector<std::function<void()>> idleWatchers;  // each idle point calls them first
};

State& state();
// No accessible dump under way (resetState).
void forgetAccessibleDump();
// How many closes in a row at idle points before a loop is broken off.
inline constexpr int kClosesBeforeBreak = 3;

}  // namespace win16::headless
