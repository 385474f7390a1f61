// Marks memory of the layer's own heaps as off limits for AddressSanitizer,
// so that a read or write of a freed or unused block is reported. Without
// ASan the calls do nothing.
#pragma once

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WIN16_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define WIN16_ASAN 1
#endif

#ifdef WIN16_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace win16::kernel {

inline void poisonMemory(const void* p, std::size_t n) {
#ifdef WIN16_ASAN
  ASAN_POISON_MEMORY_REGION(p, n);
#else
  (void)p;
  (void)n;
#endif
}

inline void unpoisonMemory(const void* p, std::size_t n) {
#ifdef WIN16_ASAN
  ASAN_UNPOISON_MEMORY_REGION(p, n);
#else
  (void)p;
  (void)n;
#endif
}

}  // namespace win16::kernel
