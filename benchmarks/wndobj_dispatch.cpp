// The cost of finding a window's object in WNDOBJPROC: the last handle, a
// hit at the end of the cache, and a miss that walks the list of objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "host/headless/headless.h"
#include "kernel/resources.h"
#include "win16.h"
#include "wndobj/wndobj.h"

__attribute__((weak)) HINSTANCE hAppInstance;

namespace {

constexpr UINT kPing = WM_USER + 1;

class Quiet : public WndObj {
 public:
  Quiet() : WndObj(nullptr) {}
  void GetCreateParams(CreateParams& cp) override { cp.style = WS_CHILD; }
  const char* ClassName() override { return "BenchQuiet"; }
  void HandleMessage(MsgRec& msg) override {
    if (msg.message == kPing) return;  // answered without DefWindowProc
    WndObj::HandleMessage(msg);
  }
};

// `count` windows under one host; objects[0] is the oldest, and the list of
// all objects holds it last.
struct Scene {
  HWND host{};
  std::vector<Quiet*> objects;

  explicit Scene(int count) {
    win16::headless::installFresh();
    hAppInstance = win16::res::programInstance();
    WNDCLASS wc{};
    if (!GetClassInfo(hAppInstance, "BenchHost", &wc)) {
      wc.lpfnWndProc = DefWindowProc;
      wc.hInstance = hAppInstance;
      wc.lpszClassName = "BenchHost";
      RegisterClass(&wc);
    }
    host = CreateWindowEx(0, "BenchHost", "", WS_POPUP, 0, 0, 100, 100, HWND(), nullptr, hAppInstance, nullptr);
    for (int i = 0; i < count; ++i) {
      auto* o = new Quiet;
      o->Create(host);
      objects.push_back(o);
    }
  }
  ~Scene() { DestroyWindow(host); }
};

void BM_LastHwndHit(benchmark::State& state) {
  Scene scene(1);
  const HWND h = scene.objects[0]->hwnd;
  for (auto _ : state) benchmark::DoNotOptimize(WNDOBJPROC(h, kPing, 0, 0));
}
BENCHMARK(BM_LastHwndHit);

// Ten windows fill entries 0 to 9; with LastHwnd cleared before each
// message, every lookup scans the whole cache and hits at entry 9.
void BM_CacheHitAtEntry9(benchmark::State& state) {
  Scene scene(10);
  const HWND h9 = scene.objects[9]->hwnd;
  if (CacheCount != 10 || CacheHwnd[9] != h9) state.SkipWithError("the cache is not as expected");
  for (auto _ : state) {
    LastHwnd = HWND();
    benchmark::DoNotOptimize(WNDOBJPROC(h9, kPing, 0, 0));
  }
}
BENCHMARK(BM_CacheHitAtEntry9);

// Twenty objects; the cache is forgotten before every message (as a
// WM_NCDESTROY does), so each lookup walks the list to the oldest object.
void BM_CacheMissListWalk(benchmark::State& state) {
  Scene scene(20);
  const HWND oldest = scene.objects[0]->hwnd;
  for (auto _ : state) {
    CacheCount = 0;
    LastHwnd = HWND();
    benchmark::DoNotOptimize(WNDOBJPROC(oldest, kPing, 0, 0));
  }
}
BENCHMARK(BM_CacheMissListWalk);

}  // namespace
