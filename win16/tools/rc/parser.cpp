// The statements of a resource script: NAME DIALOG ..., NAME ICON "file",
// NAME CURSOR "file", with the control statements of a dialog body.
#include <cctype>

#include "kernel/file_read.h"
#include "lexer.h"
#include "script.h"
#include "styles.h"

namespace rc {
namespace {

// kCaption contains the bit of kBorder, so a caption implies a border. kSetFont is the bit that
// dialogTemplate() tests before it writes the font.
constexpr std::uint32_t kChild = 0x40000000, kVisible = 0x10000000, kTabStop = 0x00010000, kGroup = 0x00020000,
                        kBorder = 0x00800000, kPopup = 0x80000000, kSysMenu = 0x00080000, kCaption = 0x00C00000,
                        kSetFont = 0x40;

// Keywords and class names are compared through this, which makes them case-insensitive. The cast
// keeps bytes of 0x80 or more from reaching toupper() as negative values.
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The code is 0x80 plus the index, so the order of the names matters: COMBOBOX, at index 5, gives
// 0x85. A result of 0 means that the class goes into the template by name.
std::uint8_t predefinedClass(const std::string& name) {
  static const char* const kNames[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};
  std::string u = upper(name);
  for (int i = 0; i < 6; ++i) {
    if (u == kNames[i]) return static_cast<std::uint8_t>(0x80 + i);
  }
  return 0;
}

// A recursive descent parser over the finished token list. Each grammar method starts at the
// current token and leaves pos_ just behind what it consumed; faults leave as exceptions, so no
// method has to recover. The list must not be empty, because peek() and next() use its last token.
class Parser {
 public:
  Parser(std::vector<Token> tokens, std::string baseDir) : t_(std::move(tokens)), baseDir_(std::move(baseDir)) {}

  std::vector<Resource> run() {
    std::vector<Resource> out;
    while (peek().kind != Token::Kind::End) out.push_back(resource());
    return out;
  }

 private:
  // Looking past the end gives the last token, End, again. The reference stays valid after next(),
  // since t_ does not change while parsing.
  const Token& peek(std::size_t ahead = 0) const {
    std::size_t i = pos_ + ahead;
    return i < t_.size() ? t_[i] : t_.back();
  }
  // Returns the token it consumes, but never steps beyond the last one, so End can be read
  // repeatedly.
  const Token& next() {
    const Token& t = peek();
    if (pos_ < t_.size() - 1) ++pos_;
    return t;
  }
  // Reports the line of the token not yet consumed. Code that has already moved on saves the line
  // first and throws Error itself.
  [[noreturn]] void fail(const std::string& what) const { throw Error{peek().line, what}; }

  bool isPunct(const char* p) const { return peek().kind == Token::Kind::Punct && peek().text == p; }
  // The word to compare with must be given in upper case, as only the token is converted.
  bool isWord(const char* w) const { return peek().kind == Token::Kind::Name && upper(peek().text) == w; }
  void expectComma() {
    if (!isPunct(",")) fail("expected ','" + found());
    next();
  }
  bool acceptComma() {
    if (!isPunct(",")) return false;
    next();
    return true;
  }
  // The text starts with a space because callers append it to their "expected ..." message.
  std::string found() const {
    const Token& t = peek();
    switch (t.kind) {
      case Token::Kind::End:
        return " at the end of the file";
      case Token::Kind::String:
        return " before a string";
      case Token::Kind::Number:
        return " before the number " + std::to_string(t.value);
      default:
        return " before '" + t.text + "'";
    }
  }
  std::string string(const char* what) {
    if (peek().kind != Token::Kind::String) fail(std::string("expected ") + what + found());
    return next().text;
  }
  // A string of a dialog template ends at its first zero byte: none may
  // hold one, or the layer would read a shorter string and then misread
  // the rest of the template.
  std::string templateString(const char* what) {
    // Saved before string() consumes the token; afterwards fail() would name the line of whatever
    // follows.
    const int line = peek().line;
    std::string s = string(what);
    if (s.find('\0') != std::string::npos) throw Error{line, std::string(what) + " holds a NUL byte"};
    return s;
  }
  // A window class name, quoted or not. A control's class is a string that
  // the layer tells from a predefined class code (a first byte of 0x80 or
  // more) and from the end of the list (0): it must be neither.
  std::string className(bool ofControl) {
    const int line = peek().line;
    if (peek().kind != Token::Kind::String && peek().kind != Token::Kind::Name) fail("expected a class name" + found());
    std::string s = next().text;
    if (s.find('\0') != std::string::npos) throw Error{line, "the class name holds a NUL byte"};
    if (ofControl && s.empty()) throw Error{line, "empty class name"};
    if (ofControl && static_cast<unsigned char>(s[0]) >= 0x80)
      throw Error{line, "a class name must not start with a byte of 0x80 or more"};
    return s;
  }

