// WNDOBJPROC: finds the object of a window and hands it the message.
#include "wndobj/wndobj.h"
#include "wndobj/wndobj_private.h"

using wndobj_internal::BindPending;

WndObj* WndObj::FindByHandle(HWND hwnd) {
  if (!hwnd) return nullptr;  // a windowless object holds no handle
  for (WndObj* o = ObjListHead; o != nullptr; o = o->nextObj)
    if (o->hwnd == hwnd) return o;
  return nullptr;
}

namespace {

WndObj* LookUp(HWND hwnd) {
  if (!hwnd) return nullptr;
  if (hwnd == LastHwnd) return LastObj;
  for (std::uint8_t i = 0; i < CacheCount; ++i) {
    if (CacheHwnd[i] == hwnd) {
      LastHwnd = hwnd;
      LastObj = CacheObj[i];
      return LastObj;
    }
  }

  WndObj* obj = WndObj::FindByHandle(hwnd);
  if (obj == nullptr) {
    // The first message of a window that Create is making binds it.
    if (CreatingObj == nullptr || CreatingObj != BindPending) return nullptr;
    obj = CreatingObj;
    obj->hwnd = hwnd;
    BindPending = nullptr;
  }

  if (CacheCount >= 10) CacheCount = 0;
  CacheHwnd[CacheCount] = hwnd;
  CacheObj[CacheCount] = obj;
  ++CacheCount;
  LastHwnd = hwnd;
  LastObj = obj;
  return obj;
}

}  // namespace

LRESULT WNDOBJPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WndObj* const obj = LookUp(hwnd);
  // A window of our classes that no Create made has no object to go to.
  if (obj == nullptr) return DefWindowProc(hwnd, message, wParam, lParam);

  MsgRec msg{message, wParam, lParam, 0};
  switch (message) {
    case WM_CREATE:
      obj->CreateChildren();
      obj->HandleMessage(msg);
      break;
    case WM_MOVE:
      obj->x = static_cast<std::int16_t>(LOWORD(lParam));
      obj->y = static_cast<std::int16_t>(HIWORD(lParam));
      obj->HandleMessage(msg);
      break;
    case WM_SIZE:
      obj->width = static_cast<std::int16_t>(LOWORD(lParam));
      obj->height = static_cast<std::int16_t>(HIWORD(lParam));
      obj->HandleMessage(msg);
      break;
    case WM_NCDESTROY:
      obj->HandleMessage(msg);
      obj->hwnd = nullptr;
      LastHwnd = nullptr;
      CacheCount = 0;
      if (obj->HasFlags(WO_HASWINDOW)) {
        obj->ClearFlags(WO_HASWINDOW);
        if (obj->HasFlags(WO_HEAP)) delete obj;
      }
      break;
    case WM_COMMAND:
      obj->HandleCommand(msg);
      break;
    default:
      obj->HandleMessage(msg);
      break;
  }
  return msg.result;
}
