// What a host may see of USER and ask of it beyond the input of input.h and
// the frame of nonclient.h: the top-level windows, the pending work, and the
// message clock. The headless host drives its idle points with these, so it
// needs none of USER's records.
#pragma once

#include <vector>

#include "win16/types.h"

namespace win16::inspect {

// The top-level windows that are alive, in creation order.
std::vector<HWND> topLevelWindows();
// Handles posted messages and paints until none is left, without waiting
// and without taking WM_QUIT.
void dispatchPending();
// Lets this much time pass on the clock that stamps messages (GetMessageTime).
void advanceClock(DWORD ms);

}  // namespace win16::inspect
