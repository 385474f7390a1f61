// Where PrintDlg gets its printer: the runtime's --print-to PDF printer,
// else the host's print dialog (through USER's driver), unless a test put a
// source of its own.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gdi/device.h"
#include "win16/types.h"

namespace win16::commdlg {

using PrintJobSource = std::function<std::unique_ptr<gdi::PrintJob>(HWND owner)>;

// Replaces the host's print dialog (a null answer is Cancel); an empty
// function goes back to the usual source.
void setPrintJobSource(PrintJobSource source);

// The start-up's --print-to FILE.pdf, kept for whichever host is installed:
// when set, Print writes the page to that file at once, with no dialog.
void setPrintToFile(std::string path);
const std::string& printToFile();
// Who hears that the --print-to file could not be written (its path, the
// reason in English), besides the message box: a run without a window says
// it on stderr and fails. Nobody by default.
using PrintToFailure = std::function<void(const std::string& path, const std::string& reason)>;
void setPrintToFailureHandler(PrintToFailure handler);

// For the tests, which run one after another in one process (the program
// never calls it): the usual source again, and no error from a last call.
void resetState();

// Tells the user that a document did not reach its printer or file: a
// message box of the layer with no owner (the report of every job PrintDlg
// hands out).
void reportPrintFailure(const std::string& whereUtf8, const std::string& reasonUtf8);

}  // namespace win16::commdlg
