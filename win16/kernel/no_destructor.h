// A static that is made on first use and never destroyed, for the tables
// that other statics may still use while the process ends (a DC released,
// a window object freed or a listener told after this file's statics would
// have gone). Its object lives in the static's own storage, so the leak
// checker sees it as reachable.
#pragma once

#include <new>
#include <utility>

namespace win16 {

template <typename T>
class NoDestructor {
 public:
  template <typename... Args>
  explicit NoDestructor(Args&&... args) {
    new (storage_) T(std::forward<Args>(args)...);
  }
  NoDestructor(const NoDestructor&) = delete;
  NoDestructor& operator=(const NoDestructor&) = delete;
  ~NoDestructor() = default;  // the object stays

  T& operator*() { return *get(); }
  T* operator->() { return get(); }
  T* get() { return std::launder(reinterpret_cast<T*>(storage_)); }

 private:
  alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace win16
