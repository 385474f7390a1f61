// The headless host: top-level windows live on memory surfaces; tests and
// input scripts drive the layer through these calls; snapshots go to PNG;
// beeps and shell opens are recorded (and traced), nothing is launched.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernel/file_write.h"
#include "user/driver.h"
#include "win16/types.h"

namespace win16::headless {

std::unique_ptr<user::Driver> makeHost();
// Installs a fresh headless host and forgets recorded beeps, opens and idle actions.
void installFresh();
// For the tests, which run one after another in one process (the program
// never calls it): forgets everything the headless host recorded and
// queued, the accessible dump under way and the failed steps of scripts.
// The host in use stays in its place.
void resetState();

// ---- idle points ----
// Handles posted messages and pending paints until nothing is left. For
// tests that make windows without a modal loop.
void pumpUntilIdle();
// Queues an action for the next idle point of a message loop (a modal dialog,
// a message box, GetMessage). Each idle point runs one action. When the
// queue is empty at an idle point, the host closes the active top-level
// window as the system menu's Close would; a loop that is still idle after
// that many closes is broken off, so a test never hangs.
void onIdle(std::function<void()> action);
void clearIdleActions();
std::size_t pendingIdleActions();

// ---- input (client coordinates of the top-level window) ----
void mouseMove(HWND top, int x, int y);
void mouseDown(HWND top, int x, int y);
void mouseUp(HWND top, int x, int y);
void click(HWND top, int x, int y);
// Clicks the centre of the dialog control with this id (in the dialog's tree).
bool clickControl(HWND top, int controlId);
void key(HWND top, UINT vk);  // down and up
void keyWith(HWND top, UINT vk, bool shift, bool ctrl);
void typeText(HWND top, const std::string& cp1251);
void resize(HWND top, int clientW, int clientH);
void minimize(HWND top, bool minimized);
void close(HWND top);  // the system menu's Close

// ---- looking ----
std::vector<HWND> topLevelWindows();  // in creation order, live and visible or not
HWND activeWindow();                  // the top-level window with the keyboard (the newest enabled one)
// Writes the window's client area, or with the frame and caption the layer
// draws for it in headless mode, to a PNG file, as a whole or not at all
// (kernel/file_write.h); `why` gets the reason of a failure, in English.
bool writePng(HWND top, const std::string& path, bool withFrame = true, std::string* why = nullptr,
              kernel::WriteMode mode = kernel::WriteMode::Replace);

struct Record {
  std::vector<UINT> beeps;
  std::vector<std::string> shellOpens;  // targets, UTF-8
  user::CursorImage::Shape cursor = user::CursorImage::Shape::Arrow;
  std::string clipboard;  // UTF-8
  int printDialogs = 0;   // print dialogs asked for (headless has no printer)
  struct BoxOver {
    HWND box, over;
    bool modal;
  };
  std::vector<BoxOver> boxesOver;  // message boxes as the layer placed them
};
Record& record();
// Where the pointer is, in screen coordinates (GetCursorPos answers this).
void setCursorPos(int x, int y);

// ---- scripts (--input FILE) ----
// Parses an input script; gives false with a message for a bad line. The
// actions then run one per idle point (see the README for the syntax).
bool loadScript(const std::string& path, std::string* error);

// ---- the accessible model (--dump-accessible FILE) ----
// The model's tree of every top-level window: one node a line, indented two
// blanks a level: role "name" [value= caret= selection= limit= | text=]
// [description=] states= [key=] [action=] at=x,y,w,h. See docs/screen-readers.md.
std::string accessibleTree();
// Turns the model on and keeps the tree of every idle point where it
// differs from the last one kept, each under a line "# idle point N";
// finishAccessibleDump writes them to `path` as any other output is written
// (kernel/file_write.h). False, with the reason in English, when `path`
// cannot be written now, or is the file `input` (the input script).
bool dumpAccessibleAtIdle(const std::string& path, const std::string& input, std::string* why);
bool finishAccessibleDump(std::string* why);

}  // namespace win16::headless
