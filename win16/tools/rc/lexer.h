// Tokens of a resource script: names, numbers, strings and punctuation,
// each with the line it starts on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

struct Token {
  enum class Kind { Name, Number, String, Punct, End };
  Kind kind = Kind::End;
  std::string text;         // a name as written, a string's bytes after escapes, or the punctuation
  std::uint32_t value = 0;  // a number's value (wraps to 32 bits)
  int line = 0;
};

// Thrown for every error of a script; main() prints it as file:line.
struct Error {
  int line;
  std::string message;
};

// Splits a whole script. Comments (// and /* */) and preprocessor lines
// (#include, #define ... the layer's scripts need none) are skipped.
std::vector<Token> tokenize(const std::string& source);

}  // namespace rc
