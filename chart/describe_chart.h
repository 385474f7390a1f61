// What a screen-reader user is told of the chart beyond its painted texts:
// for the calculation day, each cycle's value in percent and whether it
// rises or falls, and what that day's bar means. Never painted.
#pragma once

#include <string>

#include "chart/chart_wnd.h"

// In the program's code page, from the chart's last accepted dates.
std::string DescribeChart(const ChartWnd& chart);
