// The chart painter, shared by the screen and the printer, with its font
// and the hourglass guard it holds while it draws.
#include "chart/draw_chart.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "chart/cycle_math.h"
#include "texts/ui_text.h"

namespace {

using chart_math::BarFor;
using chart_math::ColumnCentre;
using chart_math::ColumnX;
using chart_math::CurveY;
using chart_math::CycleAngle;
using chart_math::CycleSign;
using chart_math::WeekdayIndex;

constexpr COLORREF kCycleColors[3] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)};
constexpr COLORREF kBarColors[4] = {RGB(0, 128, 0), RGB(0, 255, 0), RGB(128, 0, 0), RGB(255, 0, 0)};
constexpr COLORREF kGrey = RGB(220, 220, 220);
constexpr COLORREF kSundayRed = RGB(220, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

const char* const kLegendSeparators[3] = {", ", ", ", " "};

constexpr UINT kAlignCentreTop = TA_CENTER | TA_TOP;
constexpr UINT kAlignLeftTop = TA_LEFT | TA_TOP;

void PutText(HDC hdc, int x, int y, const char* text) {
  TextOut(hdc, static_cast<INT16>(x), static_cast<INT16>(y), text, static_cast<INT16>(std::strlen(text)));
}

// The rectangle spanned by two corners, whichever comes first.
void SpanRectangle(HDC hdc, int xa, int ya, int xb, int yb) {
  const int left = xa < xb ? xa : xb;
  const int right = xa < xb ? xb : xa;
  const int top = ya < yb ? ya : yb;
  const int bottom = ya < yb ? yb : ya;
  Rectangle(hdc, static_cast<INT16>(left), static_cast<INT16>(top), static_cast<INT16>(right),
            static_cast<INT16>(bottom));
}

void Line(HDC hdc, int xa, int ya, int xb, int yb) {
  MoveTo(hdc, static_cast<INT16>(xa), static_cast<INT16>(ya));
  LineTo(hdc, static_cast<INT16>(xb), static_cast<INT16>(yb));
}

std::int16_t YearsLived(const CalDate& birth, const CalDate& calc) {
  int years = calc.year - birth.year;
  if (calc.month < birth.month || (calc.month == birth.month && calc.day < birth.day)) --years;
  return static_cast<std::int16_t>(years);
}

}  // namespace

WaitCursor::WaitCursor() : previous(SetCursor(LoadCursor(HINSTANCE(), IDC_WAIT))) {}

WaitCursor::~WaitCursor() { SetCursor(previous); }

HFONT CreateChartFont(std::int16_t size) {
  LOGFONT lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = static_cast<INT16>(-size);
  lf.lfWidth = static_cast<INT16>(size / 2);
  lf.lfCharSet = RUSSIAN_CHARSET;
  lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  std::strcpy(lf.lfFaceName, "Arial");
  return CreateFontIndirect(&lf);
}

