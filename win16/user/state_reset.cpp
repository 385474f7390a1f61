#include "user/state_reset.h"

#include <vector>

#include "user/cursors/cursor_icon.h"
#include "user/messages/messages.h"
#include "user/painting/painting.h"
#include "user/windows/window.h"
#include "user/windows/window_events.h"

namespace win16::user {

// The message clock goes on: a clock that went back would make the next
// click look earlier than the last. GetDialogBaseUnits keeps what it read
// from the stock system font, which never changes.
void resetState() {
  // The windows go first, the newest first, while their classes, cursors
  // and host are still there; their procedures hear WM_DESTROY as usual.
  // A copy: every window destroyed leaves the list.
  std::vector<HWND> tops = topLevels();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it)
    if (find(*it)) DestroyWindow(*it);
  announce::reset();
  resetQueue();
  resetFocus();
  resetInput();
  resetKeys();
  hostDriven() = false;
  resetCascade();
  resetPainting();
  resetCursors();
  resetClasses();
  resetWindowTable();
}

}  // namespace win16::user
