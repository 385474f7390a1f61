// The toolkit's print dialog as a screen reader reads it (AT-SPI, through a
// private session bus): what the desktop tests wait on while they drive the
// dialog from the keyboard, in place of pauses.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "support/x_session.h"

namespace e2e {

// What the dialog shows at one moment.
struct PrintDialogView {
  bool shown = false;                 // a dialog "Print" of the program is there
  std::vector<std::string> printers;  // the names in its list of printers
  bool canPrint = false;              // its Print button takes a press
  std::string page;                   // the tab shown
  std::string orientation, paper;     // the items chosen in those lists
  double copies = 0;
};

class PrintDialogReader {
 public:
  // Starts the bus; the program must be given busAddress() and run on `display`.
  explicit PrintDialogReader(const std::string& display);
  ~PrintDialogReader();
  PrintDialogReader(const PrintDialogReader&) = delete;
  PrintDialogReader& operator=(const PrintDialogReader&) = delete;

  bool ok() const { return ok_; }
  const std::string& busAddress() const { return bus_.address(); }
  PrintDialogView read();
  // Reads the dialog until `pred` holds, up to `timeout`; `last` gets the
  // last view read.
  bool waitUntil(const std::function<bool(const PrintDialogView&)>& pred, std::chrono::milliseconds timeout,
                 PrintDialogView* last = nullptr);

 private:
  SessionBus bus_;
  bool ok_ = false;
};

}  // namespace e2e
