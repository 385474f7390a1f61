// Seeded random use of the real dialog on the headless host: clicks anywhere
// and on controls, keys, typed characters, mouse moves, resizes and
// minimising. After every action the chart holds a valid pair of dates with
// its derived values, and the live GDI objects and local-heap blocks are
// where they were when the dialog first stood idle. Every run of the dialog
// gives back everything it took.
//
// ZEPH_MONKEY_ACTIONS (default 3000) says how many actions to take and
// ZEPH_MONKEY_SEED (default 20011) which random sequence to take them from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "app/main_dialog.h"
#include "calendar/calendar.h"
#include "chart/chart_wnd.h"
#include "commdlg/print_dlg.h"
#include "gdi/surface_dc.h"
#include "host/headless/headless.h"
#include "kernel/counts.h"
#include "kernel/resources.h"
#include "support/temp_dir.h"

namespace {

namespace headless = win16::headless;

long EnvNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return (end != nullptr && *end == '\0' && value > 0) ? value : fallback;
}

// The chart's model: both dates valid with years 2 to 9999, and every value
// derived from them as setting the dates derives it.
testing::AssertionResult ModelIsSound(const ChartWnd& chart) {
  const CalDate b = chart.birthDate;
  const CalDate c = chart.calcDate;
  std::int16_t birthDay = b.day, calcDay = c.day;
  std::int32_t birthSerial = 0, calcSerial = 0;
  if (b.year < 2 || c.year < 2 || !DateToDaySerial(b.year, b.month, birthDay, birthSerial) ||
      !DateToDaySerial(c.year, c.month, calcDay, calcSerial))
    return testing::AssertionFailure() << "dates " << b.day << "." << b.month << "." << b.year << " and " << c.day
                                       << "." << c.month << "." << c.year;
  const std::int16_t k = calcDay;  // now the calculation date's day of the year
  if (chart.labelYear != c.year) return testing::AssertionFailure() << "labelYear " << chart.labelYear;
  if (DaysLived != calcSerial - birthSerial) return testing::AssertionFailure() << "DaysLived " << DaysLived;
  if (chart.firstDayShown != k - 16) return testing::AssertionFailure() << "firstDayShown " << chart.firstDayShown;
  for (int i = 0; i < 3; ++i)
    if (chart.phaseOrigin[i] != k - DaysLived % kCyclePeriods[i])
      return testing::AssertionFailure() << "phaseOrigin[" << i << "] " << chart.phaseOrigin[i];
  return testing::AssertionSuccess();
}

constexpr INT16 kControls[] = {200, 201, 202, 203, 204, 205, 206, 100, 101, 102, 103, 104, 105, 106, 107, 110};
constexpr UINT kKeys[] = {VK_TAB,   VK_RETURN, VK_BACK, VK_DELETE, VK_HOME,   VK_END, VK_LEFT,
                          VK_RIGHT, VK_UP,     VK_DOWN, VK_SPACE,  VK_INSERT, VK_F1};

class Monkey {
 public:
  Monkey(unsigned seed, long actions) : rng_(seed), left_(actions) {}

  long left() const { return left_; }
  int runs() const { return runs_; }
  int boxes() const { return boxes_; }
  int modelChanges() const { return modelChanges_; }

  // One run of the dialog, until it closes or the actions are used up.
  void runDialog() {
    headless::installFresh();
    hAppInstance = win16::res::programInstance();
    const int objectsBefore = win16::gdi::liveObjectCount();
    const int blocksBefore = win16::kernel::liveLocalBlocks();
    dlg_ = HWND();
    // One idle action per remaining action; a closed dialog leaves the rest.
    for (long i = 0; i < left_; ++i) headless::onIdle([this] { act(); });
    CalDate birth = {static_cast<std::int16_t>(pick(1, 28)), static_cast<std::int16_t>(pick(1, 12)),
                     static_cast<std::int16_t>(pick(1900, 2030))};
    RunMainDialog(HWND(), birth);
    headless::clearIdleActions();
    ++runs_;
    EXPECT_EQ(ChartObj, nullptr);
    EXPECT_EQ(win16::gdi::liveObjectCount(), objectsBefore) << "run " << runs_;
    EXPECT_EQ(win16::kernel::liveLocalBlocks(), blocksBefore) << "run " << runs_;
  }

 private:
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  void act() {
    --left_;
    HWND active = headless::activeWindow();
    if (!dlg_) {
      dlg_ = active;
      objects_ = win16::gdi::liveObjectCount();
      blocks_ = win16::kernel::liveLocalBlocks();
    }
    if (active != dlg_) {  // a message box: answer it
      ++boxes_;
      headless::key(active, pick(0, 1) ? VK_RETURN : VK_ESCAPE);
      return;
    }
    if (IsIconic(dlg_)) {
      headless::minimize(dlg_, false);
      return;
    }
    check();
    if (ChartObj != nullptr) {
      const CalDate c = ChartObj->calcDate, b = ChartObj->birthDate;
      if (c.day != seen_.day || c.month != seen_.month || c.year != seen_.year || b.day != seenBirth_.day ||
          b.month != seenBirth_.month || b.year != seenBirth_.year)
        ++modelChanges_;
      seen_ = c;
      seenBirth_ = b;
    }
    if (testing::Test::HasFatalFailure()) {
      // Stop at the first fault: close the dialog and leave the rest.
      left_ = 0;
      headless::clearIdleActions();
      headless::close(dlg_);
      return;
    }
    doRandomAction();
  }

