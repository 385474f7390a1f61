/*
 * Turns the text of a script into a flat list of tokens in one forward pass. The loop in run()
 * skips blanks, looks at the next byte to choose the kind of token, and lets number() or string()
 * consume the rest. These methods share a read position and a line counter, so whatever moves past
 * a newline must also count it. The list ends with an End token, which the parser relies on. A
 * fault throws Error and gives no partial list.
 */
#include "lexer.h"

#include <cctype>

namespace rc {
namespace {

// Bytes of 0x80 or more count as letters, so names in a national code page pass. The unsigned
// parameter matters: isalpha() is undefined for negative values.
bool isNameStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool isNameChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '.' || c >= 0x80; }

// Gives -1 for anything else, so callers use it both as a test and as the value.
int hexDigit(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Lexer {
 public:
  explicit Lexer(const std::string& s) : s_(s) {}

  std::vector<Token> run() {
    std::vector<Token> out;
    for (;;) {
      skipBlanks();
      Token t;
      t.line = line_;
      // The token still has its default kind, End, and carries the last line, so errors at the end
      // of the script have a line to name.
      if (pos_ >= s_.size()) {
        out.push_back(t);
        return out;
      }
      unsigned char c = s_[pos_];
      if (c == '"') {
        t.kind = Token::Kind::String;
        t.text = string();
      } else if (std::isdigit(c)) {
        t.kind = Token::Kind::Number;
        t.value = number();
      } else if (isNameStart(c)) {
        t.kind = Token::Kind::Name;
        while (pos_ < s_.size() && isNameChar(s_[pos_])) t.text.push_back(s_[pos_++]);
      } else if (std::string_view(",|+-~(){}").find(static_cast<char>(c)) != std::string_view::npos) {
        t.kind = Token::Kind::Punct;
        t.text = std::string(1, static_cast<char>(c));
        ++pos_;
      } else {
        throw Error{line_, std::string("unexpected character '") + static_cast<char>(c) + "'"};
      }
      out.push_back(std::move(t));
    }
  }

 private:
  void skipBlanks() {
    // Blanks keep this true, so an indented # still starts a preprocessor line. After a token or a
    // block comment it is false, and run() rejects the #.
    bool lineStart = pos_ == 0;
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
        lineStart = true;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        ++pos_;
      } else if ((c == '#' && lineStart) || s_.compare(pos_, 2, "//") == 0) {
        // A preprocessor line or a line comment: skipped to its end.
        while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
      } else if (s_.compare(pos_, 2, "/*") == 0) {
        int startLine = line_;
        std::size_t end = s_.find("*/", pos_ + 2);
        if (end == std::string::npos) throw Error{startLine, "unterminated comment"};
        for (std::size_t i = pos_; i < end; ++i) line_ += s_[i] == '\n';
        pos_ = end + 2;
        lineStart = false;
      } else {
        return;
      }
    }
  }

  // Expects a digit at pos_. A leading zero does not mean octal: 010 is 10, while 0x1F is 1 * 16 +
  // 15 = 31.
  std::uint32_t number() {
    std::uint32_t v = 0;
    if (s_[pos_] == '0' && pos_ + 1 < s_.size() && (s_[pos_ + 1] == 'x' || s_[pos_ + 1] == 'X')) {
      pos_ += 2;
      if (pos_ >= s_.size() || hexDigit(s_[pos_]) < 0) throw Error{line_, "bad hexadecimal number"};
      while (pos_ < s_.size() && hexDigit(s_[pos_]) >= 0) v = v * 16 + static_cast<std::uint32_t>(hexDigit(s_[pos_++]));
    } else {
      while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
        v = v * 10 + static_cast<std::uint32_t>(s_[pos_++] - '0');
      }
    }
    if (pos_ < s_.size() && (s_[pos_] == 'L' || s_[pos_] == 'l')) ++pos_;
    // Refuses 12ab or 1.5 as a whole instead of splitting it into a number and something else.
    if (pos_ < s_.size() && isNameChar(s_[pos_])) throw Error{line_, "bad number"};
    return v;
  }

  // A quoted string: "" is one quote, and the C escapes \n \t \r \a \\ \"
  // \xHH and octal \ooo stand for their bytes. Other bytes pass unchanged
  // (the script's own code page, 1251 for this program).
  std::string string() {
    int startLine = line_;
    std::string out;
    ++pos_;
    for (;;) {
      if (pos_ >= s_.size()) throw Error{startLine, "unterminated string"};
      char c = s_[pos_++];
      if (c == '\n') throw Error{startLine, "newline in string"};
      if (c == '"') {
        if (pos_ < s_.size() && s_[pos_] == '"') {
          out.push_back('"');
          ++pos_;
          continue;
        }
        return out;
      }
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (pos_ >= s_.size()) throw Error{startLine, "unterminated string"};
      char e = s_[pos_++];
      switch (e) {
        case 'n':
          out.push_back('\n');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 'a':
          out.push_back('\a');
          break;
        case '\\':
          out.push_back('\\');
          break;
        case '"':
          out.push_back('"');
          break;
        case 'x':
        case 'X': {
          // Takes at most two digits: \x41B is the byte 4 * 16 + 1 = 65, then a plain B.
          int v = 0, n = 0;
          while (n < 2 && pos_ < s_.size() && hexDigit(s_[pos_]) >= 0) v = v * 16 + hexDigit(s_[pos_++]), ++n;
          if (n == 0) throw Error{line_, "bad \\x escape"};
          out.push_back(static_cast<char>(v));
          break;
        }
        default:
          if (e >= '0' && e <= '7') {
            // Takes up to three digits: \101 is (1 * 8 + 0) * 8 + 1 = 65. Three digits can reach
            // 511, hence the mask.
            int v = e - '0', n = 1;
            while (n < 3 && pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '7') v = v * 8 + (s_[pos_++] - '0'), ++n;
            out.push_back(static_cast<char>(v & 0xFF));
          } else {
            throw Error{line_, std::string("unknown escape \\") + e};
          }
      }
    }
  }

  // A reference, so the source must outlive the lexer; tokenize() finishes its run before
  // returning.
  const std::string& s_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace

std::vector<Token> tokenize(const std::string& source) { return Lexer(source).run(); }

}  // namespace rc
