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
#include "kernel/shown_text.h"
#include "user/input.h"
#include "win16/user.h"

namespace win16::headless {
namespace {

int runErrors = 0;

std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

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

bool keyName(std::string name, KeySpec* k) {
  for (;;) {
    auto plus = name.find('+');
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
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    k->vk = static_cast<UINT>(std::toupper(static_cast<unsigned char>(name[0])));
    return true;
  }
  if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
    int n = 0;
    if (number(name.substr(1), &n) && n >= 1 && n <= 12) {
      k->vk = static_cast<UINT>(VK_F1 + n - 1);
      return true;
    }
  }
  return false;
}

HWND activeOrFail(std::string* error) {
  HWND a = activeWindow();
  if (!a) *error = "no window to act on";
  return a;
}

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

}  // namespace

bool parseScript(const std::string& text, std::vector<ScriptStep>* steps, std::string* error) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  auto fail = [&](const std::string& why) {
    // The message may quote the line: no control bytes reach the terminal,
    // and a long run of junk is cut.
    std::string shown;
    for (unsigned char ch : why.substr(0, 120)) shown.push_back(ch < 0x20 || ch == 0x7F ? '?' : static_cast<char>(ch));
    if (why.size() > 120) shown += "...";
    if (error) *error = std::to_string(n) + ": " + shown;
    return false;
  };
  while (std::getline(in, line)) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    std::string body = line.substr(start);
    auto w = words(body);
    if (w.empty()) continue;  // other white space only
    const std::string& verb = w[0];
    ScriptStep step;
    step.line = n;
    step.text = body;
    int a = 0, b = 0;
    if (same(verb, "click") || same(verb, "move") || same(verb, "down") || same(verb, "up")) {
      const bool isClick = same(verb, "click");
      if (isClick && w.size() == 2 && number(w[1], &a)) {
        step.run = [a](std::string* err) {
          HWND t = activeOrFail(err);
          if (!t) return false;
          if (!clickControl(t, a)) {
            *err = "no visible control " + std::to_string(a) + " in the active window";
            return false;
          }
          return true;
        };
      } else if (w.size() == 3 && number(w[1], &a) && number(w[2], &b)) {
        char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(verb[0])));
        if (isClick) kind = 'c';
        step.run = [kind, a, b](std::string* err) {
          HWND t = activeOrFail(err);
          if (!t) return false;
          if (kind == 'c')
            click(t, a, b);
          else if (kind == 'm')
            mouseMove(t, a, b);
          else if (kind == 'd')
            mouseDown(t, a, b);
          else
            mouseUp(t, a, b);
          return true;
        };
      } else {
        return fail(isClick ? "click wants a control id or X Y" : verb + " wants X Y");
      }
    } else if (same(verb, "type")) {
      std::size_t at = body.find_first_of(" \t");
      if (at == std::string::npos) return fail("type wants a text");
      std::string t = body.substr(at + 1);
      std::string bytes = cp::fromUtf8(t, 204);
      step.run = [bytes](std::string* err) {
        HWND top = activeOrFail(err);
        if (!top) return false;
        typeText(top, bytes);
        return true;
      };
    } else if (same(verb, "key")) {
      KeySpec k;
      if (w.size() != 2 || !keyName(w[1], &k)) return fail("unknown key '" + (w.size() > 1 ? w[1] : "") + "'");
      step.run = [k](std::string* err) {
        HWND top = activeOrFail(err);
        if (!top) return false;
        pressKey(top, k);
        return true;
      };
    } else if (same(verb, "resize")) {
      if (w.size() != 3 || !number(w[1], &a) || !number(w[2], &b) || a < 0 || b < 0)
        return fail("resize wants a width and a height");
      step.run = [a, b](std::string* err) {
        HWND top = activeOrFail(err);
        if (!top) return false;
        resize(top, a, b);
        return true;
      };
    } else if (same(verb, "minimize") || same(verb, "minimise") || same(verb, "restore")) {
      if (w.size() != 1) return fail(verb + " takes nothing");
      const bool m = !same(verb, "restore");
      step.run = [m](std::string* err) {
        HWND top = activeOrFail(err);
        if (!top) return false;
        minimize(top, m);
        return true;
      };
    } else if (same(verb, "snapshot")) {
      std::size_t at = body.find_first_of(" \t");
      if (at == std::string::npos || body.find_first_not_of(" \t", at) == std::string::npos)
        return fail("snapshot wants a file name");
      std::string file = body.substr(body.find_first_not_of(" \t", at));
      step.run = [file](std::string* err) {
        HWND top = activeOrFail(err);
        if (!top) return false;
        std::string why;
        if (!writePng(top, file, true, &why)) {
          *err = "cannot write " + file + ": " + why;
          return false;
        }
        return true;
      };
    } else if (same(verb, "close")) {
      if (w.size() != 1) return fail("close takes nothing");
      step.run = [](std::string* err) {
        HWND top = activeOrFail(err);
        if (!top) return false;
        close(top);
        return true;
      };
    } else if (same(verb, "wait")) {
      if (w.size() != 1) return fail("wait takes nothing");
      step.run = [](std::string*) { return true; };
    } else {
      return fail("unknown action '" + verb + "'");
    }
    steps->push_back(std::move(step));
  }
  return true;
}

int scriptRunErrors() { return runErrors; }

bool loadScript(const std::string& path, std::string* error) {
  std::string text, why;
  if (!kernel::readRegularFile(path, kScriptLimit, &text, &why)) {
    if (error) *error = "cannot read " + path + ": " + why;
    return false;
  }
  std::vector<ScriptStep> steps;
  if (!parseScript(text, &steps, &why)) {
    if (error) *error = path + ":" + why;
    return false;
  }
  for (auto& s : steps) {
    onIdle([s, path]() {
      std::string err;
      if (!s.run(&err)) {
        ++runErrors;
        std::fprintf(stderr, "zeph: %s:%d: %s: %s\n", kernel::shownText(path).c_str(), s.line,
                     kernel::shownText(s.text, 120).c_str(), kernel::shownText(err).c_str());
      }
    });
  }
  return true;
}

}  // namespace win16::headless
