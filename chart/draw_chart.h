// The chart painter, shared by the screen and the printer.
#pragma once

#include <cstdint>

#include "chart/chart_wnd.h"
#include "win16.h"

// Draws the chart of `chart` into (0, 0)-(W, H) of the context.
void DrawChart(HDC hdc, std::int16_t W, std::int16_t H, const ChartWnd& chart);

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
