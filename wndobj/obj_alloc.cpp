// Window objects live in fixed blocks of the local heap.
#include "wndobj/wndobj.h"

void* ObjAlloc(std::size_t size) {
  void* block = nullptr;
  // A local block is at most 64 KiB; a larger request cannot be met.
  if (size <= 0xFFFF) {
    HLOCAL h = LocalAlloc(LMEM_FIXED, static_cast<UINT>(size));
    if (h) {
      block = LocalLock(h);
      if (block == nullptr) LocalFree(h);
    }
  }
  LastAlloc = block;
  return block;
}

void ObjFree(void* block) {
  if (block != nullptr) LocalFree(LocalHandle(block));
}

void* WndObj::operator new(std::size_t size) noexcept { return ObjAlloc(size); }

void WndObj::operator delete(void* block) noexcept { ObjFree(block); }
