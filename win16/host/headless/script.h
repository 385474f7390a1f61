// Input scripts for the headless host: one action a line, each run at the
// next idle point of a message loop.
//
//   click ID         the centre of the control with this id in the active window
//   click X Y        a client point of the active window (also: move, down, up)
//   type TEXT        the rest of the line, UTF-8, typed as characters
//   key NAME         Enter, Escape, Tab, Space, Backspace, Delete, Insert,
//                    Left, Right, Up, Down, Home, End, PageUp, PageDown,
//                    F1..F12, a letter or a digit; with Shift+, Ctrl+ and
//                    Alt+ in front (Shift+Tab, Ctrl+C, Ctrl+Shift+Left)
//   resize W H       the active window's client size, as a user drags it
//   minimize, restore
//   snapshot FILE    a PNG of the active window with its frame
//   close            the system menu's Close on the active window
//   wait             let one idle point pass
//   # comment, blank lines
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace win16::headless {

struct ScriptStep {
  int line = 0;
  std::string text;                             // the line as written, for messages
  std::function<bool(std::string* error)> run;  // false with a message when the step could not be done
};

// The largest script that is read (a larger file is refused).
inline constexpr std::size_t kScriptLimit = std::size_t{16} * 1024 * 1024;

// Reads a whole script; false with "LINE: message" for the first bad line.
bool parseScript(const std::string& text, std::vector<ScriptStep>* steps, std::string* error);
// Steps that could not be done while the script ran (each also said on stderr).
int scriptRunErrors();
void forgetScriptErrors();  // none again (resetState)

}  // namespace win16::headless
