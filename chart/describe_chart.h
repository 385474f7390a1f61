// What a screen-reader user is told of the chart beyond its painted texts,
// never painted, each from the same arithmetic as the painter: for the
// calculation day each cycle's value in percent and whether it rises or
// falls and what that day's bar means; the days and years lived with it;
// and the same, day by day, for every column shown.
#pragma once

#include <string>

#include "chart/chart_wnd.h"

// In the program's code page, from the chart's last accepted dates.
std::string DescribeChart(const ChartWnd& chart);

// The news of the results: "Дней прожито: N. Лет прожито: N. " and the
// description above.
std::string DescribeResults(const ChartWnd& chart);

// The table of the days shown, as SetAccessibleTable takes it: the column
// headers, then one row per column of the chart from the left, lines
// separated by '\n' and cells by '\t'. A row holds the date with its
// weekday (the calculation day marked), each cycle's value and direction,
// the cycles whose critical day it is (where the painter ticks them: a
// curve crosses zero) and what the day's bar means.
std::string DescribeChartDays(const ChartWnd& chart);
