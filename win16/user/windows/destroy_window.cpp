// Ending a window: owned windows first, then the parent's WM_PARENTNOTIFY
// and the hiding of a visible window, then WM_DESTROY from the window down
// through its children and WM_NCDESTROY from the children up. Every step
// looks the handle up again, so a handler may destroy windows freely.
#include <algorithm>

#include "user/driver.h"
#include "user/messages/messages.h"
#include "user/painting/painting.h"
#include "user/windows/window.h"
#include "user/windows/window_events.h"

namespace win16::user {
namespace {

void destroyTree(HWND h) {
  Window* w = find(h);
  if (!w) return;
  SendMessage(h, WM_DESTROY, 0, 0);
  w = find(h);
  if (!w) return;
  std::vector<HWND> kids = w->children;
  for (HWND c : kids) {
    Window* cw = find(c);
    if (!cw || cw->destroying) continue;
    cw->destroying = true;
    destroyTree(c);
  }
  w = find(h);
  if (!w) return;
  SendMessage(h, WM_NCDESTROY, 0, 0);
  w = find(h);
  if (!w) return;
  // Children that a handler made while their parent was going.
  std::vector<HWND> late = w->children;
  for (HWND c : late) {
    Window* cw = find(c);
    if (cw && !cw->destroying) {
      cw->destroying = true;
      destroyTree(c);
    }
  }
  w = find(h);
  if (!w) return;
  traceWindow("DestroyWindow", w);
  releaseWindow(w);
}

}  // namespace

void releaseWindow(Window* w) {
  const HWND h = w->hwnd;
  user::announce::gone(h, w->isChild() ? w->parent : HWND());
  if (w->isChild()) {
    if (Window* p = find(w->parent)) std::erase(p->children, h);
  } else {
    removeTopLevel(h);
    driver().windowDestroyed(h);
  }
  w->cls->windows--;
  dropQueued(h);
  releaseAllDCs(w);
  freeHandle(h);
}

}  // namespace win16::user

using namespace win16;
using namespace win16::user;

BOOL DestroyWindow(HWND hwnd) {
  Window* w = find(hwnd);
  if (!w || w->destroying || hwnd == desktopHandle()) return FALSE;
  w->destroying = true;
  const bool top = !w->isChild();

  // Windows that this one owns go first.
  if (top) {
    std::vector<HWND> owned;
    for (HWND t : topLevels())
      if (Window* o = find(t); o && o->owner == hwnd && !o->destroying) owned.push_back(t);
    for (HWND o : owned) DestroyWindow(o);
  }
  w = find(hwnd);
  if (!w) return TRUE;

  // The parent hears of it before anything else happens to a child.
  if (w->isChild()) {
    notifyParent(w, WM_DESTROY);
    w = find(hwnd);
    if (!w) return TRUE;
  }
  // Off the screen first: the parent repaints where the window was. A
  // child is hidden as ShowWindow hides it (WM_SHOWWINDOW first), a
  // top-level window as SetWindowPos does.
  if (w->style & WS_VISIBLE) {
    if (w->isChild())
      showWindow(w, SW_HIDE);
    else
      setWindowPos(w, HWND(), 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    w = find(hwnd);
    if (!w) return TRUE;
  }
  windowGoing(w);
  destroyTree(hwnd);
  if (top) activateNext(hwnd);
  noteQueueChange();
  return TRUE;
}
