// The slots of a handle table: one owning pointer for every 16-bit handle.
// They live in a block from calloc, which for this size is fresh pages that
// the kernel hands over only when first touched, so a table costs the pages
// of the handles in use, not half a megabyte at start-up; for the same
// reason the destructor looks no further than the highest handle used.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

#include "win16/types.h"

namespace win16 {

template <class T>
class HandleSlots {
 public:
  static constexpr std::size_t kCount = 0x10000;

  HandleSlots() : slots_(static_cast<T**>(std::calloc(kCount, sizeof(T*)))) {
    if (!slots_) throw std::bad_alloc();
  }
  ~HandleSlots() {
    for (std::size_t i = 0; i < end_; ++i) delete slots_[i];
    std::free(slots_);
  }
  HandleSlots(const HandleSlots&) = delete;
  HandleSlots& operator=(const HandleSlots&) = delete;

  T* get(WORD h) const { return slots_[h]; }
  // One past the highest handle ever set: where a walk over the slots ends.
  std::size_t end() const { return end_; }

  // Puts `p` in slot h; whatever was there is deleted.
  void set(WORD h, std::unique_ptr<T> p) {
    end_ = std::max<std::size_t>(end_, std::size_t{h} + 1);
    std::unique_ptr<T> old(std::exchange(slots_[h], p.release()));
  }

  // Empties slot h first, then deletes what was in it, so that the object's
  // destructor already finds its handle free.
  void reset(WORD h) { std::unique_ptr<T> old(std::exchange(slots_[h], nullptr)); }

 private:
  // Plain pointers that this table owns, as unique_ptrs would, but without
  // writing every slot when the table is made.
  T** slots_;
  std::size_t end_ = 0;  // one past the highest slot ever set
};

}  // namespace win16
