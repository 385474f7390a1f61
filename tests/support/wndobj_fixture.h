// A fresh headless layer per test, with the framework's globals (the
// program's globals) checked and reset around it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gdi/surface_dc.h"
#include "host/headless/headless.h"
#include "kernel/counts.h"
#include "kernel/resources.h"
#include "support/layer_reset.h"
#include "win16.h"
#include "wndobj/wndobj.h"

extern HINSTANCE hAppInstance;

inline void ResetFrameworkGlobals() {
  ObjListHead = nullptr;
  LastAlloc = nullptr;
  CreatingObj = nullptr;
  MainObj = nullptr;
  CacheCount = 0;
  for (int i = 0; i < 10; ++i) {
    CacheHwnd[i] = nullptr;
    CacheObj[i] = nullptr;
  }
  LastHwnd = nullptr;
  LastObj = nullptr;
}

// Discards whatever the test left in the queue (a WM_QUIT, say).
inline void DrainQueue() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}

class WndObjTest : public ::testing::Test {
 protected:
  void SetUp() override {
    support::resetLayer();
    DrainQueue();
    ResetFrameworkGlobals();
    hAppInstance = win16::res::programInstance();
    blocksAtStart_ = win16::kernel::liveLocalBlocks();
    gdiAtStart_ = win16::gdi::liveObjectCount();
  }

  void TearDown() override {
    // Every object of a test is gone by its end, and took its block along.
    EXPECT_EQ(ObjListHead, nullptr) << "a window object outlived its test";
    EXPECT_EQ(win16::kernel::liveLocalBlocks(), blocksAtStart_);
    EXPECT_EQ(win16::gdi::liveObjectCount(), gdiAtStart_);
    for (HWND top : win16::headless::topLevelWindows())
      if (IsWindow(top)) DestroyWindow(top);
    DrainQueue();
    ResetFrameworkGlobals();
  }

  // A class name that no earlier test of the process registered.
  static std::string FreshClassName(const char* stem) {
    static int serial = 0;
    return std::string(stem) + "_" + std::to_string(++serial);
  }

  int blocksAtStart_ = 0;
  int gdiAtStart_ = 0;
};

// A plain top-level window of a class outside the framework, to hold the
// objects' windows as a dialog would.
inline HWND MakeHostWindow(int clientW = 200, int clientH = 120) {
  static const char* const kClass = "WndObjTestHost";
  WNDCLASS wc{};
  if (!GetClassInfo(hAppInstance, kClass, &wc)) {
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = hAppInstance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = HBRUSH(static_cast<WORD>(COLOR_WINDOW + 1));
    wc.lpszClassName = kClass;
    RegisterClass(&wc);
  }
  return CreateWindowEx(0, kClass, "host", WS_POPUP | WS_VISIBLE, 0, 0, static_cast<INT16>(clientW),
                        static_cast<INT16>(clientH), nullptr, nullptr, hAppInstance, nullptr);
}

inline bool InObjectList(const WndObj* obj) {
  for (WndObj* o = ObjListHead; o != nullptr; o = o->nextObj)
    if (o == obj) return true;
  return false;
}
