// The local heap: one arena of at most 64 KiB, as a 16-bit data segment's
// heap was. A fixed block's handle is the offset of its data in the arena and
// LocalLock gives its address, so exhaustion and handle checks are real.
// Free space is poisoned under AddressSanitizer, so that a use of a released
// block is caught.
#include <cstdint>
#include <cstring>

#include "kernel/counts.h"
#include "win16/kernel.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEPH_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZEPH_ASAN 1
#endif
#ifdef ZEPH_ASAN
#include <sanitizer/asan_interface.h>
#define POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define POISON(p, n) ((void)(p), (void)(n))
#define UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

constexpr std::size_t kArenaBytes = 65536;
constexpr std::size_t kAlign = 16;
constexpr std::uint32_t kMagic = 0x4C48;  // "HL"

// Every block starts with a header of kAlign bytes; the data follows.
struct Header {
  std::uint32_t size;   // data bytes, a multiple of kAlign
  std::uint16_t magic;
  std::uint8_t used;
  std::uint8_t pad[9];
};
static_assert(sizeof(Header) == kAlign);

class LocalHeap {
 public:
  LocalHeap() { reset(kArenaBytes); }

  bool setCapacity(std::size_t bytes) {
    if (live_ != 0) return false;
    if (bytes > kArenaBytes) bytes = kArenaBytes;
    bytes -= bytes % kAlign;
    if (bytes < 2 * kAlign) return false;
    reset(bytes);
    return true;
  }
  std::size_t capacity() const { return capacity_; }
  int live() const { return live_; }

  HLOCAL alloc(UINT flags, UINT bytes) {
    if (flags & LMEM_MOVEABLE) flags &= ~LMEM_MOVEABLE;  // every block is fixed here
    std::size_t want = bytes == 0 ? kAlign : (static_cast<std::size_t>(bytes) + kAlign - 1) / kAlign * kAlign;
    std::size_t off = 0;
    while (off + sizeof(Header) <= capacity_) {
      Header* h = header(off);
      if (!h->used) {
        coalesce(off);
        if (h->size >= want) {
          split(off, want);
          h->used = 1;
          std::uint8_t* data = arena_ + off + sizeof(Header);
          UNPOISON(data, h->size);
          if (flags & LMEM_ZEROINIT) std::memset(data, 0, h->size);
          ++live_;
          return HLOCAL(static_cast<WORD>(off + sizeof(Header)));
        }
      }
      off += sizeof(Header) + h->size;
    }
    return HLOCAL();
  }

  Header* valid(HLOCAL handle) {
    std::size_t off = static_cast<WORD>(handle);
    if (off < sizeof(Header) || off % kAlign != 0 || off >= capacity_) return nullptr;
    // Walk from the start so that a handle into the middle of a block is refused.
    std::size_t at = 0;
    while (at + sizeof(Header) <= capacity_) {
      Header* h = header(at);
      if (at + sizeof(Header) == off) return h->used && h->magic == kMagic ? h : nullptr;
      if (at + sizeof(Header) > off) return nullptr;
      at += sizeof(Header) + h->size;
    }
    return nullptr;
  }

  HLOCAL free(HLOCAL handle) {
    Header* h = valid(handle);
    if (!h) return handle;
    h->used = 0;
    POISON(arena_ + static_cast<WORD>(handle), h->size);
    --live_;
    return HLOCAL();
  }

  void* lock(HLOCAL handle) {
    return valid(handle) ? arena_ + static_cast<WORD>(handle) : nullptr;
  }

  HLOCAL handleOf(const void* block) {
    auto p = static_cast<const std::uint8_t*>(block);
    if (p < arena_ || p >= arena_ + capacity_) return HLOCAL();
    HLOCAL h(static_cast<WORD>(p - arena_));
    return valid(h) ? h : HLOCAL();
  }

  UINT size(HLOCAL handle) {
    Header* h = valid(handle);
    return h ? static_cast<UINT>(h->size) : 0;
  }

 private:
  Header* header(std::size_t off) { return reinterpret_cast<Header*>(arena_ + off); }

  void reset(std::size_t bytes) {
    capacity_ = bytes;
    UNPOISON(arena_, kArenaBytes);
    std::memset(arena_, 0, kArenaBytes);
    Header* h = header(0);
    h->size = static_cast<std::uint32_t>(capacity_ - sizeof(Header));
    h->magic = kMagic;
    h->used = 0;
    POISON(arena_ + sizeof(Header), h->size);
    if (capacity_ < kArenaBytes) POISON(arena_ + capacity_, kArenaBytes - capacity_);
  }

  // Merges the free blocks that follow the free block at `off` into it.
  void coalesce(std::size_t off) {
    Header* h = header(off);
    for (;;) {
      std::size_t next = off + sizeof(Header) + h->size;
      if (next + sizeof(Header) > capacity_) return;
      Header* n = header(next);
      if (n->used) return;
      h->size += static_cast<std::uint32_t>(sizeof(Header) + n->size);
      POISON(n, sizeof(Header));
    }
  }

  // Cuts a free block down to `want` bytes when the rest can hold a block.
  void split(std::size_t off, std::size_t want) {
    Header* h = header(off);
    if (h->size < want + 2 * sizeof(Header)) return;
    std::size_t restOff = off + sizeof(Header) + want;
    UNPOISON(arena_ + restOff, sizeof(Header));
    Header* r = header(restOff);
    r->size = static_cast<std::uint32_t>(h->size - want - sizeof(Header));
    r->magic = kMagic;
    r->used = 0;
    h->size = static_cast<std::uint32_t>(want);
  }

  alignas(kAlign) std::uint8_t arena_[kArenaBytes];
  std::size_t capacity_ = 0;
  int live_ = 0;
};

LocalHeap& heap() {
  static LocalHeap* h = new LocalHeap();  // lives as long as the process: objects may be freed late
  return *h;
}

}  // namespace

HLOCAL LocalAlloc(UINT flags, UINT bytes) { return heap().alloc(flags, bytes); }
HLOCAL LocalFree(HLOCAL h) { return heap().free(h); }
void* LocalLock(HLOCAL h) { return heap().lock(h); }
BOOL LocalUnlock(HLOCAL h) { return heap().valid(h) ? FALSE : FALSE; }
HLOCAL LocalHandle(const void* block) { return heap().handleOf(block); }
UINT LocalSize(HLOCAL h) { return heap().size(h); }

namespace win16::kernel {

int liveLocalBlocks() { return heap().live(); }
std::size_t localHeapCapacity() { return heap().capacity(); }
bool setLocalHeapCapacity(std::size_t bytes) { return heap().setCapacity(bytes); }

}  // namespace win16::kernel
