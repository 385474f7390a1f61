// Printing the chart on one page of a printer chosen in the print dialog.
#pragma once

#include "chart/chart_wnd.h"
#include "win16.h"

void PrintChart(HWND owner, ChartWnd& chart);
