// The order of the messages that the main dialog relies on without naming
// it: WM_GETMINMAXINFO only after WM_INITDIALOG has taken the start size,
// the dialog's first WM_SIZE after WM_INITDIALOG and with the focus already
// on the Calculate button, and the chart's WM_SIZE inside the dialog's,
// which keeps the chart's object at its client size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_dialog.h"
#include "host/headless/headless.h"
#include "kernel/resources.h"
#include "support/layer_reset.h"
#include "win16.h"

namespace {

namespace headless = win16::headless;

struct Event {
  std::string who;  // "dialog" or "chart"
  UINT message;
  LPARAM lParam;
  HWND focus;   // GetFocus() as the message came
  RECT client;  // the receiver's client rectangle as it came
};
std::vector<Event> events;
WNDPROC chartProc = nullptr;

bool watched(UINT m) { return m == WM_INITDIALOG || m == WM_GETMINMAXINFO || m == WM_SIZE || m == WM_WINDOWPOSCHANGED; }

void note(const char* who, HWND hwnd, UINT message, LPARAM lParam) {
  if (!watched(message)) return;
  RECT rc{};
  GetClientRect(hwnd, &rc);
  events.push_back(Event{who, message, lParam, GetFocus(), rc});
}

LRESULT ChartLogger(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  note("chart", hwnd, message, lParam);
  return CallWindowProc(chartProc, hwnd, message, wParam, lParam);
}

BOOL LoggingMainProc(HWND hdlg, UINT message, WPARAM wParam, LPARAM lParam) {
  note("dialog", hdlg, message, lParam);
  const BOOL r = MainDlgProc(hdlg, message, wParam, lParam);
  // From here on the chart's messages are watched too.
  if (message == WM_INITDIALOG && ChartObj && ChartObj->hwnd) chartProc = SetWindowProc(ChartObj->hwnd, ChartLogger);
  return r;
}

TEST(MainDialogMessageOrder, StartRunsInTheOrderTheDialogReliesOn) {
  support::resetLayer();
  hAppInstance = win16::res::programInstance();
  events.clear();
  CalDate birth{16, 3, 1973};
  HWND calculate{};
  RECT chartAtStart{};
  RECT dialogClient{};
  int chartBottom = 0;
  int objWidth = 0, objHeight = 0;
  headless::onIdle([&] {
    const HWND dlg = headless::activeWindow();
    calculate = GetDlgItem(dlg, 200);
    GetClientRect(dlg, &dialogClient);
    GetWindowRect(ChartObj->hwnd, &chartAtStart);
    POINT bottomRight{chartAtStart.right, chartAtStart.bottom};
    ScreenToClient(dlg, &bottomRight);
    chartBottom = bottomRight.y;
    objWidth = ChartObj->width;
    objHeight = ChartObj->height;
    EXPECT_EQ(GetFocus(), calculate) << "the focus when the dialog starts";
    // Closed as a user closes it, so that the program's own end frees the
    // chart's object and a later test finds no chart left over.
    headless::close(dlg);
  });
  DialogBoxParam(hAppInstance, "BIODLG", HWND(), LoggingMainProc, reinterpret_cast<LPARAM>(&birth));
  headless::clearIdleActions();

  auto find = [&](const char* who, UINT message, std::size_t from = 0) {
    for (std::size_t i = from; i < events.size(); ++i)
      if (events[i].who == who && events[i].message == message) return i;
    return events.size();
  };
  const std::size_t init = find("dialog", WM_INITDIALOG);
  ASSERT_LT(init, events.size());
  // WM_GETMINMAXINFO reaches the procedure only after WM_INITDIALOG took the
  // start size (the first, during CreateWindowEx, comes before the
  // procedure is attached).
  EXPECT_GT(find("dialog", WM_GETMINMAXINFO), init);
  EXPECT_LT(find("dialog", WM_GETMINMAXINFO), events.size()) << "the host learns the minimum size from it";

  // The dialog's first WM_SIZE: after WM_INITDIALOG, with the focus on
  // Calculate, carrying the client size.
  const std::size_t size = find("dialog", WM_SIZE);
  ASSERT_LT(size, events.size());
  EXPECT_GT(size, init);
  EXPECT_EQ(events[size].focus, calculate);
  EXPECT_EQ(LOWORD(events[size].lParam), events[size].client.right);
  EXPECT_EQ(HIWORD(events[size].lParam), events[size].client.bottom);

  // The chart's WM_SIZE comes while the dialog handles its WM_SIZE, with the
  // size the dialog gave it, and the chart's object keeps that size.
  const std::size_t chartSize = find("chart", WM_SIZE, size);
  ASSERT_LT(chartSize, events.size());
  EXPECT_LT(find("chart", WM_WINDOWPOSCHANGED, size), chartSize);
  const int chartWidth = LOWORD(events[chartSize].lParam), chartHeight = HIWORD(events[chartSize].lParam);
  EXPECT_EQ(objWidth, chartWidth);
  EXPECT_EQ(objHeight, chartHeight);
  // So at start the chart is already laid out as every later size has it.
  EXPECT_EQ(chartAtStart.right - chartAtStart.left, dialogClient.right - 10);
  EXPECT_EQ(chartBottom, dialogClient.bottom - 5);
}

}  // namespace
