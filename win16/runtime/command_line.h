// The runtime's command line: its own options come off, the rest is the
// program's command line (the arguments joined with single spaces).
#pragma once

#include <string>
#include <vector>

#include "runtime/options.h"

namespace win16::runtime {

struct CommandLine {
  Options options;
  std::string programLine;  // what WinMain gets
  bool help = false;        // --help or -h
  bool version = false;     // --version or -V
  std::string error;        // a bad option: the message for stderr
};

CommandLine parseCommandLine(const std::vector<std::string>& args);  // args without the program name
// The help text; the program's profile file and the headless run's picture
// are named by the program (NAME.ini, NAME.png).
std::string usage(const std::string& programName, const std::string& profileFile, const std::string& snapshotFile);

}  // namespace win16::runtime
