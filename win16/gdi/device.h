// The devices GDI draws for without making them itself: a printer's job and
// the screen. The layer above supplies them (the print dialog makes jobs;
// the host in use is the screen), so GDI never calls up into it.
#pragma once

#include <cairo.h>

#include <string>

namespace win16::gdi {

// A printer's job, the device behind a printer DC: the page surface it
// draws on, its device capabilities, and the steps of the document. Jobs
// come from the print dialog (commdlg asks the host for one).
class PrintJob {
 public:
  virtual ~PrintJob() = default;
  virtual cairo_surface_t* surface() = 0;  // owned by the job; user units are device pixels
  virtual int horzRes() const = 0;         // printable width in device pixels
  virtual int vertRes() const = 0;
  virtual int dpiX() const = 0;
  virtual int dpiY() const = 0;
  virtual bool startDoc(const std::string& name) = 0;
  virtual bool endPage() = 0;
  virtual bool endDoc() = 0;  // sends or writes the document; false when that failed
  virtual void abortDoc() = 0;
  virtual std::string describe() const = 0;  // for the trace: printer or file
};

// The screen's measures, as GetDeviceCaps reports them for screen and
// memory DCs.
class Screen {
 public:
  virtual ~Screen() = default;
  virtual int screenWidth() { return 1024; }
  virtual int screenHeight() { return 768; }
  // The desktop's logical resolution for text, in pixels per inch: 96, or
  // more where the user has scaled text up (120 at 1.25). Screen and memory
  // DCs report it as LOGPIXELSX/Y, so fonts given in points grow with it.
  virtual int logicalDpi() { return 96; }
};

// The screen in use (not owned); null goes back to a 1024x768 screen at 96
// pixels per inch.
void setScreen(Screen* screen);
Screen& screen();

}  // namespace win16::gdi
