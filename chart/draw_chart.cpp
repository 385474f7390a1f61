// The chart painter, shared by the screen and the printer, with its font
// and the hourglass guard it holds while it draws.
#include "chart/draw_chart.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "chart/cycle_math.h"
#include "texts/ui_text.h"

namespace {

using chart_math::BarFor;
using chart_math::ColumnCentre;
using chart_math::ColumnDate;
using chart_math::ColumnX;
using chart_math::Coordinate16;
using chart_math::CurveY;
using chart_math::CycleAngle;
using chart_math::CycleSign;
using chart_math::DateOfDay;
using chart_math::IsTickDay;
using chart_math::YearsLived;

// What the chart shows of each cycle, in the order of kCyclePeriods: its
// colour, its name in the legend and what follows the name there.
struct CycleLook {
  COLORREF color;
  int name;  // UiText index
  const char* legendSeparator;
};
constexpr CycleLook kCycles[] = {
    {RGB(200, 0, 0), kUiPhysical, ", "},
    {RGB(0, 200, 0), kUiEmotional, ", "},
    {RGB(0, 0, 200), kUiIntellectual, " "},
};
static_assert(std::size(kCycles) == kCycleCount, "one look for every cycle");
constexpr COLORREF kBarColors[4] = {RGB(0, 128, 0), RGB(0, 255, 0), RGB(128, 0, 0), RGB(255, 0, 0)};
constexpr COLORREF kGrey = RGB(220, 220, 220);
constexpr COLORREF kSundayRed = RGB(220, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

constexpr UINT kAlignCentreTop = TA_CENTER | TA_TOP;
constexpr UINT kAlignLeftTop = TA_LEFT | TA_TOP;

// A text whose anchor lies past the 16-bit range is in the column past the
// last, right of the clipped chart: it is left out rather than drawn at a
// wrapped-around or held position, where it could show.
void PutText(HDC hdc, int x, int y, const char* text) {
  if (!chart_math::Fits16(x) || !chart_math::Fits16(y)) return;
  TextOut(hdc, static_cast<INT16>(x), static_cast<INT16>(y), text, static_cast<INT16>(std::strlen(text)));
}

// The rectangle spanned by two corners, whichever comes first.
void SpanRectangle(HDC hdc, int xa, int ya, int xb, int yb) {
  const int left = xa < xb ? xa : xb;
  const int right = xa < xb ? xb : xa;
  const int top = ya < yb ? ya : yb;
  const int bottom = ya < yb ? yb : ya;
  Rectangle(hdc, Coordinate16(left), Coordinate16(top), Coordinate16(right), Coordinate16(bottom));
}

// Lines are drawn within the chart or, for the ticks of the column past the
// last, as vertical lines right of it: held coordinates keep them there.
void Line(HDC hdc, int xa, int ya, int xb, int yb) {
  MoveTo(hdc, Coordinate16(xa), Coordinate16(ya));
  LineTo(hdc, Coordinate16(xb), Coordinate16(yb));
}

// The twelve drawing objects of one painting. The constructor creates them in
// this order: the three cycle pens, the dotted, grey and black pens, the four
// bar brushes and the grey brush, then the font; on the way it notes the pen,
// brush and font the context held on entry. The destructor selects those
// back and deletes the font, then the pens, then the brushes.
class ChartObjects {
 public:
  ChartObjects(HDC hdc, std::int16_t penUnit, std::int16_t fontSize) : hdc_(hdc) {
    for (int cycle = 0; cycle < kCycleCount; ++cycle) {
      cyclePens[cycle] = CreatePen(PS_SOLID, static_cast<INT16>((cycle + 1) * penUnit), kCycles[cycle].color);
    }
    entryPen_ = HPEN(SelectObject(hdc, cyclePens[0]));
    SelectObject(hdc, entryPen_);

    dottedPen = CreatePen(PS_DOT, 1, kBlack);
    greyPen = CreatePen(PS_SOLID, penUnit, kGrey);
    blackPen = CreatePen(PS_SOLID, penUnit, kBlack);

    for (int bar = 0; bar < 4; ++bar) barBrushes[bar] = CreateSolidBrush(kBarColors[bar]);
    greyBrush = CreateSolidBrush(kGrey);
    whiteBrush = HBRUSH(GetStockObject(WHITE_BRUSH));
    entryBrush_ = HBRUSH(SelectObject(hdc, barBrushes[0]));
    SelectObject(hdc, entryBrush_);

    nullPen = HPEN(GetStockObject(NULL_PEN));
    nullBrush = HBRUSH(GetStockObject(NULL_BRUSH));

    font_ = CreateChartFont(fontSize);
    entryFont_ = HFONT(SelectObject(hdc, font_));
  }

  ~ChartObjects() {
    SelectObject(hdc_, entryFont_);
    DeleteObject(font_);
    SelectObject(hdc_, entryPen_);
    for (HPEN pen : cyclePens) DeleteObject(pen);
    DeleteObject(dottedPen);
    DeleteObject(greyPen);
    DeleteObject(blackPen);
    SelectObject(hdc_, entryBrush_);
    for (HBRUSH brush : barBrushes) DeleteObject(brush);
    DeleteObject(greyBrush);
  }

  ChartObjects(const ChartObjects&) = delete;
  ChartObjects& operator=(const ChartObjects&) = delete;

  HPEN cyclePens[kCycleCount];
  HPEN dottedPen;
  HPEN greyPen;
  HPEN blackPen;
  HBRUSH barBrushes[4];
  HBRUSH greyBrush;
  HBRUSH whiteBrush;  // stock, like the two below: selected, never deleted
  HPEN nullPen;
  HBRUSH nullBrush;

 private:
  HDC hdc_;
  HPEN entryPen_;
  HBRUSH entryBrush_;
  HFONT font_;
  HFONT entryFont_;
};

// Where one day's column lies: its day of the year i, its step k from the
// left, the left edges x(k), x(k + 1) and x(k - 1), and its centre xc.
struct Column {
  int step;          // k
  int dayOfYear;     // i
  int left;          // x(k)
  int right;         // x(k + 1)
  int previousLeft;  // x(k - 1)
  int centre;        // xc(k)
};

// One call of DrawChart: the sizes of this painting and the steps that draw
// it, in the order they are taken.
class ChartPainter {
 public:
  ChartPainter(HDC hdc, std::int16_t width, std::int16_t height, const ChartWnd& chart, const ChartObjects& objects)
      : hdc_(hdc),
        chart_(chart),
        objects_(objects),
        width_(width),
        height_(height),
        daysShown_(chart.daysShown),
        firstDay_(chart.firstDayShown),
        mid_(static_cast<std::int16_t>(height / 2)),
        unit_(static_cast<std::int16_t>(height / 10)),
        textRow_(HIWORD(GetTextExtent(hdc, "M", 1)) + 2),
        amplitude_(mid_ - 3 * textRow_) {}

  void Draw() {
    // The mid line, with the pen the context came with.
    Line(hdc_, 0, mid_, width_, mid_);

    prevX_ = 0;
    for (int cycle = 0; cycle < kCycleCount; ++cycle) prevY_[cycle] = CurveYOf(firstDay_, cycle);

    lastMonth_ = 0;
    SetTextAlign(hdc_, kAlignCentreTop);
    for (int step = 0; step <= daysShown_; ++step) DrawDayColumn(step);

    DrawCounts();
    DrawLegend();
  }

 private:
  std::int16_t CurveYOf(int dayOfYear, int cycle) const {
    return CurveY(mid_, amplitude_, std::sin(CycleAngle(dayOfYear - chart_.phaseOrigin[cycle], kCyclePeriods[cycle])));
  }

  Column ColumnAt(int step) const {
    Column c{};
    c.step = step;
    c.dayOfYear = firstDay_ + step;
    c.left = ColumnX(step, width_, daysShown_);
    c.right = ColumnX(step + 1, width_, daysShown_);
    c.previousLeft = ColumnX(step - 1, width_, daysShown_);
    c.centre = ColumnCentre(c.left, c.right);
    return c;
  }

  void DrawDayColumn(int step) {
    const Column column = ColumnAt(step);
    SetBkMode(hdc_, TRANSPARENT);

    int signSum = 0;
    for (int cycle = 0; cycle < kCycleCount; ++cycle) {
      signSum += CycleSign(column.dayOfYear - chart_.phaseOrigin[cycle], kCyclePeriods[cycle]);
    }

    DrawFrame(column);
    if (column.step >= 1) DrawBar(column, BarFor(signSum));
    DrawCurves(column);

    const ColumnDate date = DateOfDay(column.dayOfYear, chart_.labelYear);
    DrawDayTexts(column, date);
    if (date.month != lastMonth_) {
      lastMonth_ = date.month;
      DrawMonthHeader(column, date);
    }
    DrawTicks(column);
  }

  // The frame; the calculation day's column is filled grey.
  void DrawFrame(const Column& column) const {
    if (column.step == daysShown_ / 2) {
      SelectObject(hdc_, objects_.blackPen);
      SelectObject(hdc_, objects_.greyBrush);
    } else {
      SelectObject(hdc_, objects_.greyPen);
      SelectObject(hdc_, objects_.nullBrush);
    }
    SpanRectangle(hdc_, column.right, height_ - 2 * textRow_, column.left, 2 * textRow_);
  }

  // The bar of day i stands in the slot of the column before it.
  void DrawBar(const Column& column, const chart_math::Bar& bar) const {
    SelectObject(hdc_, objects_.blackPen);
    SelectObject(hdc_, objects_.barBrushes[bar.brush]);
    SpanRectangle(hdc_, column.left, mid_, column.previousLeft, mid_ - bar.height * unit_);
  }

  // Each curve runs back from this column's left edge to the point before.
  void DrawCurves(const Column& column) {
    for (int cycle = 0; cycle < kCycleCount; ++cycle) {
      const std::int16_t y = CurveYOf(column.dayOfYear, cycle);
      SelectObject(hdc_, objects_.cyclePens[cycle]);
      Line(hdc_, column.left, y, prevX_, prevY_[cycle]);
      prevY_[cycle] = y;
    }
    prevX_ = column.left;
  }

  void DrawDayTexts(const Column& column, const ColumnDate& date) const {
    SetTextColor(hdc_, date.weekday == 0 ? kSundayRed : kBlack);
    SetTextAlign(hdc_, kAlignCentreTop);
    char number[16];
    std::snprintf(number, sizeof number, "%d", date.day);
    PutText(hdc_, column.centre, 2 * textRow_ + 2, number);
    PutText(hdc_, column.centre, height_ - 3 * textRow_, kWeekdayNames[date.weekday]);
  }

  // The month name and the year above a column whose month differs from
  // the column before, each on a white box.
  void DrawMonthHeader(const Column& column, const ColumnDate& date) const {
    // Months come out of DayOfYearToDate as 1 to 12; anything else names nothing.
    const char* monthName = (date.month >= 1 && date.month <= 12) ? kMonthNames[date.month] : kMonthNames[0];
    SelectObject(hdc_, objects_.nullPen);
    SelectObject(hdc_, objects_.whiteBrush);
    const int textWidth = LOWORD(GetTextExtent(hdc_, monthName, static_cast<INT16>(std::strlen(monthName))));
    SpanRectangle(hdc_, column.left - textWidth / 2, textRow_, column.left + 2 * textWidth, 2 * textRow_);
    SetTextAlign(hdc_, kAlignLeftTop);
    SetTextColor(hdc_, kBlack);
    PutText(hdc_, column.left, textRow_, monthName);
    SetTextAlign(hdc_, kAlignCentreTop);

    SelectObject(hdc_, objects_.nullPen);
    SelectObject(hdc_, objects_.whiteBrush);
    SpanRectangle(hdc_, column.left - 2, 0, column.left + 100, textRow_);
    SetTextAlign(hdc_, kAlignLeftTop);
    char yearText[16];
    std::snprintf(yearText, sizeof yearText, "%ld", static_cast<long>(date.year));
    PutText(hdc_, column.left, 0, yearText);
    SetTextAlign(hdc_, kAlignCentreTop);
  }

  // Ticks at every half period, 2 units apart in cycle order.
  void DrawTicks(const Column& column) const {
    int offset = 0;
    for (int cycle = 0; cycle < kCycleCount; ++cycle) {
      if (IsTickDay(column.dayOfYear - chart_.phaseOrigin[cycle], kCyclePeriods[cycle])) {
        SelectObject(hdc_, objects_.dottedPen);
        Line(hdc_, column.centre + offset, 3 * textRow_, column.centre + offset, mid_);
        offset += 2;
      }
    }
  }

  // The days and years lived at the bottom right.
  void DrawCounts() const {
    SetTextAlign(hdc_, TA_RIGHT | TA_BOTTOM);
    SetTextColor(hdc_, kBlack);
    SetBkMode(hdc_, TRANSPARENT);
    char line[96];
    std::snprintf(line, sizeof line, "%s %ld", UiText[kUiDaysLived], static_cast<long>(DaysLived));
    PutText(hdc_, width_ - 3, height_ - textRow_, line);
    std::snprintf(line, sizeof line, "%s %d", UiText[kUiYearsLived], YearsLived(chart_.birthDate, chart_.calcDate));
    PutText(hdc_, width_ - 3, height_, line);
  }

  // The legend at the bottom left: each text starts where the one before it ended.
  void DrawLegend() const {
    SetTextAlign(hdc_, TA_LEFT | TA_BOTTOM | TA_UPDATECP);
    SetTextColor(hdc_, kBlack);
    SetBkMode(hdc_, TRANSPARENT);
    const int titleHeight = HIWORD(GetTextExtent(hdc_, kLegendTitle, 1));
    MoveTo(hdc_, 2, static_cast<INT16>(height_ - titleHeight));
    PutText(hdc_, 0, 0, kLegendTitle);
    MoveTo(hdc_, 2, height_);
    for (int cycle = 0; cycle < kCycleCount; ++cycle) {
      SetTextColor(hdc_, kCycles[cycle].color);
      PutText(hdc_, 0, 0, UiText[kCycles[cycle].name]);
      SetTextColor(hdc_, kBlack);
      PutText(hdc_, 0, 0, kCycles[cycle].legendSeparator);
    }
  }

  HDC hdc_;
  const ChartWnd& chart_;
  const ChartObjects& objects_;
  const std::int16_t width_;      // W
  const std::int16_t height_;     // H
  const std::int16_t daysShown_;  // D
  const std::int16_t firstDay_;   // F
  const std::int16_t mid_;
  const std::int16_t unit_;
  const int textRow_;             // T: the font's cell height plus 2
  const std::int32_t amplitude_;  // A: mid - 3 T, negative on a very low chart

  // The curves' previous points and the month of the last header, for the
  // column loop only.
  int prevX_ = 0;
  std::int16_t prevY_[kCycleCount] = {};
  int lastMonth_ = 0;
};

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

void DrawChart(HDC hdc, std::int16_t width, std::int16_t height, const ChartWnd& chart) {
  WaitCursor wait;
  const std::int16_t penUnit = static_cast<std::int16_t>(height / 300);  // w
  const ChartObjects objects(hdc, penUnit, MulDiv(width, 3, static_cast<INT16>(chart.daysShown * 5)));
  ChartPainter(hdc, width, height, chart, objects).Draw();
}
