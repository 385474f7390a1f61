// The chart painter, shared by the screen and the printer.
#pragma once

#include <cstdint>

#include "chart/chart_wnd.h"
#include "win16.h"

// Draws the chart of `chart` into (0, 0)-(width, height) of the context and
// leaves it holding the pen, brush and font it held on entry.
void DrawChart(HDC hdc, std::int16_t width, std::int16_t height, const ChartWnd& chart);

// The font of the chart's texts for a character height of `size` units.
HFONT CreateChartFont(std::int16_t size);

// Shows the hourglass for its lifetime.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR previous;
};