  void check() {
    ASSERT_NE(ChartObj, nullptr);
    ASSERT_TRUE(ModelIsSound(*ChartObj)) << "after " << lastAction_;
    ASSERT_EQ(win16::gdi::liveObjectCount(), objects_) << "GDI objects after " << lastAction_;
    ASSERT_EQ(win16::kernel::liveLocalBlocks(), blocks_) << "local blocks after " << lastAction_;
  }

  void doRandomAction() {
    RECT client{};
    GetClientRect(dlg_, &client);
    const int roll = pick(0, 999);
    if (roll < 250) {
      const int x = pick(0, client.right > 0 ? client.right - 1 : 0);
      const int y = pick(0, client.bottom > 0 ? client.bottom - 1 : 0);
      lastAction_ = "click " + std::to_string(x) + "," + std::to_string(y);
      headless::click(dlg_, x, y);
    } else if (roll < 450) {
      const INT16 id = kControls[pick(0, std::size(kControls) - 1)];
      lastAction_ = "click control " + std::to_string(id);
      headless::clickControl(dlg_, id);
    } else if (roll < 600) {
      static const char kChars[] = "0123456789012345678901234567890123456789 -+.x\xC0\xFF";
      std::string text;
      for (int n = pick(1, 4); n > 0; --n) text += kChars[pick(0, sizeof kChars - 2)];
      lastAction_ = "type '" + text + "'";
      headless::typeText(dlg_, text);
    } else if (roll < 760) {
      const UINT vk = kKeys[pick(0, std::size(kKeys) - 1)];
      const bool shift = pick(0, 3) == 0;
      lastAction_ = "key " + std::to_string(vk) + (shift ? " with shift" : "");
      headless::keyWith(dlg_, vk, shift, false);
    } else if (roll < 800) {
      const UINT vk = static_cast<unsigned char>("CVXA"[pick(0, 3)]);
      lastAction_ = "ctrl+" + std::string(1, static_cast<char>(vk));
      headless::keyWith(dlg_, vk, false, true);
    } else if (roll < 900) {
      const int x = pick(-5, client.right + 5), y = pick(-5, client.bottom + 5);
      lastAction_ = "move " + std::to_string(x) + "," + std::to_string(y);
      headless::mouseMove(dlg_, x, y);
    } else if (roll < 975) {
      const int w = pick(50, 1300), h = pick(40, 950);
      lastAction_ = "resize " + std::to_string(w) + "x" + std::to_string(h);
      headless::resize(dlg_, w, h);
    } else if (roll < 990) {
      lastAction_ = "minimise";
      headless::minimize(dlg_, true);
    } else if (roll < 995) {
      lastAction_ = "print";
      headless::clickControl(dlg_, 207);
    } else {
      lastAction_ = pick(0, 1) ? "escape" : "close button";
      if (lastAction_ == "escape")
        headless::key(dlg_, VK_ESCAPE);
      else
        headless::clickControl(dlg_, 2);
    }
  }

  std::mt19937 rng_;
  long left_;
  int runs_ = 0;
  int boxes_ = 0;
  int modelChanges_ = 0;
  CalDate seen_{}, seenBirth_{};
  HWND dlg_{};
  int objects_ = 0;
  int blocks_ = 0;
  std::string lastAction_ = "start";
};

TEST(Monkey, RandomUseKeepsTheChartSoundAndGivesEverythingBack) {
  const long actions = EnvNumber("ZEPH_MONKEY_ACTIONS", 3000);
  const auto seed = static_cast<unsigned>(EnvNumber("ZEPH_MONKEY_SEED", 20011));
  const support::TempDir dir;
  win16::commdlg::setPrintToFile(dir.file("monkey.pdf"));
  RecordProperty("seed", std::to_string(seed));

  Monkey monkey(seed, actions);
  while (monkey.left() > 0 && !testing::Test::HasFatalFailure()) {
    const long before = monkey.left();
    monkey.runDialog();
    ASSERT_LT(monkey.left(), before) << "the dialog ran no action";
  }
  std::printf("monkey: seed %u, %ld actions, %d runs of the dialog, %d message boxes, %d changes of the chart\n", seed,
              actions, monkey.runs(), monkey.boxes(), monkey.modelChanges());
  // A long enough run that never reached the dates would test nothing.
  if (actions >= 1000) {
    EXPECT_GT(monkey.modelChanges(), monkey.runs());
    EXPECT_GT(monkey.boxes(), 0);
  }
  win16::commdlg::setPrintToFile({});
}

}  // namespace
