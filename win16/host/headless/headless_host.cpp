// The headless host: no display. Windows live on USER's memory surfaces;
// idle points run the queued actions of tests and scripts; beeps, shell
// opens and the clipboard are recorded.
#include <cstdio>

#include "host/headless/headless_state.h"
#include "user/input.h"
#include "user/inspect.h"

namespace win16::headless {
namespace {

// Serves USER as a display driver that shows nothing and writes what it is told into the one State
// that state() hands out. Window calls keep a TopInfo for each top-level handle, while beeps,
// shell opens and clipboard text go to the record. A blocking pumpEvents drives a run: it takes
// the oldest action queued by onIdle, and with none left it asks activeWindow() to close.
// installFresh empties the state and installs a new driver.
class HeadlessHost final : public user::Driver {
 public:
  const char* name() const override { return "headless"; }

  void windowCreated(HWND top, const std::string& title, int x, int y, int w, int h, bool resizable) override {
    // A reused handle starts again from the defaults, and taking it out of the order first keeps
    // it listed once, as the newest.
    TopInfo& t = state().tops[top.h];
    t = TopInfo{};
    t.title = title;
    t.x = x;
    t.y = y;
    t.w = w;
    t.h = h;
    t.resizable = resizable;
    std::erase(state().order, top);
    state().order.push_back(top);
  }
  void windowDestroyed(HWND top) override {
    state().tops.erase(top.h);
    std::erase(state().order, top);
    // A close that really destroyed a window is progress, so the count towards kClosesBeforeBreak
    // starts over.
    state().idleCloses = 0;  // something happened
  }
  void windowTitle(HWND top, const std::string& title) override { state().tops[top.h].title = title; }
  void windowShown(HWND top, bool visible) override { state().tops[top.h].visible = visible; }
  void windowMoved(HWND top, int x, int y) override {
    state().tops[top.h].x = x;
    state().tops[top.h].y = y;
  }
  void windowResized(HWND top, int w, int h) override {
    state().tops[top.h].w = w;
    state().tops[top.h].h = h;
  }
  void windowMinimized(HWND top, bool m) override { state().tops[top.h].minimized = m; }
  void windowMinSize(HWND top, int w, int h) override {
    state().tops[top.h].minW = w;
    state().tops[top.h].minH = h;
  }
  void windowIcon(HWND, cairo_surface_t*) override {}
  void windowEnabled(HWND top, bool enabled) override { state().tops[top.h].enabled = enabled; }
  void windowModalFor(HWND, HWND) override {}
  void windowIsBoxOver(HWND top, HWND over, bool modal) override {
    state().record.boxesOver.push_back({top, over, modal});
  }
  void windowDamaged(HWND, int, int, int, int) override {}

  // The idle point of a message loop: one queued action, or else a close.
  bool pumpEvents(bool block) override {
    // A loop that only polls is not idle: it runs no watcher, action or close.
    if (!block) return false;
    State& s = state();
    // Loops over a copy, so a watcher may change the list while it is being walked.
    for (auto& watcher : std::vector(s.idleWatchers)) watcher();
    if (!s.actions.empty()) {
      // Taken off the queue before it runs, because an action may enter a message loop of its own,
      // whose idle points must go on with the next action and not repeat this one.
      auto action = std::move(s.actions.front());
      s.actions.pop_front();
      s.idleCloses = 0;
      // Steps of a script are far apart in time: never a double click.
      inspect::advanceClock(1000);
      action();
      return true;
    }
    // With a limit of 3, three fruitless closes are tried and the fourth idle point returns false.
    if (s.idleCloses >= kClosesBeforeBreak) return false;
    // Counted before the request, so that windowDestroyed can set it back to 0 during the close.
    s.idleCloses++;
    HWND target = activeWindow();
    if (target) input::closeRequested(target);
    return true;
  }

  void setCursor(const user::CursorImage& c) override { state().record.cursor = c.shape; }
  POINT cursorPos() override { return state().cursor; }
  void captureMouse(HWND, bool) override {}
  void beep(UINT type) override { state().record.beeps.push_back(type); }
  std::string clipboardText() override { return state().record.clipboard; }
  void setClipboardText(const std::string& utf8) override { state().record.clipboard = utf8; }
  int shellOpen(const std::string& target) override {
    state().record.shellOpens.push_back(target);
    return 42;
  }
  std::unique_ptr<gdi::PrintJob> printDialog(HWND) override {
    state().record.printDialogs++;
    return nullptr;  // no printer without a display; --print-to gives a PDF file instead
  }
};

}  // namespace

State& state() {
  static State s;
  return s;
}

std::unique_ptr<user::Driver> makeHost() { return std::make_unique<HeadlessHost>(); }

void installFresh() {
  State& s = state();
  s.actions.clear();
  s.idleCloses = 0;
  s.record = Record{};
  s.cursor = POINT{0, 0};
  s.tops.clear();
  s.order.clear();
  s.idleWatchers.clear();
  user::installDriver(makeHost());
}

void pumpUntilIdle() { inspect::dispatchPending(); }

void onIdle(std::function<void()> action) {
  state().actions.push_back(std::move(action));
  state().idleCloses = 0;
}
void clearIdleActions() { state().actions.clear(); }
std::size_t pendingIdleActions() { return state().actions.size(); }

std::vector<HWND> topLevelWindows() { return inspect::topLevelWindows(); }

// Prefers USER's active window, but passes it over when it is disabled or hidden. Then takes the
// last listed window that is enabled and visible, then the last that is merely enabled, and a null
// handle when there is none.
HWND activeWindow() {
  HWND a = inspect::activeWindow();
  if (a && inspect::isEnabled(a) && inspect::isVisible(a)) return a;
  auto tops = topLevelWindows();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it)
    if (inspect::isEnabled(*it) && inspect::isVisible(*it)) return *it;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it)
    if (inspect::isEnabled(*it)) return *it;
  return HWND();
}

Record& record() { return state().record; }

// Only stores the position for cursorPos() and sends no mouse message; coordinates are cut to 16
// bits.
void setCursorPos(int x, int y) { state().cursor = POINT{static_cast<INT16>(x), static_cast<INT16>(y)}; }

}  // namespace win16::headless