  // expression := ['NOT'] term { ('|' | '+') ['NOT'] term }; NOT clears
  // the bits of its term from what the expression has so far (so a control
  // statement's default styles can be switched off).
  std::uint32_t expression(std::uint32_t initial = 0) {
    // Starting from 0x50000000, the input NOT 0x10000000 | 0x3 first gives 0x40000000 and then
    // 0x40000003. A plus sign joins bits just as | does, so 3 + 1 is 3.
    std::uint32_t v = initial;
    bool first = true;
    for (;;) {
      // Reset for every term: a NOT reaches no further than the next | or +.
      bool negate = false;
      if (isWord("NOT")) {
        next();
        negate = true;
      }
      std::uint32_t term = unary();
      if (negate) {
        v &= ~term;
      } else if (first && initial == 0) {
        v = term;
      } else {
        v |= term;
      }
      first = false;
      if (isPunct("|") || isPunct("+")) {
        next();
        continue;
      }
      return v;
    }
  }
  std::uint32_t unary() {
    if (isPunct("-")) {
      next();
      // Negation wraps in 32 bits, so -1 becomes 0xFFFFFFFF; coordinate() and word() accept such
      // values as negative numbers.
      return 0u - unary();
    }
    if (isPunct("~")) {
      next();
      return ~unary();
    }
    if (isPunct("(")) {
      next();
      // Parentheses start again from 0, so a NOT inside them cannot clear bits collected outside.
      std::uint32_t v = expression();
      if (!isPunct(")")) fail("expected ')'" + found());
      next();
      return v;
    }
    const Token& t = peek();
    if (t.kind == Token::Kind::Number) return next().value;
    if (t.kind == Token::Kind::Name) {
      // The name is looked up as written, not in upper case. The optional result keeps a constant
      // whose value is 0 apart from an unknown name.
      if (auto v = lookupConstant(t.text)) {
        next();
        return *v;
      }
      fail("unknown name '" + t.text + "'");
    }
    fail("expected a number" + found());
  }
  // Accepts signed and unsigned spellings of a 16-bit value: -1 and 65535 both end up as the bits
  // 0xFFFF.
  std::int16_t coordinate() {
    const int line = peek().line;
    std::int32_t v = static_cast<std::int32_t>(expression());
    if (v < -32768 || v > 65535) throw Error{line, "number out of 16-bit range"};
    return static_cast<std::int16_t>(v);
  }
  std::uint16_t word() {
    const int line = peek().line;
    std::uint32_t v = expression();
    // The upper range holds the negative numbers -32768 to -1 in their 32-bit form, so an id of -1
    // passes and becomes 0xFFFF.
    if (v > 0xFFFF && v < 0xFFFF8000u) throw Error{line, "number out of 16-bit range"};
    return static_cast<std::uint16_t>(v);
  }

  // Serves both the name of a resource and the menu of a dialog. The checks run before next(), so
  // that fail() names the line of the name itself.
  ResName name() {
    ResName n;
    const Token& t = peek();
    if (t.kind == Token::Kind::Number) {
      if (t.value == 0 || t.value > 0xFFFF) fail("resource number out of range");
      n.isNumber = true;
      n.number = static_cast<std::uint16_t>(next().value);
    } else if (t.kind == Token::Kind::Name || t.kind == Token::Kind::String) {
      if (t.text.empty()) fail("empty resource name");
      if (t.text.find('\0') != std::string::npos) fail("a NUL byte in the resource name");
      // In a template a name that starts with 0xFF is read as a number.
      if (static_cast<unsigned char>(t.text[0]) == 0xFF) fail("a name must not start with the byte 0xFF");
      n.text = next().text;
    } else {
      fail("expected a resource name" + found());
    }
    return n;
  }

