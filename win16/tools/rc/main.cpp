// win16rc: the layer's resource compiler. `win16rc INPUT.rc OUTPUT.cpp`
// reads a resource script and writes C++ that registers its dialogs (as
// 16-bit dialog templates), icons and cursors (as whole .ico and .cur files)
// with the layer at start-up. Errors go to stderr as FILE:LINE: message,
// and the exit code is then 1 (2 for a bad command line).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "lexer.h"
#include "script.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: win16rc INPUT.rc OUTPUT.cpp\n");
    return 2;
  }
  const std::string input = argv[1];
  std::ifstream in(input, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot open\n", input.c_str());
    return 1;
  }
  const std::string source((std::istreambuf_iterator<char>(in)), {});
  const std::size_t slash = input.find_last_of('/');
  const std::string baseDir = slash == std::string::npos ? "." : input.substr(0, slash);
  std::string cpp;
  try {
    cpp = rc::emitCpp(rc::parseScript(source, baseDir), input.substr(slash == std::string::npos ? 0 : slash + 1));
  } catch (const rc::Error& e) {
    std::fprintf(stderr, "%s:%d: error: %s\n", input.c_str(), e.line, e.message.c_str());
    return 1;
  }
  const std::string tmp = std::string(argv[2]) + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << cpp;
    if (!out) {
      std::fprintf(stderr, "%s: cannot write\n", argv[2]);
      return 1;
    }
  }
  if (std::rename(tmp.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "%s: cannot write\n", argv[2]);
    std::remove(tmp.c_str());
    return 1;
  }
  return 0;
}
