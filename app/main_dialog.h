// The main dialog, the entry routine's dialog run, and today's date.
#pragma once

#include <cstdint>

#include "calendar/calendar.h"
#include "chart/chart_wnd.h"
#include "win16.h"

// The program's instance, set first by WinMain.
extern HINSTANCE hAppInstance;
// The one chart of the dialog, from WM_INITDIALOG to Close.
extern ChartWnd* ChartObj;

// The icon "logo", loaded at WM_INITDIALOG; 0 when it did not load.
extern HICON hDialogIcon;
// The dialog's outer size at WM_INITDIALOG: the smallest it can be dragged to.
struct TrackSize {
  std::int16_t width;
  std::int16_t height;
};
extern TrackSize MinTrackSize;

BOOL MainDlgProc(HWND hdlg, UINT message, WPARAM wParam, LPARAM lParam);
void RunMainDialog(HWND owner, CalDate& birth);
void GetTodayDate(CalDate& date);