void DrawChart(HDC hdc, std::int16_t W, std::int16_t H, const ChartWnd& chart) {
  WaitCursor wait;

  // Drawing objects, created in this order and deleted together at the end.
  const std::int16_t w = static_cast<std::int16_t>(H / 300);
  HPEN cyclePens[3];
  for (int m = 0; m < 3; ++m) cyclePens[m] = CreatePen(PS_SOLID, static_cast<INT16>((m + 1) * w), kCycleColors[m]);
  const HPEN entryPen = HPEN(SelectObject(hdc, cyclePens[0]));
  SelectObject(hdc, entryPen);

  const HPEN dottedPen = CreatePen(PS_DOT, 1, kBlack);
  const HPEN greyPen = CreatePen(PS_SOLID, w, kGrey);
  const HPEN blackPen = CreatePen(PS_SOLID, w, kBlack);

  HBRUSH barBrushes[4];
  for (int b = 0; b < 4; ++b) barBrushes[b] = CreateSolidBrush(kBarColors[b]);
  const HBRUSH greyBrush = CreateSolidBrush(kGrey);
  const HBRUSH whiteBrush = HBRUSH(GetStockObject(WHITE_BRUSH));
  const HBRUSH entryBrush = HBRUSH(SelectObject(hdc, barBrushes[0]));
  SelectObject(hdc, entryBrush);

  const HPEN nullPen = HPEN(GetStockObject(NULL_PEN));
  const HBRUSH nullBrush = HBRUSH(GetStockObject(NULL_BRUSH));

  const std::int16_t D = chart.daysShown;
  const std::int16_t F = chart.firstDayShown;
  const std::int16_t mid = static_cast<std::int16_t>(H / 2);
  const std::int16_t unit = static_cast<std::int16_t>(H / 10);
  const HFONT font = CreateChartFont(MulDiv(W, 3, static_cast<INT16>(D * 5)));
  const HFONT entryFont = HFONT(SelectObject(hdc, font));

  const int T = HIWORD(GetTextExtent(hdc, "M", 1)) + 2;
  const std::int32_t A = mid - 3 * T;

  // The mid line, with the pen the context came with.
  Line(hdc, 0, mid, W, mid);

  int prevX = 0;
  std::int16_t prevY[3];
  for (int m = 0; m < 3; ++m) {
    prevY[m] = CurveY(mid, A, std::sin(CycleAngle(F - chart.phaseOrigin[m], kCyclePeriods[m])));
  }

  int lastMonth = 0;
  SetTextAlign(hdc, kAlignCentreTop);

  const int leapYear = IsLeapYear(chart.labelYear);
  for (int k = 0; k <= D; ++k) {
    const int i = F + k;
    const int x0 = ColumnX(static_cast<INT16>(k), W, D);
    const int x1 = ColumnX(static_cast<INT16>(k + 1), W, D);
    const int xp = ColumnX(static_cast<INT16>(k - 1), W, D);
    SetBkMode(hdc, TRANSPARENT);

    int signSum = 0;
    for (int m = 0; m < 3; ++m) signSum += CycleSign(i - chart.phaseOrigin[m], kCyclePeriods[m]);
    const chart_math::Bar bar = BarFor(signSum);

    // The frame; the calculation day's column is filled grey.
    if (k == D / 2) {
      SelectObject(hdc, blackPen);
      SelectObject(hdc, greyBrush);
    } else {
      SelectObject(hdc, greyPen);
      SelectObject(hdc, nullBrush);
    }
    SpanRectangle(hdc, x1, H - 2 * T, x0, 2 * T);

    // The bar of day i stands in the slot of the column before it.
    if (k >= 1) {
      SelectObject(hdc, blackPen);
      SelectObject(hdc, barBrushes[bar.brush]);
      SpanRectangle(hdc, x0, mid, xp, mid - bar.height * unit);
    }

    for (int m = 0; m < 3; ++m) {
      const std::int16_t y = CurveY(mid, A, std::sin(CycleAngle(i - chart.phaseOrigin[m], kCyclePeriods[m])));
      SelectObject(hdc, cyclePens[m]);
      Line(hdc, x0, y, prevX, prevY[m]);
      prevY[m] = y;
    }
    prevX = x0;

    // The column's date: December of the year before for i <= 0, January
    // of the year after past the end of the year.
    const int xc = ColumnCentre(static_cast<INT16>(x0), static_cast<INT16>(x1));
    std::int16_t day = 0;
    std::int8_t month = 0;
    DayOfYearToDate(static_cast<INT16>(i), chart.labelYear, day, month);
    std::int32_t year = chart.labelYear;
    if (i <= 0) {
      year = chart.labelYear - 1;
    } else if (i > 365 + leapYear) {
      year = chart.labelYear + 1;
    }
    const int wd = WeekdayIndex(WeekdayOf(day, month, static_cast<INT16>(year)));

    SetTextColor(hdc, wd == 0 ? kSundayRed : kBlack);
    SetTextAlign(hdc, kAlignCentreTop);
    char number[16];
    std::snprintf(number, sizeof number, "%d", day);
    PutText(hdc, xc, 2 * T + 2, number);
    PutText(hdc, xc, H - 3 * T, kWeekdayNames[wd]);

    if (month != lastMonth) {
      lastMonth = month;
      // Months come out of DayOfYearToDate as 1 to 12; anything else names nothing.
      const char* monthName = (month >= 1 && month <= 12) ? kMonthNames[month] : kMonthNames[0];
      SelectObject(hdc, nullPen);
      SelectObject(hdc, whiteBrush);
      const int tw = LOWORD(GetTextExtent(hdc, monthName, static_cast<INT16>(std::strlen(monthName))));
      SpanRectangle(hdc, x0 - tw / 2, T, x0 + 2 * tw, 2 * T);
      SetTextAlign(hdc, kAlignLeftTop);
      SetTextColor(hdc, kBlack);
      PutText(hdc, x0, T, monthName);
      SetTextAlign(hdc, kAlignCentreTop);

      SelectObject(hdc, nullPen);
      SelectObject(hdc, whiteBrush);
      SpanRectangle(hdc, x0 - 2, 0, x0 + 100, T);
      SetTextAlign(hdc, kAlignLeftTop);
      char yearText[16];
      std::snprintf(yearText, sizeof yearText, "%ld", static_cast<long>(year));
      PutText(hdc, x0, 0, yearText);
      SetTextAlign(hdc, kAlignCentreTop);
    }

    // Ticks at every half period, 2 units apart in cycle order.
    int off = 0;
    for (int m = 0; m < 3; ++m) {
      if ((i - chart.phaseOrigin[m]) % (kCyclePeriods[m] / 2) == 0) {
        SelectObject(hdc, dottedPen);
        Line(hdc, xc + off, 3 * T, xc + off, mid);
        off += 2;
      }
    }
  }

  // The counts at the bottom right.
  SetTextAlign(hdc, TA_RIGHT | TA_BOTTOM);
  SetTextColor(hdc, kBlack);
  SetBkMode(hdc, TRANSPARENT);
  char line[96];
  std::snprintf(line, sizeof line, "%s %ld", UiText[3], static_cast<long>(DaysLived));
  PutText(hdc, W - 3, H - T, line);
  std::snprintf(line, sizeof line, "%s %d", UiText[4], YearsLived(chart.birthDate, chart.calcDate));
  PutText(hdc, W - 3, H, line);

  // The legend: each text starts where the one before it ended.
  SetTextAlign(hdc, TA_LEFT | TA_BOTTOM | TA_UPDATECP);
  SetTextColor(hdc, kBlack);
  SetBkMode(hdc, TRANSPARENT);
  const int th = HIWORD(GetTextExtent(hdc, kLegendTitle, 1));
  MoveTo(hdc, 2, static_cast<INT16>(H - th));
  PutText(hdc, 0, 0, kLegendTitle);
  MoveTo(hdc, 2, H);
  for (int m = 0; m < 3; ++m) {
    SetTextColor(hdc, kCycleColors[m]);
    PutText(hdc, 0, 0, UiText[m]);
    SetTextColor(hdc, kBlack);
    PutText(hdc, 0, 0, kLegendSeparators[m]);
  }

  SelectObject(hdc, entryFont);
  DeleteObject(font);
  SelectObject(hdc, entryPen);
  for (HPEN pen : cyclePens) DeleteObject(pen);
  DeleteObject(dottedPen);
  DeleteObject(greyPen);
  DeleteObject(blackPen);
  SelectObject(hdc, entryBrush);
  for (HBRUSH brush : barBrushes) DeleteObject(brush);
  DeleteObject(greyBrush);
}
