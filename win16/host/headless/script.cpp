// Parsing and running input scripts (--input FILE).
#include "host/headless/script.h"

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "host/headless/headless.h"
#include "kernel/codepage.h"
#include "kernel/file_read.h"
#include "kernel/program_info.h"
#include "kernel/shown_text.h"
#include "user/input.h"

namespace win16::headless {
namespace {

// Turns a script's text into actions for the message loop's idle points. parseScript finds each
// line's verb in kVerbs, and that verb's parser checks the words and leaves a closure in the step.
// loadScript queues the steps with onIdle only after the whole text has parsed, so a bad line
// means that nothing runs. The closures look for their window when they run, not when they are
// parsed. A step that fails then is reported and counted in runErrors, and the rest still run.
int runErrors = 0;

std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Accepts an optional minus and digits, at most 6 characters in all, so the range is -99999 to
// 999999 and std::stoi cannot overflow. A plus sign or a lone minus is refused, and *v is written
// only on success.
bool number(const std::string& s, int* v) {
  if (s.empty() || s.size() > 6) return false;
  std::size_t i = (s[0] == '-') ? 1 : 0;
  if (i == s.size()) return false;
  for (std::size_t j = i; j < s.size(); ++j)
    if (!std::isdigit(static_cast<unsigned char>(s[j]))) return false;
  *v = std::stoi(s);
  return true;
}

bool same(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

struct KeySpec {
  UINT vk = 0;
  bool shift = false, ctrl = false, alt = false;
};

// Strips modifiers from the front one at a time, then looks up what is left: Ctrl+Shift+Left sets
// ctrl, then shift, and ends with the name Left. An unknown modifier refuses the whole key.
bool keyName(std::string name, KeySpec* k) {
  for (;;) {
    auto plus = name.find('+');
    // A plus in last place is not a separator, so the name never becomes empty and name[0] below
    // can be read.
    if (plus == std::string::npos || plus + 1 == name.size()) break;
    std::string mod = name.substr(0, plus);
    if (same(mod, "Shift"))
      k->shift = true;
    else if (same(mod, "Ctrl") || same(mod, "Control"))
      k->ctrl = true;
    else if (same(mod, "Alt"))
      k->alt = true;
    else
      return false;
    name = name.substr(plus + 1);
  }
  static const struct {
    const char* name;
    UINT vk;
  } kNames[] = {{"Enter", VK_RETURN}, {"Return", VK_RETURN}, {"Escape", VK_ESCAPE},  {"Esc", VK_ESCAPE},
                {"Tab", VK_TAB},      {"Space", VK_SPACE},   {"Backspace", VK_BACK}, {"Delete", VK_DELETE},
                {"Del", VK_DELETE},   {"Insert", VK_INSERT}, {"Left", VK_LEFT},      {"Right", VK_RIGHT},
                {"Up", VK_UP},        {"Down", VK_DOWN},     {"Home", VK_HOME},      {"End", VK_END},
                {"PageUp", VK_PRIOR}, {"PageDown", VK_NEXT}};
  for (const auto& n : kNames)
    if (same(name, n.name)) {
      k->vk = n.vk;
      return true;
    }
  // The virtual key of a letter or digit is its upper-case ASCII code, so a and A both give 0x41.
  // A lone F is taken here as the letter, before the function keys are tried.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    k->vk = static_cast<UINT>(std::toupper(static_cast<unsigned char>(name[0])));
    return true;
  }
  // F12 gives n = 12 and so VK_F1 + 11; F0 and F13 fail the range check.
  if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
    int n = 0;
    if (number(name.substr(1), &n) && n >= 1 && n <= 12) {
      k->vk = static_cast<UINT>(VK_F1 + n - 1);
      return true;
    }
  }
  return false;
}

// Without Alt, keyWith does the work and may also deliver a character. With Alt the keys are sent
// from here, and the modifiers are released in the reverse of the order they were pressed.
void pressKey(HWND top, const KeySpec& k) {
  if (!k.alt) {
    keyWith(top, k.vk, k.shift, k.ctrl);
    return;
  }
  // With Alt held a key gives no character of its own.
  input::key(top, VK_MENU, true);
  if (k.shift) input::key(top, VK_SHIFT, true);
  if (k.ctrl) input::key(top, VK_CONTROL, true);
  input::key(top, k.vk, true);
  input::key(top, k.vk, false);
  if (k.ctrl) input::key(top, VK_CONTROL, false);
  if (k.shift) input::key(top, VK_SHIFT, false);
  input::key(top, VK_MENU, false);
}

// One line of a script as the verb parsers see it.
struct ScriptLine {
  // Both members refer to locals of parseScript's loop and are gone after the line is parsed, so a
  // step's closure must capture copies of what it needs.
  const std::string& body;                // the line without its leading blanks
  const std::vector<std::string>& words;  // words[0] is the verb as written
  const std::string& verb() const { return words[0]; }
  // The text after the verb and the blanks behind it; empty when none.
  std::string rest() const {
    // Blanks inside the text stay: "snapshot my file.png" gives "my file.png".
    const std::size_t at = body.find_first_of(" \t");
    if (at == std::string::npos) return {};
    const std::size_t from = body.find_first_not_of(" \t", at);
    return from == std::string::npos ? std::string() : body.substr(from);
  }
};

using Run = std::function<bool(std::string* error)>;
using WindowAction = std::function<bool(HWND top, std::string* error)>;

// A step that acts on the active window, or fails when there is none.
Run onActiveWindow(WindowAction action) {
  // The window is looked up each time the step runs, so a step can act on a dialog that an earlier
  // step opened.
  return [action = std::move(action)](std::string* error) {
    HWND top = activeWindow();
    if (!top) {
      *error = "no window to act on";
      return false;
    }
    return action(top, error);
  };
}

// A verb's parser: the step's action, or false with what the verb wants.
using VerbParser = bool (*)(const ScriptLine& line, Run* run, std::string* why);

// Extra words are refused as well as missing ones. *a may already be set when the second number
// fails, so the values count only on true.
bool twoNumbers(const ScriptLine& line, int* a, int* b) {
  return line.words.size() == 3 && number(line.words[1], a) && number(line.words[2], b);
}

// Shared by the verbs that take a client point; the function passed in does the actual input.
// Negative coordinates are accepted.
bool parsePointer(const ScriptLine& line, void (*pointer)(HWND, int, int), Run* run, std::string* why) {
  int x = 0, y = 0;
  if (!twoNumbers(line, &x, &y)) {
    *why = line.verb() + " wants X Y";
    return false;
  }
  *run = onActiveWindow([pointer, x, y](HWND top, std::string*) {
    pointer(top, x, y);
    return true;
  });
  return true;
}

bool parseClick(const ScriptLine& line, Run* run, std::string* why) {
  int id = 0;
  // The number of words decides the meaning: "click 5" is the control with id 5, "click 5 7" is a
  // point. Whether the control exists is known only when the step runs.
  if (line.words.size() == 2 && number(line.words[1], &id)) {
    *run = onActiveWindow([id](HWND top, std::string* error) {
      if (clickControl(top, id)) return true;
      *error = "no visible control " + std::to_string(id) + " in the active window";
      return false;
    });
    return true;
  }
  // parsePointer's own message would ask only for X Y, so on failure it is replaced by one that
  // names both forms.
  if (parsePointer(line, click, run, why)) return true;
  *why = "click wants a control id or X Y";
  return false;
}

bool parseMove(const ScriptLine& line, Run* run, std::string* why) { return parsePointer(line, mouseMove, run, why); }
bool parseDown(const ScriptLine& line, Run* run, std::string* why) { return parsePointer(line, mouseDown, run, why); }
bool parseUp(const ScriptLine& line, Run* run, std::string* why) { return parsePointer(line, mouseUp, run, why); }

// Works on the body rather than the words, which would lose the spacing: "type", two blanks and
// "a" types a blank and then "a". The text is converted once, while parsing, to the single bytes
// that typeText sends one by one.
bool parseType(const ScriptLine& line, Run* run, std::string* why) {
  const std::size_t at = line.body.find_first_of(" \t");
  if (at == std::string::npos) {
    *why = "type wants a text";
    return false;
  }
  // Everything after the one blank behind the verb is typed, blanks too.
  std::string bytes = cp::fromUtf8(line.body.substr(at + 1), 204);
  *run = onActiveWindow([bytes = std::move(bytes)](HWND top, std::string*) {
    typeText(top, bytes);
    return true;
  });
  return true;
}

bool parseKey(const ScriptLine& line, Run* run, std::string* why) {
  KeySpec key;
  // The key with its modifiers must be one word, so "Ctrl + C" with blanks is refused.
  if (line.words.size() != 2 || !keyName(line.words[1], &key)) {
    *why = "unknown key '" + (line.words.size() > 1 ? line.words[1] : "") + "'";
    return false;
  }
  *run = onActiveWindow([key](HWND top, std::string*) {
    pressKey(top, key);
    return true;
  });
  return true;
}

bool parseResize(const ScriptLine& line, Run* run, std::string* why) {
  int width = 0, height = 0;
  // Zero is a valid size; only negative numbers are refused.
  if (!twoNumbers(line, &width, &height) || width < 0 || height < 0) {
    *why = "resize wants a width and a height";
    return false;
  }
  *run = onActiveWindow([width, height](HWND top, std::string*) {
    resize(top, width, height);
    return true;
  });
  return true;
}

// A verb that takes no words after it.
bool bare(const ScriptLine& line, std::string* why) {
  if (line.words.size() == 1) return true;
  *why = line.verb() + " takes nothing";
  return false;
}

bool parseMinimize(const ScriptLine& line, Run* run, std::string* why) {
  if (!bare(line, why)) return false;
  *run = onActiveWindow([](HWND top, std::string*) {
    minimize(top, true);
    return true;
  });
  return true;
}

bool parseRestore(const ScriptLine& line, Run* run, std::string* why) {
  if (!bare(line, why)) return false;
  *run = onActiveWindow([](HWND top, std::string*) {
    minimize(top, false);
    return true;
  });
  return true;
}

bool parseSnapshot(const ScriptLine& line, Run* run, std::string* why) {
  // Takes the rest of the line, so a file name may contain blanks. A file that cannot be written
  // is an error of the run, not of the parsing.
  std::string file = line.rest();
  if (file.empty()) {
    *why = "snapshot wants a file name";
    return false;
  }
  *run = onActiveWindow([file = std::move(file)](HWND top, std::string* error) {
    std::string reason;
    if (writePng(top, file, true, &reason)) return true;
    *error = "cannot write " + file + ": " + reason;
    return false;
  });
  return true;
}

bool parseClose(const ScriptLine& line, Run* run, std::string* why) {
  if (!bare(line, why)) return false;
  *run = onActiveWindow([](HWND top, std::string*) {
    close(top);
    return true;
  });
  return true;
}

// The step does nothing, but it uses up one idle point, since pumpEvents runs a single action each
// time. It succeeds even when no window is open.
bool parseWait(const ScriptLine& line, Run* run, std::string* why) {
  if (!bare(line, why)) return false;
  *run = [](std::string*) { return true; };  // needs no window
  return true;
}

// The verbs, matched without regard to case.
constexpr struct {
  const char* name;
  VerbParser parse;
} kVerbs[] = {
    {"click", parseClick},       {"move", parseMove},       {"down", parseDown},         {"up", parseUp},
    {"type", parseType},         {"key", parseKey},         {"resize", parseResize},     {"minimize", parseMinimize},
    {"minimise", parseMinimize}, {"restore", parseRestore}, {"snapshot", parseSnapshot}, {"close", parseClose},
    {"wait", parseWait},
};

// The whole verb must match; abbreviations are not accepted, and an unknown verb gives nullptr.
VerbParser parserOf(const std::string& verb) {
  for (const auto& v : kVerbs)
    if (same(verb, v.name)) return v.parse;
  return nullptr;
}

// A message may quote the line: no control bytes reach the terminal, and a
// long run of junk is cut.
std::string printable(const std::string& why) {
  std::string shown;
  // Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable. The limit counts bytes: a
  // message of 130 is shown as its first 120 and three dots.
  for (unsigned char ch : why.substr(0, 120)) shown.push_back(ch < 0x20 || ch == 0x7F ? '?' : static_cast<char>(ch));
  if (why.size() > 120) shown += "...";
  return shown;
}

}  // namespace

