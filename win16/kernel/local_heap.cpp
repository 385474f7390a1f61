// The local heap: one arena of at most 64 KiB. A block is a 16-byte header
// followed by its data, both rounded up to 16 bytes; the handle is the offset
// of the data in the arena, so it fits in 16 bits and is never 0. The headers
// are kept out of reach (poisoned under ASan): the bookkeeping lives in a
// side table, so a stray write into the arena cannot corrupt the heap, and
// every handle is checked against that table before it is used.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <new>

#include "kernel/asan_poison.h"
#include "kernel/counts.h"
#include "kernel/no_destructor.h"
#include "win16/kernel.h"

namespace win16::kernel {
namespace {

constexpr std::size_t kUnit = 16;
constexpr std::size_t kHeader = kUnit;
constexpr std::size_t kMaxCapacity = 0x10000;
constexpr std::size_t kDefaultCapacity = kMaxCapacity;
constexpr unsigned kMaxLocks = 255;

struct ArenaDeleter {
  std::size_t size;
  void operator()(std::byte* p) const {
    unpoisonMemory(p, size);
    ::operator delete[](p, std::align_val_t{kUnit});
  }
};
using ArenaPtr = std::unique_ptr<std::byte[], ArenaDeleter>;

ArenaPtr makeArena(std::size_t size) {
  auto* p = static_cast<std::byte*>(::operator new[](size, std::align_val_t{kUnit}));
  poisonMemory(p, size);
  return ArenaPtr(p, ArenaDeleter{size});
}

struct Block {
  std::size_t start;  // offset of the header
  std::size_t span;   // header and data, a multiple of kUnit
  UINT bytes;         // as asked for
  unsigned locks;
};

class LocalHeap {
 public:
  LocalHeap() { reset(kDefaultCapacity); }

  HLOCAL alloc(UINT flags, UINT bytes) {
    std::lock_guard lock(mutex_);
    const std::size_t span = kHeader + roundUp(bytes);
    auto it = std::find_if(free_.begin(), free_.end(), [&](const auto& f) { return f.second >= span; });
    if (it == free_.end()) return HLOCAL();
    const std::size_t start = it->first;
    const std::size_t rest = it->second - span;
    free_.erase(it);
    if (rest > 0) free_.emplace(start + span, rest);
    const std::size_t offset = start + kHeader;
    blocks_.emplace(offset, Block{start, span, bytes, 0});
    std::byte* data = arena_.get() + offset;
    unpoisonMemory(data, bytes);
    if (flags & LMEM_ZEROINIT) std::memset(data, 0, bytes);
    return HLOCAL(static_cast<WORD>(offset));
  }

  HLOCAL free(HLOCAL h) {
    std::lock_guard lock(mutex_);
    auto it = blocks_.find(static_cast<WORD>(h));
    if (it == blocks_.end()) return h;
    const Block b = it->second;
    blocks_.erase(it);
    poisonMemory(arena_.get() + b.start, b.span);
    release(b.start, b.span);
    return HLOCAL();
  }

  void* lock(HLOCAL h) {
    std::lock_guard lock(mutex_);
    Block* b = find(h);
    if (!b) return nullptr;
    if (b->locks < kMaxLocks) ++b->locks;
    return arena_.get() + static_cast<WORD>(h);
  }

  // TRUE while the block stays locked, FALSE once its count is back at 0.
  BOOL unlock(HLOCAL h) {
    std::lock_guard lock(mutex_);
    Block* b = find(h);
    if (!b) return FALSE;
    if (b->locks > 0) --b->locks;
    return b->locks > 0 ? TRUE : FALSE;
  }

  HLOCAL handleOf(const void* p) {
    std::lock_guard lock(mutex_);
    const auto* base = arena_.get();
    const auto* q = static_cast<const std::byte*>(p);
    // Compare as integers: the pointer may belong to anything.
    const auto qi = reinterpret_cast<std::uintptr_t>(q);
    const auto bi = reinterpret_cast<std::uintptr_t>(base);
    if (qi < bi || qi >= bi + capacity_) return HLOCAL();
    const std::size_t offset = qi - bi;
    if (!blocks_.contains(offset)) return HLOCAL();
    return HLOCAL(static_cast<WORD>(offset));
  }

  UINT size(HLOCAL h) {
    std::lock_guard lock(mutex_);
    Block* b = find(h);
    return b ? b->bytes : 0;
  }

  int live() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(blocks_.size());
  }

  std::size_t capacity() {
    std::lock_guard lock(mutex_);
    return capacity_;
  }

  bool setCapacity(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    bytes = bytes / kUnit * kUnit;
    if (!blocks_.empty() || bytes < kUnit || bytes > kMaxCapacity) return false;
    reset(bytes);
    return true;
  }

  // Every block goes and the capacity is the default again.
  void clear() {
    std::lock_guard lock(mutex_);
    blocks_.clear();
    reset(kDefaultCapacity);
  }

 private:
  static std::size_t roundUp(std::size_t n) { return (n + kUnit - 1) / kUnit * kUnit; }

  Block* find(HLOCAL h) {
    auto it = blocks_.find(static_cast<WORD>(h));
    return it == blocks_.end() ? nullptr : &it->second;
  }

  void reset(std::size_t bytes) {
    arena_ = makeArena(bytes);
    capacity_ = bytes;
    free_.clear();
    free_.emplace(0, bytes);
  }

  // Gives a range back to the free list, merged with its free neighbours.
  void release(std::size_t start, std::size_t span) {
    auto next = free_.lower_bound(start);
    if (next != free_.end() && start + span == next->first) {
      span += next->second;
      next = free_.erase(next);
    }
    if (next != free_.begin()) {
      auto prev = std::prev(next);
      if (prev->first + prev->second == start) {
        prev->second += span;
        return;
      }
    }
    free_.emplace(start, span);
  }

  std::mutex mutex_;
  ArenaPtr arena_{nullptr, ArenaDeleter{0}};
  std::size_t capacity_ = 0;
  std::map<std::size_t, std::size_t> free_;  // start -> length
  std::map<std::size_t, Block> blocks_;      // data offset -> block
};

// Lives as long as the process: window objects may be freed by destructors
// that run after this file's statics would have gone.
LocalHeap& heap() {
  static NoDestructor<LocalHeap> h;
  return *h;
}

}  // namespace

int liveLocalBlocks() { return heap().live(); }
std::size_t localHeapCapacity() { return heap().capacity(); }
bool setLocalHeapCapacity(std::size_t bytes) { return heap().setCapacity(bytes); }
void resetLocalHeap() { heap().clear(); }

}  // namespace win16::kernel

HLOCAL LocalAlloc(UINT flags, UINT bytes) { return win16::kernel::heap().alloc(flags, bytes); }
HLOCAL LocalFree(HLOCAL h) { return win16::kernel::heap().free(h); }
void* LocalLock(HLOCAL h) { return win16::kernel::heap().lock(h); }
BOOL LocalUnlock(HLOCAL h) { return win16::kernel::heap().unlock(h); }
HLOCAL LocalHandle(const void* block) { return win16::kernel::heap().handleOf(block); }
UINT LocalSize(HLOCAL h) { return win16::kernel::heap().size(h); }