  // Accepts these words in any number and order and drops them; Resource has no field for them.
  void skipMemoryOptions() {
    while (isWord("PRELOAD") || isWord("LOADONCALL") || isWord("MOVEABLE") || isWord("FIXED") ||
           isWord("DISCARDABLE") || isWord("PURE") || isWord("IMPURE")) {
      next();
    }
  }

  Resource resource() {
    Resource r;
    r.line = peek().line;
    r.name = name();
    if (peek().kind != Token::Kind::Name) fail("expected a resource type" + found());
    std::string type = upper(peek().text);
    // Kept because an unsupported type is reported only after the options behind it have been
    // skipped.
    int typeLine = peek().line;
    next();
    skipMemoryOptions();
    if (type == "DIALOG") {
      r.type = Resource::Type::Dialog;
      r.dialog = dialog();
    } else if (type == "ICON" || type == "CURSOR") {
      r.type = type == "ICON" ? Resource::Type::Icon : Resource::Type::Cursor;
      int line = peek().line;
      std::string file = string("a file name");
      r.data = readFile(file, line);
      std::string fault = checkIconFile(r.data, type == "ICON" ? 1 : 2);
      if (!fault.empty()) throw Error{line, file + ": " + fault};
    } else {
      throw Error{typeLine, "unsupported resource type '" + type + "'"};
    }
    return r;
  }

  // Only a regular file of at most 16 MiB: a folder, a device or a FIFO
  // would otherwise fail oddly, never end or exhaust the memory.
  std::vector<std::uint8_t> readFile(const std::string& file, int line) const {
    if (file.empty()) throw Error{line, "empty file name"};
    if (file.find('\0') != std::string::npos) throw Error{line, "a NUL byte in the file name"};
    // With a base directory of src, the name res/a.ico becomes src/res/a.ico; a name that starts
    // with a slash is used as it is.
    std::string path = file[0] == '/' ? file : baseDir_ + "/" + file;
    std::string bytes, why;
    if (!win16::kernel::readRegularFile(path, std::size_t{16} * 1024 * 1024, &bytes, &why))
      throw Error{line, "cannot open " + path + ": " + why};
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  }

  // Reads the rectangle, then optional statements in any order, then the controls. A repeated
  // statement overwrites the earlier one.
  DialogRes dialog() {
    DialogRes d;
    d.x = coordinate();
    expectComma();
    d.y = coordinate();
    expectComma();
    d.cx = coordinate();
    expectComma();
    d.cy = coordinate();
    // A separate flag, since STYLE 0 is a valid choice and must not bring in the default style.
    bool hasStyle = false;
    std::uint32_t style = 0;
    bool hasCaption = false;
    for (;;) {
      if (isWord("STYLE")) {
        next();
        style = expression();
        hasStyle = true;
      } else if (isWord("CAPTION")) {
        next();
        d.caption = templateString("the caption");
        hasCaption = true;
      } else if (isWord("FONT")) {
        next();
        d.pointSize = word();
        expectComma();
        d.face = templateString("the font's face name");
        d.hasFont = true;
      } else if (isWord("CLASS")) {
        next();
        d.className = className(false);
      } else if (isWord("MENU")) {
        next();
        d.menu = name();
        d.hasMenu = true;
      } else if (isWord("EXSTYLE") || isWord("DIALOGEX")) {
        fail("extended styles do not exist in a 16-bit dialog template");
      } else {
        break;
      }
    }
    // Added after the loop, so the order of STYLE, CAPTION and FONT does not matter. Without STYLE
    // the value is 0x80880000; a caption makes it 0x80C80000 and a font 0x80C80040. Without the
    // font bit dialogTemplate() would leave out the size and face.
    d.style = hasStyle ? style : (kPopup | kBorder | kSysMenu);
    if (hasCaption) d.style |= kCaption;
    if (d.hasFont) d.style |= kSetFont;
    if (isWord("BEGIN") || isPunct("{")) {
      next();
    } else {
      fail("expected BEGIN" + found());
    }
    while (!(isWord("END") || isPunct("}"))) {
      // Checked before control(), which would otherwise complain about a missing control statement
      // instead of the missing END.
      if (peek().kind == Token::Kind::End) fail("missing END of the dialog");
      d.controls.push_back(control());
      // The template stores the count in one byte, where 256 would be written as 0.
      if (d.controls.size() > 255) fail("more than 255 controls in one dialog");
    }
    next();
    return d;
  }

