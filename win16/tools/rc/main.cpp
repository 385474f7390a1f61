// win16rc: the layer's resource compiler. `win16rc INPUT.rc OUTPUT.cpp`
// reads a resource script and writes C++ that registers its dialogs (as
// 16-bit dialog templates), icons and cursors (as whole .ico and .cur files)
// with the layer at start-up. Errors go to stderr as FILE:LINE: message,
// and the exit code is then 1 (2 for a bad command line).
#include <cstdio>
#include <string>

#include "kernel/file_read.h"
#include "kernel/file_write.h"
#include "lexer.h"
#include "script.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: win16rc INPUT.rc OUTPUT.cpp\n");
    return 2;
  }
  const std::string input = argv[1];
  std::string source, why;
  if (!win16::kernel::readRegularFile(input, std::size_t{16} * 1024 * 1024, &source, &why)) {
    std::fprintf(stderr, "%s: cannot open: %s\n", input.c_str(), why.c_str());
    return 1;
  }
  const std::size_t slash = input.find_last_of('/');
  const std::string baseDir = slash == std::string::npos ? "." : input.substr(0, slash);
  std::string cpp;
  try {
    cpp = rc::emitCpp(rc::parseScript(source, baseDir), input.substr(slash == std::string::npos ? 0 : slash + 1));
  } catch (const rc::Error& e) {
    std::fprintf(stderr, "%s:%d: error: %s\n", input.c_str(), e.line, e.message.c_str());
    return 1;
  }
  win16::kernel::WriteError error;
  if (!win16::kernel::writeFileAtomically(argv[2], cpp, &error)) {
    std::fprintf(stderr, "%s: cannot write: %s\n", argv[2], win16::kernel::describeWriteError(error).c_str());
    return 1;
  }
  return 0;
}
