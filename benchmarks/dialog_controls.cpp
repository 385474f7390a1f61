// The dialog manager's costs: making and destroying the program's template
// with its 22 controls, painting it whole, and typing into an edit.
#include <benchmark/benchmark.h>

#include "host/headless/headless.h"
#include "kernel/resources.h"
#include "win16.h"

namespace {

BOOL PlainProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

HWND makeBioDlg() { return CreateDialogParam(win16::res::programInstance(), "BIODLG", HWND(), PlainProc, 0); }

void BM_CreateAndDestroyBioDlg(benchmark::State& state) {
  win16::headless::installFresh();
  for (auto _ : state) {
    HWND dlg = makeBioDlg();
    benchmark::DoNotOptimize(dlg);
    DestroyWindow(dlg);
  }
}
BENCHMARK(BM_CreateAndDestroyBioDlg)->Unit(benchmark::kMicrosecond);

void BM_PaintBioDlg(benchmark::State& state) {
  win16::headless::installFresh();
  HWND dlg = makeBioDlg();
  ShowWindow(dlg, SW_SHOWNORMAL);
  for (auto _ : state) {
    InvalidateRect(dlg, nullptr, TRUE);
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) InvalidateRect(c, nullptr, TRUE);
    win16::headless::pumpUntilIdle();
  }
  DestroyWindow(dlg);
}
BENCHMARK(BM_PaintBioDlg)->Unit(benchmark::kMicrosecond);

// One typed character into a four-character field: replace, notify, repaint.
void BM_TypeIntoEdit(benchmark::State& state) {
  win16::headless::installFresh();
  HWND dlg = makeBioDlg();
  ShowWindow(dlg, SW_SHOWNORMAL);
  HWND edit = GetDlgItem(dlg, 105);
  SetFocus(edit);
  for (auto _ : state) {
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    SendMessage(edit, WM_CHAR, '7', 1);
    win16::headless::pumpUntilIdle();
  }
  DestroyWindow(dlg);
}
BENCHMARK(BM_TypeIntoEdit)->Unit(benchmark::kMicrosecond);

}  // namespace
