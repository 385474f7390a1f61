// The desktop's print dialog as a screen reader meets it: a private session
// bus with the accessibility bus for the program, and this process reading
// the dialog's own accessible boxes and buttons through libatspi. libatspi
// stays in its own file.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/x_session.h"

namespace e2e {

class PrintDialogReader {
 public:
  PrintDialogReader();  // starts the session bus and joins it as a reader
  ~PrintDialogReader();
  PrintDialogReader(const PrintDialogReader&) = delete;
  PrintDialogReader& operator=(const PrintDialogReader&) = delete;

  bool ok() const { return joined_; }
  // The session bus, for the program's environment.
  const std::string& address() const { return bus_.address(); }

  // Waits until a print dialog is on the bus with a printer chosen in its
  // list and its Print button enabled: the boxes show that printer's page.
  bool waitUntilReady(std::chrono::milliseconds timeout);
  // The item shown by the combo box that the label names ("Paper size:",
  // "Orientation:"); empty for no such box or none chosen.
  std::string shown(const std::string& label);
  // Chooses the item of that name in the box, as a reader's selection does.
  bool choose(const std::string& label, const std::string& item);
  // Presses the dialog's push button of this name.
  bool press(const std::string& button);

  // What the tests that drive the dialog from the keyboard wait on, read
  // afresh from the dialog: the printers its list shows, whether its Print
  // button takes a press, the tab shown and the copies asked for.
  std::vector<std::string> printers();
  bool printEnabled();
  std::string tab();
  double copies();

 private:
  // The accessibility bus that the session bus starts makes its socket in
  // a runtime folder of this reader's own.
  RuntimeDir runtime_;
  MessageBus bus_{{"XDG_RUNTIME_DIR=" + runtime_.path()}};
  std::optional<std::string> previousBus_;  // this process's bus before
  bool joined_ = false;
};

}  // namespace e2e
