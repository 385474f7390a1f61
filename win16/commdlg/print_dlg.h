// Where PrintDlg gets its printer: the runtime's --print-to PDF printer,
// else the host's print dialog, unless a test put a source of its own.
#pragma once

#include <functional>
#include <memory>

#include "host/host.h"

namespace win16::commdlg {

using PrintJobSource = std::function<std::unique_ptr<host::PrintJob>(HWND owner)>;

// Replaces the host's print dialog (a null answer is Cancel); an empty
// function goes back to the usual source.
void setPrintJobSource(PrintJobSource source);

}  // namespace win16::commdlg
