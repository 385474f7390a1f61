// Which objects are inside their destructor.
#include "wndobj/wndobj_private.h"

namespace wndobj_internal {

WndObj* BindPending = nullptr;
DyingScope* DyingScope::top_ = nullptr;

DyingScope::DyingScope(const WndObj* obj) : obj_(obj), next_(top_) { top_ = this; }

DyingScope::~DyingScope() {
  // Destructors nest strictly, so this entry is on top.
  top_ = next_;
}

bool DyingScope::Contains(const WndObj* obj) {
  for (const DyingScope* s = top_; s != nullptr; s = s->next_)
    if (s->obj_ == obj) return true;
  return false;
}

}  // namespace wndobj_internal
