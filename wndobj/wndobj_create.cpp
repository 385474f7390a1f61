// Window classes and window creation for window objects.
#include "wndobj/wndobj.h"
#include "wndobj/wndobj_private.h"

// The program's instance, set by WinMain before any object is created.
extern HINSTANCE hAppInstance;

using wndobj_internal::BindPending;
using wndobj_internal::DyingScope;

void WndObj::FillDefaultClass(WNDCLASS& wc, const char* className) {
  wc.style = CS_VREDRAW | CS_HREDRAW;
  wc.lpfnWndProc = WNDOBJPROC;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = hAppInstance;
  wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = HBRUSH(static_cast<WORD>(COLOR_WINDOW + 1));
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = className;
}

bool WndObj::Register() {
  const char* name = ClassName();
  if (name == nullptr || name[0] == '\0') return false;
  WNDCLASS wc{};
  if (GetClassInfo(nullptr, name, &wc)) return true;       // a class of the system
  if (GetClassInfo(hAppInstance, name, &wc)) return true;  // registered before
  FillDefaultClass(wc, name);
  AdjustClass(wc);
  return RegisterClass(&wc) != 0;
}

WndObj* WndObj::Create(HWND parentWnd) {
  // An object has one window at a time, and a dying one gets none.
  if (HasFlags(WO_HASWINDOW) || DyingScope::Contains(this)) return nullptr;
  if (!Register()) return nullptr;

  CreateParams cp{};
  GetCreateParams(cp);

  CreatingObj = this;
  WndObj* const outerPending = BindPending;
  BindPending = this;
  // hwnd is bound at the window's first message, inside this call.
  const HWND made = CreateWindowEx(cp.exStyle, ClassName(), cp.title != nullptr ? cp.title : "", cp.style, x, y, width,
                                   height, parentWnd, nullptr, hAppInstance, nullptr);
  BindPending = outerPending;

  if (made) {
    // A window that no message bound and that does not go through
    // WNDOBJPROC (a system class, "BUTTON") would never tell the framework
    // of its end: the object keeps neither its handle nor the mark of a
    // window, or once the 16-bit handle is reused another window's messages
    // would reach this object.
    if (!hwnd && GetWindowProc(made) != WNDOBJPROC) {
      if (!parentWnd) MainObj = this;
      return this;
    }
    if (!hwnd) hwnd = made;  // a window that sent nothing while it was made
    SetFlags(WO_HASWINDOW);
    if (!parentWnd) MainObj = this;
    return this;
  }

  if (hwnd) {
    // A half-made window that went without its WM_NCDESTROY reaching us.
    hwnd = nullptr;
    LastHwnd = nullptr;
    CacheCount = 0;
  }
  Destroy();  // deletes a heap-owned object, which has no window
  return nullptr;
}

void WndObj::CreateChildren() {
  WndObj* child = firstChild;
  while (child != nullptr) {
    // A child whose window cannot be made is deleted by its Create.
    WndObj* const next = child->nextSibling;
    child->Create(hwnd);
    child = next;
  }
}
