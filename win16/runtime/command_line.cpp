/*
 * Splits the arguments into the runtime's own options and the words left for the program, and
 * builds the help text. One pass from left to right sets flags and file names in the result and
 * collects the other words, which are joined at the end. The first bad option stops the pass with
 * error set and programLine still empty, so a caller has to look at error before the rest. Nothing
 * is printed here and no file is touched.
 */
#include "runtime/command_line.h"

#include "kernel/program_info.h"

namespace win16::runtime {

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine c;
  std::vector<std::string> rest;
  // Goes false at the first "--", which is dropped. Later words, even a second "--", belong to the
  // program.
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (options && a == "--") {
      options = false;
      continue;
    }
    // The two short options; any other word that starts with one dash is the
    // program's ("-5 3 1973" is a birth date).
    if (options && a == "-h") {
      c.help = true;
      continue;
    }
    if (options && a == "-V") {
      c.version = true;
      continue;
    }
    // Options may also follow program words: "16 --headless 3" still sets headless and leaves "16
    // 3".
    if (!options || a.size() < 2 || a.compare(0, 2, "--") != 0) {
      rest.push_back(a);
      continue;
    }
    std::string name = a, value;
    bool inlineValue = false;
    // Splits at the first '=', so "--input=a=b" gives the name "--input" and the value "a=b".
    if (auto eq = a.find('='); eq != std::string::npos) {
      name = a.substr(0, eq);
      value = a.substr(eq + 1);
      inlineValue = true;
    }
    // Gets the file name from the text after '=' or from the next argument. On failure it sets
    // error and returns false, and the caller must then return at once.
    auto takeValue = [&](std::string* into) {
      if (!inlineValue) {
        if (i + 1 >= args.size()) {
          c.error = name + " wants a file name";
          return false;
        }
        // "--snapshot --input x" is a forgotten file name, not a file called "--input".
        if (args[i + 1].rfind("--", 0) == 0) {
          c.error = name + " wants a file name";
          return false;
        }
        // Moves the loop's own index, so the file name is not parsed again as a word.
        value = args[++i];
      }
      // An empty name is refused, as in "--snapshot=", because an empty string in Options means
      // that the option was not given.
      if (value.empty()) {
        c.error = name + " wants a file name";
        return false;
      }
      *into = value;
      return true;
    };
    // A flag given a value, such as "--help=x", fails this test and ends as an unknown option.
    if (name == "--help" && !inlineValue) {
      c.help = true;
    } else if (name == "--version" && !inlineValue) {
      c.version = true;
    } else if (name == "--headless" && !inlineValue) {
      c.options.headless = true;
    } else if (name == "--snapshot") {
      if (!takeValue(&c.options.snapshot)) return c;
      c.options.headless = true;
    } else if (name == "--input") {
      if (!takeValue(&c.options.inputScript)) return c;
      c.options.headless = true;
    } else if (name == "--dump-accessible") {
      if (!takeValue(&c.options.dumpAccessible)) return c;
      c.options.headless = true;
    } else if (name == "--print-to") {
      // Unlike the three options above, this one leaves headless alone, so a print run can still
      // open a display.
      if (!takeValue(&c.options.printTo)) return c;
    } else {
      c.error = "unknown option " + a;
      return c;
    }
  }
  // Words "16", "3", "1973" become "16 3 1973"; the borders between arguments are lost.
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (i) c.programLine += ' ';
    c.programLine += rest[i];
  }
  return c;
}

// The manual page and doc folder come from programInfo(), not from `program`, so setProgramInfo
// must run first.
std::string usage(const std::string& program, const std::string& profileFile, const std::string& snapshotFile) {
  return "Usage: " + program +
         " [OPTIONS] [--] [BIRTHDATE]\n"
         "\n"
         "Shows the biorhythm chart of a birth date.\n"
         "\n"
         "BIRTHDATE is DDMMYYYY (16031973) or \"D M YYYY\" (16 3 1973). Without a\n"
         "complete date the program reads section [BirthDate], keys Day, Month\n"
         "and Year, of the profile file " +
         profileFile +
         " in $WIN16_WINDIR (by default\n"
         "$XDG_CONFIG_HOME, or ~/.config); without that, 16 March 1973.\n"
         "\n"
         "Options:\n"
         "  --headless         never open a display; without --snapshot, --input or\n"
         "                     --dump-accessible, write the dialog as it first appears\n"
         "                     to " +
         snapshotFile +
         "\n"
         "  --snapshot FILE    (headless) write the first window, with its frame, to\n"
         "                     the PNG FILE when it is first idle, then close it\n"
         "  --input FILE       (headless) run the input script FILE, one action a\n"
         "                     line (see the manual page); a bad script exits with code 2\n"
         "  --print-to FILE    printing writes the page to the PDF FILE, no dialog\n"
         "  --dump-accessible FILE\n"
         "                     (headless) write what a screen reader is told, the\n"
         "                     accessible tree, to FILE whenever it changed\n"
         "  -h, --help         show this text\n"
         "  -V, --version      show the version and the licence\n"
         "  --                 end of the options\n"
         "\n"
         "With DISPLAY or WAYLAND_DISPLAY set the program opens that display, and\n"
         "fails if it cannot (unless --headless); with neither set it needs one of\n"
         "--headless, --snapshot, --input, --dump-accessible or --print-to.\n"
         "WIN16_TRACE=FILE writes one JSON line per drawing call, window, message\n"
         "box, beep and shell open to FILE.\n"
         "\n"
         "Exit code: 0; 2 for a bad option or input script; 1 when a file could\n"
         "not be written or no display could be opened; 3 when the\n"
         "connection to the display was lost while the program ran.\n"
         "\n"
         "More in the manual page (man " +
         kernel::programInfo().name + ") and in /usr/share/doc/" + kernel::programInfo().name + "/.\n";
}

}  // namespace win16::runtime
