// Global memory: the handle table, sizes, locks and stale handles.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "kernel/counts.h"
#include "win16/kernel.h"

namespace {

using win16::kernel::liveGlobalBlocks;

TEST(GlobalMemory, AllocLockFree) {
  const int before = liveGlobalBlocks();
  HGLOBAL h = GlobalAlloc(GHND, 300);
  ASSERT_TRUE(h);
  EXPECT_EQ(GlobalSize(h), 300u);
  auto* p = static_cast<unsigned char*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(p[i], 0) << i;
  std::memset(p, 0x5A, 300);
  EXPECT_EQ(GlobalLock(h), p);  // a block does not move
  EXPECT_TRUE(GlobalUnlock(h));
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_EQ(liveGlobalBlocks(), before + 1);
  EXPECT_EQ(GlobalFree(h), HGLOBAL());
  EXPECT_EQ(liveGlobalBlocks(), before);
}

TEST(GlobalMemory, StaleAndBadHandlesFail) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 16);
  ASSERT_TRUE(h);
  ASSERT_EQ(GlobalFree(h), HGLOBAL());
  // The next block does not get the freed handle back.
  HGLOBAL next = GlobalAlloc(GMEM_FIXED, 16);
  ASSERT_TRUE(next);
  EXPECT_NE(next, h);
  for (HGLOBAL bad : {h, HGLOBAL(), HGLOBAL(0xFFFF)}) {
    if (bad == next) continue;
    EXPECT_EQ(GlobalFree(bad), bad);
    EXPECT_EQ(GlobalLock(bad), nullptr);
    EXPECT_FALSE(GlobalUnlock(bad));
    EXPECT_EQ(GlobalSize(bad), 0u);
  }
  EXPECT_EQ(GlobalFree(next), HGLOBAL());
}

TEST(GlobalMemory, EmptyAndOversizedBlocks) {
  HGLOBAL empty = GlobalAlloc(GHND, 0);
  ASSERT_TRUE(empty);
  EXPECT_EQ(GlobalSize(empty), 0u);
  EXPECT_NE(GlobalLock(empty), nullptr);
  EXPECT_EQ(GlobalFree(empty), HGLOBAL());
  EXPECT_FALSE(GlobalAlloc(GHND, 0xFFFFFFFFu));
  EXPECT_FALSE(GlobalAlloc(GMEM_FIXED, 0x01000000u));
}

// Handles stay unique across many allocations and wrap round without
// handing out one that is still live.
TEST(GlobalMemory, HandlesWrapWithoutCollisions) {
  const int before = liveGlobalBlocks();
  HGLOBAL keep = GlobalAlloc(GMEM_FIXED, 1);
  ASSERT_TRUE(keep);
  std::set<WORD> seen;
  for (int i = 0; i < 70000; ++i) {
    HGLOBAL h = GlobalAlloc(GMEM_FIXED, 1);
    ASSERT_TRUE(h);
    ASSERT_NE(h, keep) << i;
    if (i < 60000) {
      EXPECT_TRUE(seen.insert(static_cast<WORD>(h)).second);
    }
    GlobalFree(h);
  }
  EXPECT_NE(GlobalLock(keep), nullptr);
  GlobalFree(keep);
  EXPECT_EQ(liveGlobalBlocks(), before);
}

}  // namespace
