// The main dialog, the entry routine's dialog run, and today's date.
#pragma once

#include "calendar/calendar.h"
#include "chart/chart_wnd.h"
#include "win16.h"

// The program's instance, set first by WinMain.
extern HINSTANCE hAppInstance;
// The one chart of the dialog, from WM_INITDIALOG to Close.
extern ChartWnd* ChartObj;

BOOL MainDlgProc(HWND hdlg, UINT message, WPARAM wParam, LPARAM lParam);
void RunMainDialog(HWND owner, CalDate& birth);
void GetTodayDate(CalDate& date);
