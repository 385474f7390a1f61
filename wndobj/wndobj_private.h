// Bookkeeping shared by the framework's own files; not for its users.
#pragma once

#include "wndobj/wndobj.h"

namespace wndobj_internal {

// The object whose Create is inside CreateWindowEx and whose window has not
// sent its first message yet; only this object may be bound to an unknown
// handle. Null at all other times.
extern WndObj* BindPending;

// Marks an object as dying for the length of its destructor. The marks form
// a stack of entries on the destructors' own frames, so nothing is allocated.
class DyingScope {
 public:
  explicit DyingScope(const WndObj* obj);
  ~DyingScope();
  DyingScope(const DyingScope&) = delete;
  DyingScope& operator=(const DyingScope&) = delete;

  static bool Contains(const WndObj* obj);

 private:
  const WndObj* obj_;
  DyingScope* next_;
  static DyingScope* top_;
};

}  // namespace wndobj_internal
