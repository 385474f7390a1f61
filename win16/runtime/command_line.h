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
std::string usage(const std::string& programName);

}  // namespace win16::runtime
