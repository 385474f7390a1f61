// The local heap: handles, addresses, sizes, exhaustion and bad handles.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "kernel/counts.h"
#include "win16/kernel.h"

namespace {

using win16::kernel::liveLocalBlocks;
using win16::kernel::localHeapCapacity;
using win16::kernel::setLocalHeapCapacity;

// Frees whatever a test left and puts the default capacity back.
class LocalHeap : public testing::Test {
 protected:
  void TearDown() override {
    for (HLOCAL h : blocks_) LocalFree(h);
    EXPECT_EQ(liveLocalBlocks(), baseline_);
    if (baseline_ == 0) {
      EXPECT_TRUE(setLocalHeapCapacity(0x10000));
    }
  }
  HLOCAL keep(HLOCAL h) {
    if (h) blocks_.push_back(h);
    return h;
  }
  void forget(HLOCAL h) { std::erase(blocks_, h); }

  int baseline_ = liveLocalBlocks();
  std::vector<HLOCAL> blocks_;
};

TEST_F(LocalHeap, BlocksAreDistinctAlignedAndSized) {
  std::set<std::uintptr_t> seen;
  for (UINT n : {UINT{1}, UINT{15}, UINT{16}, UINT{17}, UINT{100}, UINT{0}, UINT{1000}}) {
    HLOCAL h = keep(LocalAlloc(LMEM_FIXED, n));
    ASSERT_TRUE(h) << n;
    auto* p = static_cast<unsigned char*>(LocalLock(h));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
    EXPECT_EQ(LocalSize(h), n);
    EXPECT_EQ(LocalHandle(p), h);
    EXPECT_TRUE(seen.insert(reinterpret_cast<std::uintptr_t>(p)).second);
    std::memset(p, 0xAB, n);  // the whole block is writable (ASan checks the bounds)
  }
  EXPECT_EQ(liveLocalBlocks(), baseline_ + 7);
}

TEST_F(LocalHeap, ZeroInitClearsReusedMemory) {
  HLOCAL a = LocalAlloc(LMEM_FIXED, 64);
  ASSERT_TRUE(a);
  std::memset(LocalLock(a), 0xFF, 64);
  ASSERT_EQ(LocalFree(a), HLOCAL());
  HLOCAL b = keep(LocalAlloc(LPTR, 64));
  ASSERT_TRUE(b);
  const auto* p = static_cast<const unsigned char*>(LocalLock(b));
  for (int i = 0; i < 64; ++i) ASSERT_EQ(p[i], 0) << i;
}

TEST_F(LocalHeap, BadAndStaleHandlesFailCleanly) {
  HLOCAL h = LocalAlloc(LMEM_FIXED, 32);
  ASSERT_TRUE(h);
  void* p = LocalLock(h);
  EXPECT_EQ(LocalFree(h), HLOCAL());
  // The freed handle, an interior offset, a null handle and wild values.
  for (HLOCAL bad : {h, HLOCAL(static_cast<WORD>(static_cast<WORD>(h) + 8)), HLOCAL(), HLOCAL(0xFFFF), HLOCAL(1)}) {
    EXPECT_EQ(LocalFree(bad), bad) << static_cast<WORD>(bad);
    EXPECT_EQ(LocalLock(bad), nullptr);
    EXPECT_EQ(LocalSize(bad), 0u);
  }
  int local = 0;
  EXPECT_EQ(LocalHandle(p), HLOCAL());
  EXPECT_EQ(LocalHandle(&local), HLOCAL());
  EXPECT_EQ(LocalHandle(nullptr), HLOCAL());
  // The heap still works after all that.
  HLOCAL again = keep(LocalAlloc(LMEM_FIXED, 32));
  EXPECT_TRUE(again);
  EXPECT_NE(LocalLock(again), nullptr);
}

// The capacity holds headers too, so exhaustion is real and gives a null
// handle; freeing makes room again and neighbouring free ranges merge.
TEST_F(LocalHeap, ExhaustionAndReuse) {
  if (baseline_ != 0) GTEST_SKIP() << "blocks of another test are live";
  EXPECT_EQ(localHeapCapacity(), 0x10000u);
  ASSERT_TRUE(setLocalHeapCapacity(1024));
  EXPECT_EQ(localHeapCapacity(), 1024u);
  std::vector<HLOCAL> all;
  for (;;) {
    HLOCAL h = LocalAlloc(LMEM_FIXED, 48);  // 16-byte header + 48 = 64 bytes each
    if (!h) break;
    all.push_back(keep(h));
  }
  EXPECT_EQ(all.size(), 1024u / 64u);
  EXPECT_FALSE(LocalAlloc(LMEM_FIXED, 1));
  EXPECT_FALSE(setLocalHeapCapacity(2048));  // blocks are live
  // Free two neighbours: a block of 112 bytes fits in the merged gap only.
  LocalFree(all[3]);
  LocalFree(all[4]);
  forget(all[3]);
  forget(all[4]);
  HLOCAL big = keep(LocalAlloc(LMEM_FIXED, 112));
  ASSERT_TRUE(big);
  EXPECT_EQ(big, all[3]);
  EXPECT_FALSE(LocalAlloc(LMEM_FIXED, 1));
}

TEST_F(LocalHeap, WholeArenaAndLimits) {
  if (baseline_ != 0) GTEST_SKIP() << "blocks of another test are live";
  EXPECT_FALSE(LocalAlloc(LMEM_FIXED, 0xFFFF));  // more than the heap can hold
  HLOCAL h = keep(LocalAlloc(LMEM_FIXED, 0x10000 - 16));
  ASSERT_TRUE(h);
  EXPECT_EQ(LocalSize(h), 0xFFF0u);
  auto* p = static_cast<unsigned char*>(LocalLock(h));
  p[0] = 1;
  p[0xFFEF] = 2;
  EXPECT_FALSE(LocalAlloc(LMEM_FIXED, 0));
  EXPECT_FALSE(setLocalHeapCapacity(0x20000));  // beyond what a 16-bit handle reaches
}

TEST_F(LocalHeap, CapacityBounds) {
  if (baseline_ != 0) GTEST_SKIP() << "blocks of another test are live";
  EXPECT_FALSE(setLocalHeapCapacity(0));
  EXPECT_FALSE(setLocalHeapCapacity(0x10001 + 16));
  EXPECT_TRUE(setLocalHeapCapacity(32));
  HLOCAL h = keep(LocalAlloc(LMEM_FIXED, 16));
  EXPECT_TRUE(h);
  EXPECT_FALSE(LocalAlloc(LMEM_FIXED, 0));
}

// A C++ object of the program lives in a block, built and destroyed in place.
TEST_F(LocalHeap, HoldsObjects) {
  struct alignas(16) Obj {
    virtual ~Obj() = default;
    double value = 2.5;
    long long count = 7;
  };
  HLOCAL h = keep(LocalAlloc(LMEM_FIXED, sizeof(Obj)));
  ASSERT_TRUE(h);
  Obj* o = new (LocalLock(h)) Obj;
  EXPECT_EQ(o->value, 2.5);
  EXPECT_EQ(LocalHandle(o), h);
  o->~Obj();
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LOCAL_HEAP_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LOCAL_HEAP_ASAN 1
#endif

#ifdef LOCAL_HEAP_ASAN
// Under ASan a read of a freed block, of a header or of a block's tail is reported.
TEST(LocalHeapDeathTest, UseAfterFreeIsCaught) {
  HLOCAL h = LocalAlloc(LMEM_FIXED, 40);
  ASSERT_TRUE(h);
  auto* volatile p = static_cast<volatile unsigned char*>(LocalLock(h));
  LocalFree(h);
  EXPECT_DEATH(p[0] = 1, "use-after-poison");
}

TEST(LocalHeapDeathTest, OverrunIsCaught) {
  HLOCAL h = LocalAlloc(LMEM_FIXED, 40);
  ASSERT_TRUE(h);
  auto* volatile p = static_cast<volatile unsigned char*>(LocalLock(h));
  EXPECT_DEATH(p[40] = 1, "use-after-poison");
  EXPECT_DEATH(p[-1] = 1, "use-after-poison");
  LocalFree(h);
}
#endif

}  // namespace
