// Message dispatch on the hot path: a sent message, a posted one through the
// queue, and a paint cycle of a small window tree like the main dialog's.
#include <benchmark/benchmark.h>

#include "host/headless/headless.h"
#include "win16.h"

namespace {

LRESULT Proc(HWND hwnd, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER) return w + 1;
  return DefWindowProc(hwnd, m, w, l);
}

HWND makeTree(int children) {
  static bool registered = false;
  if (!registered) {
    registered = true;
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = HINSTANCE(0x0999);
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = "BenchWnd";
    RegisterClass(&wc);
  }
  HWND top =
      CreateWindow("BenchWnd", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, HWND(), HMENU(), HINSTANCE(0x0999), nullptr);
  for (int i = 0; i < children; ++i)
    CreateWindow("BenchWnd", "", WS_CHILD | WS_VISIBLE, (i % 6) * 60, (i / 6) * 40, 50, 30, top,
                 HMENU(static_cast<WORD>(100 + i)), HINSTANCE(0x0999), nullptr);
  win16::headless::pumpUntilIdle();
  return top;
}

void BM_SendMessage(benchmark::State& state) {
  win16::headless::installFresh();
  HWND top = makeTree(0);
  WPARAM w = 0;
  for (auto _ : state) {
    w = static_cast<WPARAM>(SendMessage(top, WM_USER, w, 0));
    benchmark::DoNotOptimize(w);
  }
  DestroyWindow(top);
}
BENCHMARK(BM_SendMessage);

void BM_PostAndDispatch(benchmark::State& state) {
  win16::headless::installFresh();
  HWND top = makeTree(20);
  MSG m;
  for (auto _ : state) {
    PostMessage(top, WM_USER, 1, 0);
    while (PeekMessage(&m, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&m);
  }
  DestroyWindow(top);
}
BENCHMARK(BM_PostAndDispatch);

// Invalidate the whole tree of 22 windows and paint it (erasing every one).
void BM_PaintTree(benchmark::State& state) {
  win16::headless::installFresh();
  HWND top = makeTree(21);
  for (auto _ : state) {
    InvalidateRect(top, nullptr, TRUE);
    win16::headless::pumpUntilIdle();
  }
  DestroyWindow(top);
}
BENCHMARK(BM_PaintTree);

}  // namespace
