// What USER needs of the desktop it runs on: its driver. USER declares it
// and calls it; a host (GTK 3, a real desktop, or headless: memory surfaces,
// PNG snapshots, recorded beeps and opens) implements it from above, and the
// runtime installs one. The parts that stand on USER reach the host through
// it too: SHELL opens documents, COMMDLG runs the print dialog.
//
// USER owns one cairo image surface per top-level window (its client area)
// and paints every window of that tree into it; the driver only shows that
// surface. Input goes the other way, through user/input.h.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "gdi/device.h"
#include "win16/types.h"

namespace win16::user {

// A system cursor shape, or a cursor made from a resource image.
struct CursorImage {
  enum class Shape { Arrow, IBeam, Wait, Cross, UpArrow, Size, SizeNWSE, SizeNESW, SizeWE, SizeNS, Hand, Custom };
  Shape shape = Shape::Arrow;
  cairo_surface_t* image = nullptr;  // for Custom: ARGB32, owned by USER's cursor object
  int hotX = 0;
  int hotY = 0;
};

// A driver is also the screen GDI measures (gdi::Screen): installDriver() tells GDI.
class Driver : public gdi::Screen {
 public:
  ~Driver() override = default;
  virtual const char* name() const = 0;  // "gtk" or "headless"

  // ---- top-level windows (everything about them is in client pixels) ----
  // A top-level window was created. Its surface belongs to USER and may be
  // replaced on resize (surfaceChanged).
  virtual void windowCreated(HWND top, const std::string& titleUtf8, int x, int y, int clientW, int clientH,
                             bool resizable) = 0;
  virtual void windowDestroyed(HWND top) = 0;
  virtual void windowTitle(HWND top, const std::string& titleUtf8) = 0;
  virtual void windowShown(HWND top, bool visible) = 0;
  virtual void windowMoved(HWND top, int x, int y) = 0;
  virtual void windowResized(HWND top, int clientW, int clientH) = 0;  // the layer resized it
  virtual void windowMinimized(HWND top, bool minimized) = 0;
  virtual void windowMinSize(HWND top, int clientW, int clientH) = 0;
  virtual void windowIcon(HWND top, cairo_surface_t* image) = 0;  // ARGB32, may be null
  virtual void windowEnabled(HWND top, bool enabled) = 0;
  virtual void windowModalFor(HWND top, HWND owner) = 0;  // owner 0: none
  // A message box that belongs over `over` (0: none): it stacks above it, as
  // a dialog of it, and has no taskbar entry of its own; it is modal for
  // `over` only when `modal` (the layer keeps `over` disabled meanwhile).
  virtual void windowIsBoxOver(HWND top, HWND over, bool modal) {
    (void)top;
    (void)over;
    (void)modal;
  }
  // The width in pixels that the desktop's title bar needs to show
  // `captionUtf8` whole, with the bar's buttons; 0 when the host cannot tell.
  virtual int titleBarWidth(const std::string& captionUtf8) {
    (void)captionUtf8;
    return 0;
  }
  // Part of a top-level window's surface changed and should be shown.
  virtual void windowDamaged(HWND top, int x, int y, int w, int h) = 0;
  // USER replaced the window's surface (a new size or scale); input::surfaceOf gives the new one.
  virtual void surfaceChanged(HWND top) { (void)top; }
  // Device pixels per layer pixel of the window (2 on a HiDPI screen).
  virtual double deviceScale(HWND top) {
    (void)top;
    return 1.0;
  }

  // ---- events ----
  // Delivers pending host events to the layer through input.h. With block
  // set, waits until at least one event arrived. Returns false when nothing
  // was delivered and nothing will come without the layer acting first (the
  // headless host's idle point: a test or a script acts here, see headless.h).
  virtual bool pumpEvents(bool block) = 0;
  // Wakes a blocked pumpEvents (a message was posted).
  virtual void wake() {}

  // ---- cursor, beep, clipboard ----
  virtual void setCursor(const CursorImage& cursor) = 0;
  virtual POINT cursorPos() = 0;  // screen coordinates
  virtual void captureMouse(HWND top, bool on) = 0;
  virtual void beep(UINT type) = 0;
  virtual std::string clipboardText() = 0;  // UTF-8
  virtual void setClipboardText(const std::string& utf8) = 0;

  // ---- for the parts above USER ----
  // SHELL: opens a document or address with the desktop's default handler,
  // passed as one argument, never through a shell. Gives a ShellExecute answer.
  virtual int shellOpen(const std::string& targetUtf8) = 0;
  // COMMDLG: runs the print dialog modally over owner; null when the user
  // cancelled or no printer could be had.
  virtual std::unique_ptr<gdi::PrintJob> printDialog(HWND owner) = 0;
};

// The driver in use. When none was installed, the first use installs the
// default that the layer above registered (the headless host: see
// runtime/default_host.cpp), or, with none registered, a driver that shows
// nothing and delivers nothing.
Driver& driver();
Driver* installedDriver();  // null before installDriver() or the first driver()
void installDriver(std::unique_ptr<Driver> driver);

// Registers what driver() installs when nobody chose a driver.
using DriverMaker = std::unique_ptr<Driver> (*)();
void setDefaultDriver(DriverMaker make);

}  // namespace win16::user
