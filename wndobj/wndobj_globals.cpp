// The framework's globals: the list of all objects, the allocation record,
// the object being created, the main object and the handle cache.
#include "wndobj/wndobj.h"

WndObj* ObjListHead = nullptr;
void* LastAlloc = nullptr;
WndObj* CreatingObj = nullptr;
WndObj* MainObj = nullptr;
std::uint8_t CacheCount = 0;
HWND CacheHwnd[10] = {};
WndObj* CacheObj[10] = {};
HWND LastHwnd = nullptr;
WndObj* LastObj = nullptr;

WndObj* WndObj::GetMainObj() { return MainObj; }
