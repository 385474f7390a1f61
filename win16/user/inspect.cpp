#include "user/inspect.h"

#include "user/message_loop.h"
#include "user/wnd.h"

namespace win16::inspect {

std::vector<HWND> topLevelWindows() {
  std::vector<HWND> out;
  for (HWND h : user::topLevels())
    if (IsWindow(h)) out.push_back(h);
  return out;
}

void dispatchPending() { user::dispatchPending(); }

void advanceClock(DWORD ms) { user::advanceClock(ms); }

}  // namespace win16::inspect
