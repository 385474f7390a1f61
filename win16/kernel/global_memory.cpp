// Global memory: blocks on the host's heap behind a table of 16-bit handles.
// A handle is not given out again until the counter has gone round all
// 65535 values, so a freed handle stays stale for a long time and any call
// with it fails instead of reaching another block.
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "kernel/counts.h"
#include "win16/kernel.h"

namespace win16::kernel {
namespace {

// The largest block that Windows 3.x in enhanced mode would give out (16 MiB
// less 64 KiB); anything larger is refused with a null handle.
constexpr DWORD kMaxGlobalBlock = 0x00FF0000;
constexpr unsigned kMaxLocks = 255;

struct GlobalBlock {
  std::unique_ptr<std::byte[]> data;
  DWORD bytes;
  unsigned locks;
};

class GlobalTable {
 public:
  HGLOBAL alloc(UINT flags, DWORD bytes) {
    if (bytes > kMaxGlobalBlock) return HGLOBAL();
    std::lock_guard lock(mutex_);
    if (blocks_.size() >= 0xFFFF) return HGLOBAL();
    WORD h = next_;
    while (h == 0 || blocks_.contains(h)) ++h;
    next_ = static_cast<WORD>(h + 1);
    // One byte at least, so that a block of 0 bytes still has an address of its own.
    auto data = std::unique_ptr<std::byte[]>(new (std::nothrow) std::byte[bytes ? bytes : 1]);
    if (!data) return HGLOBAL();
    if (flags & GMEM_ZEROINIT) std::memset(data.get(), 0, bytes);
    blocks_.emplace(h, GlobalBlock{std::move(data), bytes, 0});
    return HGLOBAL(h);
  }

  HGLOBAL free(HGLOBAL h) {
    std::lock_guard lock(mutex_);
    return blocks_.erase(static_cast<WORD>(h)) ? HGLOBAL() : h;
  }

  void* lock(HGLOBAL h) {
    std::lock_guard lock(mutex_);
    GlobalBlock* b = find(h);
    if (!b) return nullptr;
    if (b->locks < kMaxLocks) ++b->locks;
    return b->data.get();
  }

  BOOL unlock(HGLOBAL h) {
    std::lock_guard lock(mutex_);
    GlobalBlock* b = find(h);
    if (!b) return FALSE;
    if (b->locks > 0) --b->locks;
    return b->locks > 0 ? TRUE : FALSE;
  }

  DWORD size(HGLOBAL h) {
    std::lock_guard lock(mutex_);
    GlobalBlock* b = find(h);
    return b ? b->bytes : 0;
  }

  int live() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(blocks_.size());
  }

  // Every block goes and handles start from 1 again.
  void clear() {
    std::lock_guard lock(mutex_);
    blocks_.clear();
    next_ = 1;
  }

 private:
  GlobalBlock* find(HGLOBAL h) {
    auto it = blocks_.find(static_cast<WORD>(h));
    return it == blocks_.end() ? nullptr : &it->second;
  }

  std::mutex mutex_;
  WORD next_ = 1;
  std::unordered_map<WORD, GlobalBlock> blocks_;
};

GlobalTable& table() {
  static GlobalTable t;
  return t;
}

}  // namespace

int liveGlobalBlocks() { return table().live(); }
void resetGlobalMemory() { table().clear(); }

}  // namespace win16::kernel

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) { return win16::kernel::table().alloc(flags, bytes); }
HGLOBAL GlobalFree(HGLOBAL h) { return win16::kernel::table().free(h); }
void* GlobalLock(HGLOBAL h) { return win16::kernel::table().lock(h); }
BOOL GlobalUnlock(HGLOBAL h) { return win16::kernel::table().unlock(h); }
DWORD GlobalSize(HGLOBAL h) { return win16::kernel::table().size(h); }
