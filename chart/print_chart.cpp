/*
 * Asks for a printer, then prints one page: the chart in the upper part, clipped to its box, and
 * two text lines below it. The chart comes from the same DrawChart as on screen, so the device
 * context needs its clip and text state reset before the lines follow.
 */
#include "chart/print_chart.h"

#include <cstdio>
#include <cstring>

#include "chart/draw_chart.h"
#include "texts/ui_text.h"

namespace {

constexpr int kLineBufferSize = 200;

// TextOut of a zero-terminated line.
void PrintLine(HDC hdc, std::int16_t x, std::int16_t y, const char* line) {
  TextOut(hdc, x, y, line, static_cast<INT16>(std::strlen(line)));
}

}  // namespace

void PrintChart(HWND owner, ChartWnd& chart) {
  PRINTDLG pd{};  // every field zero
  pd.lStructSize = sizeof(PRINTDLG);
  pd.hwndOwner = owner;
  pd.Flags = PD_RETURNDC;

  if (PrintDlg(&pd) != 0 && pd.hDC) {
    HDC hdc = pd.hDC;
    Escape(hdc, STARTDOC, 4, "ZEPH", nullptr);

    std::int16_t side = GetDeviceCaps(hdc, HORZRES);
    const std::int16_t vertRes = GetDeviceCaps(hdc, VERTRES);
    // The smaller side sets the width: 2400 by 3200 dots gives a chart of 2400 by 1200.
    if (vertRes < side) side = vertRes;
    const std::int16_t half = static_cast<std::int16_t>(side / 2);

    HRGN clip = CreateRectRgn(0, 0, side, half);
    SelectClipRgn(hdc, clip);
    DeleteObject(clip);

    DrawChart(hdc, side, half, chart);

    // The lines start at the box's bottom edge, so the clip must go first.
    SelectClipRgn(hdc, HRGN());
    // DrawChart's legend leaves TA_UPDATECP set, under which TextOut would ignore the coordinates
    // given below.
    SetTextAlign(hdc, TA_LEFT | TA_TOP);
    SetTextColor(hdc, RGB(0, 0, 0));
    SetBkMode(hdc, TRANSPARENT);

    HFONT font = CreateChartFont(MulDiv(side, 3, static_cast<INT16>(5 * chart.daysShown)));
    HGDIOBJ oldFont = SelectObject(hdc, font);
    const std::int16_t lineHeight = static_cast<std::int16_t>(HIWORD(GetTextExtent(hdc, "M", 1)) + 4);

    // A line that would not fit the buffer is cut at its end.
    char line[kLineBufferSize];
    std::snprintf(line, sizeof(line), "%s: %d.%d.%d, %s: %d.%d.%d", UiText[kUiBirthDate], chart.birthDate.day,
                  chart.birthDate.month, chart.birthDate.year, UiText[kUiCalcDate], chart.calcDate.day,
                  chart.calcDate.month, chart.calcDate.year);
    PrintLine(hdc, 0, half, line);
    std::snprintf(line, sizeof(line), "%s: %s", kVersionText, UiText[kUiHomePage]);
    PrintLine(hdc, 0, static_cast<std::int16_t>(half + lineHeight), line);

    // The font must be out of the context before it is deleted.
    SelectObject(hdc, oldFont);
    DeleteObject(font);
    Escape(hdc, NEWFRAME, 0, nullptr, nullptr);
    Escape(hdc, ENDDOC, 0, nullptr, nullptr);
    DeleteDC(hdc);
  }

  // Reached after a cancelled dialog too.
  if (pd.hDevMode) GlobalFree(pd.hDevMode);
  if (pd.hDevNames) GlobalFree(pd.hDevNames);
}