// Stops at the first bad line. Steps of the lines before it have by then been appended to *steps,
// so a caller must discard them on false.
bool parseScript(const std::string& text, std::vector<ScriptStep>* steps, std::string* error) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    // Blank lines and comments count too, so the number matches the line in the file.
    ++n;
    // getline leaves the carriage return of a CRLF line end, which would otherwise be typed or
    // become part of a file name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t start = line.find_first_not_of(" \t");
    // A # starts a comment only as the first thing on a line; "type #1" types it.
    if (start == std::string::npos || line[start] == '#') continue;
    const std::string body = line.substr(start);
    const std::vector<std::string> w = words(body);
    if (w.empty()) continue;  // other white space only
    const ScriptLine parsed{body, w};
    ScriptStep step;
    step.line = n;
    step.text = body;
    std::string why;
    const VerbParser parse = parserOf(parsed.verb());
    if (!parse) why = "unknown action '" + parsed.verb() + "'";
    // For an unknown verb the test stops at the null parser, which is not called, and the message
    // set above is kept.
    if (!parse || !parse(parsed, &step.run, &why)) {
      if (error) *error = std::to_string(n) + ": " + printable(why);
      return false;
    }
    steps->push_back(std::move(step));
  }
  return true;
}

int scriptRunErrors() { return runErrors; }
void forgetScriptErrors() { runErrors = 0; }

bool loadScript(const std::string& path, std::string* error) {
  std::string text, why;
  if (!kernel::readRegularFile(path, kScriptLimit, &text, &why)) {
    if (error) *error = "cannot read " + path + ": " + why;
    return false;
  }
  std::vector<ScriptStep> steps;
  if (!parseScript(text, &steps, &why)) {
    // why already begins with the line number, so the result reads PATH:3: message.
    if (error) *error = path + ":" + why;
    return false;
  }
  for (auto& s : steps) {
    // The step and the path are captured by value, because the action runs long after this
    // function and its vector are gone.
    onIdle([s, path]() {
      std::string err;
      // A failed step does not stop the script: the remaining actions stay queued, and
      // scriptRunErrors() tells the caller how many failed.
      if (!s.run(&err)) {
        ++runErrors;
        std::fprintf(stderr, "%s: %s:%d: %s: %s\n", kernel::programInfo().name.c_str(), kernel::shownText(path).c_str(),
                     s.line, kernel::shownText(s.text, 120).c_str(), kernel::shownText(err).c_str());
      }
    });
  }
  return true;
}

}  // namespace win16::headless
