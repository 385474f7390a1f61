// How a message loop of the layer waits, and how a modal loop learns that it
// must end. DialogBoxParam, MessageBox and GetMessage all wait through
// nextMessage; its answer tells the loop what to do:
//
//   for (;;) {
//     MSG msg;
//     auto got = win16::user::nextMessage(&msg);
//     if (got == win16::user::Next::Quit) { PostQuitMessage(INT16(msg.wParam)); break; }  // pass it on
//     if (got == win16::user::Next::BrokenOff) break;  // end the loop as if cancelled
//     if (!IsDialogMessage(dlg, &msg)) { TranslateMessage(&msg); DispatchMessage(&msg); }
//     if (ended) break;
//   }
//
// A modal loop holds a ModalLoop object while it runs (input::hasPendingWork
// answers true meanwhile).
//
// Idle points: when no posted message and no paint is left, nextMessage
// asks the host for events. The GTK host then blocks until one comes. The
// headless host runs its next idle action (a test's or an input script's);
// with none left it closes the active top-level window as the system menu's
// Close would, and when the loop is still idle after three such closes it
// answers BrokenOff at every idle point until a top-level window goes or an
// action is queued. So a headless run never hangs.
#pragma once

#include "win16/user.h"

namespace win16::user {

enum class Next {
  Message,    // msg holds a message to translate and dispatch
  Quit,       // WM_QUIT was taken from the queue; msg.wParam is the exit code
  BrokenOff,  // nothing will come: end the loop now
};

// Waits for the next message of any window (posted messages first, then
// WM_PAINT for windows with an update region, then host events).
Next nextMessage(MSG* msg);

class ModalLoop {
 public:
  ModalLoop();
  ~ModalLoop();
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;
};
int modalDepth();

// Handles posted messages and paints until none is left, without waiting
// and without taking WM_QUIT (headless::pumpUntilIdle).
void dispatchPending();

}  // namespace win16::user
