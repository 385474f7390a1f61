// Construction and destruction of window objects: the two lists, heap
// ownership, and the ends of an object and of its window.
#include "wndobj/wndobj.h"
#include "wndobj/wndobj_private.h"

using wndobj_internal::BindPending;
using wndobj_internal::DyingScope;

WndObj::WndObj(WndObj* parentObj) {
  hwnd = nullptr;
  firstChild = nullptr;
  nextSibling = nullptr;
  flags = 0;
  // new of a concrete class went through ObjAlloc just before this ran.
  if (static_cast<void*>(this) == LastAlloc) flags |= WO_HEAP;

  parent = parentObj;
  if (parent != nullptr) {
    nextSibling = parent->firstChild;
    parent->firstChild = this;
  }

  nextObj = ObjListHead;
  ObjListHead = this;

  x = CW_USEDEFAULT;
  y = CW_USEDEFAULT;
  width = CW_USEDEFAULT;
  height = CW_USEDEFAULT;
}

WndObj::~WndObj() {
  // From here on virtual calls reach WndObj's own operations; Create refuses
  // a dying object, so the pure ones are never reached.
  DyingScope dying(this);
  // A window made from now on must not be bound to an object that is going.
  if (CreatingObj == this) CreatingObj = nullptr;
  if (BindPending == this) BindPending = nullptr;

  flags &= static_cast<std::uint8_t>(~WO_HEAP);
  // With WO_HEAP clear this only ends the window; its WM_NCDESTROY clears
  // hwnd and WO_HASWINDOW and takes the heap-owned children with it.
  Destroy();

  if (parent != nullptr) {
    if (parent->firstChild == this) {
      parent->firstChild = nextSibling;
    } else {
      for (WndObj* s = parent->firstChild; s != nullptr; s = s->nextSibling) {
        if (s->nextSibling == this) {
          s->nextSibling = nextSibling;
          break;
        }
      }
    }
  }

  // Each child is taken off the list before its Destroy, so a child that
  // survives (neither windowed nor heap-owned) is left without a parent
  // rather than pointing at this object after it is gone. A child deleted
  // meanwhile by another child's window unlinks itself from firstChild.
  while (WndObj* child = firstChild) {
    firstChild = child->nextSibling;
    child->parent = nullptr;
    child->nextSibling = nullptr;
    child->Destroy();
  }

  if (ObjListHead == this) {
    ObjListHead = nextObj;
  } else {
    for (WndObj* o = ObjListHead; o != nullptr; o = o->nextObj) {
      if (o->nextObj == this) {
        o->nextObj = nextObj;
        break;
      }
    }
  }

  // No global may go on pointing at the object. The main object's quit
  // message has been posted by now, at its window's WM_DESTROY.
  if (MainObj == this) MainObj = nullptr;
  if (LastObj == this) {
    LastHwnd = nullptr;
    LastObj = nullptr;
  }
  for (std::uint8_t i = 0; i < CacheCount; ++i) {
    if (CacheObj[i] == this) {
      CacheCount = 0;
      break;
    }
  }
}

void WndObj::Destroy() {
  if (HasFlags(WO_HASWINDOW)) {
    DestroyWindow(hwnd);  // a heap-owned object goes at its WM_NCDESTROY
  } else if (HasFlags(WO_HEAP)) {
    delete this;
  }
}

void WndObj::Close() {
  if (CanClose()) Destroy();
}

bool WndObj::CanClose() {
  for (WndObj* child = firstChild; child != nullptr; child = child->nextSibling)
    if (!child->CanClose()) return false;
  return true;
}

void WndObj::SetFlags(std::uint8_t mask) { flags |= mask; }

void WndObj::ClearFlags(std::uint8_t mask) { flags &= static_cast<std::uint8_t>(~mask); }

bool WndObj::HasFlags(std::uint8_t mask) const { return (flags & mask) == mask; }

WndObj* WndObj::NextSibling() const { return nextSibling; }