  void controlText(ControlItem& c) {
    // Only a plain number token makes an ordinal; an expression or a symbolic constant is not
    // accepted here.
    if (peek().kind == Token::Kind::Number) {
      if (peek().value > 0xFFFF) fail("number out of 16-bit range");
      c.textIsOrdinal = true;
      c.ordinal = static_cast<std::uint16_t>(next().value);
    } else {
      const int line = peek().line;
      c.text = templateString("the control's text");
      // A text that starts with 0xFF is read as a number.
      if (!c.text.empty() && static_cast<unsigned char>(c.text[0]) == 0xFF)
        throw Error{line, "the control's text must not start with the byte 0xFF"};
    }
  }

  // x, y, cx, cy; an ICON statement may stop after x, y (the icon gives the size).
  void rectangle(ControlItem& c, bool sizeOptional = false) {
    c.x = coordinate();
    expectComma();
    c.y = coordinate();
    // Leaves cx and cy at 0. If a comma does follow, it must introduce the size, so a style can
    // come only after all four numbers.
    if (sizeOptional && !isPunct(",")) return;
    expectComma();
    c.cx = coordinate();
    expectComma();
    c.cy = coordinate();
  }

  ControlItem control() {
    if (peek().kind != Token::Kind::Name) fail("expected a control statement" + found());
    std::string kw = upper(next().text);
    ControlItem c;
    // The general form names its class and puts a mandatory style before the rectangle; the short
    // forms below have an optional style after it.
    if (kw == "CONTROL") {
      controlText(c);
      expectComma();
      c.id = word();
      expectComma();
      c.className = className(true);
      // When this is not 0, dialogTemplate() writes the code and ignores className.
      c.classCode = predefinedClass(c.className);
      expectComma();
      c.style = expression(kChild | kVisible);
      expectComma();
      rectangle(c);
      return c;
    }
    struct Short {
      const char* keyword;
      std::uint8_t cls;
      std::uint32_t style;
      bool hasText;
    };
    // Class code and default style of each short form. EDITTEXT has no text, so its statement
    // begins with the id.
    static const Short kShort[] = {
        {"PUSHBUTTON", 0x80, 0x00 | kTabStop, true},
        {"DEFPUSHBUTTON", 0x80, 0x01 | kTabStop, true},
        {"GROUPBOX", 0x80, 0x07, true},
        {"CHECKBOX", 0x80, 0x02 | kTabStop, true},
        {"RADIOBUTTON", 0x80, 0x04, true},
        {"EDITTEXT", 0x81, kBorder | kTabStop, false},
        {"LTEXT", 0x82, 0x00 | kGroup, true},
        {"CTEXT", 0x82, 0x01 | kGroup, true},
        {"RTEXT", 0x82, 0x02 | kGroup, true},
        {"ICON", 0x82, 0x03, true},
    };
    for (const Short& s : kShort) {
      if (kw != s.keyword) continue;
      c.classCode = s.cls;
      if (s.hasText) {
        controlText(c);
        expectComma();
      }
      c.id = word();
      expectComma();
      bool icon = kw == "ICON";
      rectangle(c, icon);
      std::uint32_t base = kChild | kVisible | s.style;
      c.style = base;
      // The expression starts from the defaults, so a given style adds to them and only NOT
      // removes one. DEFPUSHBUTTON starts at 0x50010001; NOT 0x00010000 leaves 0x50000001.
      if (acceptComma()) c.style = expression(base);
      return c;
    }
    // The keyword has already been consumed, so its line is that of the token before pos_.
    throw Error{t_[pos_ - 1].line, "unknown control statement '" + kw + "'"};
  }

  std::vector<Token> t_;
  std::size_t pos_ = 0;
  std::string baseDir_;
};

}  // namespace

// The whole script is split into tokens before parsing begins, so a lexical error near its end is
// reported ahead of a syntax error near its start.
std::vector<Resource> parseScript(const std::string& source, const std::string& baseDir) {
  return Parser(tokenize(source), baseDir).run();
}

}  // namespace rc
