// The command line from any bytes (split into arguments at zero bytes): the
// parser must answer with options and the program's line, or with an
// error, and keep to its own rules.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back().push_back(static_cast<char>(data[i]));
  }
  const auto c = win16::runtime::parseCommandLine(args);
  if (!c.error.empty()) return 0;
  // A file-name option is never left without its name, and the names come
  // from the arguments.
  for (const std::string* name : {&c.options.snapshot, &c.options.inputScript, &c.options.printTo}) {
    if (name->empty()) continue;
    bool found = false;
    for (const auto& a : args) found = found || a.find(*name) != std::string::npos;
    if (!found) __builtin_trap();
  }
  if ((!c.options.snapshot.empty() || !c.options.inputScript.empty()) && !c.options.headless) __builtin_trap();
  // The program's line is its arguments joined by blanks: never longer than all of them.
  std::size_t total = 0;
  for (const auto& a : args) total += a.size() + 1;
  if (c.programLine.size() > total) __builtin_trap();
  return 0;
}
