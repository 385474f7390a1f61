// Input scripts (--input FILE) from any bytes: the parser must answer with
// steps or with "LINE: message" for a line that exists, never crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<win16::headless::ScriptStep> steps;
  std::string error;
  const bool ok = win16::headless::parseScript(text, &steps, &error);
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';
  if (ok) {
    if (!error.empty() || steps.size() > lines) __builtin_trap();
    int last = 0;
    for (const auto& s : steps) {
      if (s.line <= last || static_cast<std::size_t>(s.line) > lines || !s.run) __builtin_trap();
      last = s.line;
    }
  } else {
    // "N: message", N a line of the text, and no control byte in the message.
    const std::size_t colon = error.find(": ");
    if (colon == std::string::npos || colon == 0) __builtin_trap();
    const unsigned long n = std::stoul(error.substr(0, colon));
    if (n < 1 || n > lines) __builtin_trap();
    for (unsigned char c : error)
      if (c < 0x20 || c == 0x7F) __builtin_trap();
  }
  return 0;
}
