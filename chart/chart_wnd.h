// The chart window object: the last accepted birth and calculation dates and
// the values the painter derives from them.
#pragma once

#include <cstdint>
#include <iterator>

#include "calendar/calendar.h"
#include "wndobj/wndobj.h"

// Cycle periods in days: physical, emotional, intellectual. Every per-cycle
// table and loop of the chart is sized from this one.
inline constexpr std::int16_t kCyclePeriods[] = {23, 28, 33};
inline constexpr int kCycleCount = static_cast<int>(std::size(kCyclePeriods));

class ChartWnd : public WndObj {
 public:
  ChartWnd();
  ~ChartWnd() override;

  void AdjustClass(WNDCLASS& wc) override;
  void GetCreateParams(CreateParams& cp) override;
  const char* ClassName() override;
  void Paint(HDC hdc, PAINTSTRUCT& ps) override;

  // Accepts both dates and replaces the model, or rejects and changes nothing.
  bool SetDates(const CalDate& birth, std::int16_t calcDay, std::int16_t calcMonth, std::int16_t calcYear);

  std::int16_t daysShown;
  CalDate birthDate;
  CalDate calcDate;
  std::int16_t phaseOrigin[kCycleCount];
  std::int16_t firstDayShown;
  std::int16_t labelYear;
};

// Days from the birth date to the calculation date of the last accepted pair.
extern std::int32_t DaysLived;
