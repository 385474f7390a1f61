// The runtime's own options, taken off the command line by main() before the
// rest goes to WinMain. See the README for the list. The start-up applies
// them: it chooses the host, and hands --print-to to it.
#pragma once

#include <string>

namespace win16::runtime {

struct Options {
  bool headless = false;       // --headless: never open a display
  std::string snapshot;        // --snapshot FILE: headless, PNG of the first window at its first idle
  std::string inputScript;     // --input FILE: headless input script
  std::string printTo;         // --print-to FILE.pdf: PrintDlg answers at once with a PDF printer
  std::string dumpAccessible;  // --dump-accessible FILE: headless, the accessible tree at idle points
};

}  // namespace win16::runtime
