// The chart window object: its class, its window and the model that
// SetDates keeps for the painter.
#include "chart/chart_wnd.h"

#include "chart/draw_chart.h"

std::int32_t DaysLived;

namespace {

const char kChartClassName[] = "BIO_wnd";

// The program's default birth date. Until the first accepted SetDates the
// chart holds the model of this date against itself: no days lived, every
// cycle starting on the day shown in the middle.
constexpr CalDate kStartDate = {16, 3, 1973};

bool IsAcceptedDate(std::int16_t day, std::int16_t month, std::int16_t year) {
  if (year < 2 || year > 9999) return false;
  if (month < 1 || month > 12) return false;  // before the month indexes the table
  if (day < 1) return false;
  return day <= kDaysInMonth[IsLeapYear(year)][month];
}

}  // namespace

ChartWnd::ChartWnd() : WndObj(nullptr), daysShown(32) {
  SetDates(kStartDate, kStartDate.day, kStartDate.month, kStartDate.year);
}

ChartWnd::~ChartWnd() = default;

void ChartWnd::AdjustClass(WNDCLASS& wc) { wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH)); }

void ChartWnd::GetCreateParams(CreateParams& cp) { cp.style = WS_CHILD | WS_VISIBLE | WS_BORDER; }

const char* ChartWnd::ClassName() { return kChartClassName; }

void ChartWnd::Paint(HDC hdc, PAINTSTRUCT& ps) {
  (void)ps;  // the whole chart is drawn whatever part needs painting
  DrawChart(hdc, width, height, *this);
}

bool ChartWnd::SetDates(const CalDate& birth, std::int16_t calcDay, std::int16_t calcMonth, std::int16_t calcYear) {
  if (!IsAcceptedDate(calcDay, calcMonth, calcYear)) return false;
  if (!IsAcceptedDate(birth.day, birth.month, birth.year)) return false;

  birthDate = birth;
  labelYear = calcYear;
  calcDate = CalDate{calcDay, calcMonth, calcYear};

  const CalDate dates[2] = {birthDate, calcDate};
  std::int16_t k = 0;
  DaysLived = DaysBetween(dates, k);

  for (int i = 0; i < kCycleCount; ++i) {
    // C++ remainders truncate toward zero: r has the sign of DaysLived, so
    // a calculation date before the birth date gets origins on or after k.
    const std::int32_t r = DaysLived % kCyclePeriods[i];
    phaseOrigin[i] = static_cast<std::int16_t>(k - r);
  }
  firstDayShown = static_cast<std::int16_t>(k - daysShown / 2);
  return true;
}
