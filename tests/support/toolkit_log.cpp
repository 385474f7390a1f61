/*
 * Picks out the lines of a captured stderr text that match one pattern and joins such lines, each
 * ended by a newline, for a test's message; empty input gives an empty result.
 */
#include "support/toolkit_log.h"

#include <regex>
#include <sstream>

namespace support {

std::vector<std::string> toolkitComplaints(const std::string& stderrText) {
  // "(zeph:12): Gtk-CRITICAL **: ...", "** (zeph:12): WARNING **: ..." (no
  // domain), and an assertion's "ERROR:file:line:function: ..." or
  // "Domain:ERROR:...".
  static const std::regex complaint(R"([ -](CRITICAL|WARNING) \*\*:|(^|:)ERROR:)");
  std::vector<std::string> out;
  std::istringstream in(stderrText);
  // A last line without a newline is still tested.
  for (std::string line; std::getline(in, line);)
    if (std::regex_search(line, complaint)) out.push_back(line);
  return out;
}

std::string complaintsText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

}  // namespace support
