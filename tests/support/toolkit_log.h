// What GLib and the toolkit (GTK, GDK, ATK and its bus bridge) complain of on
// a program's stderr: the lines of their CRITICAL and WARNING messages and of
// their failed assertions. A windowed run that leaves one has a fault to mend.
#pragma once

#include <string>
#include <vector>

namespace support {

// The complaining lines of `stderrText`, in order.
std::vector<std::string> toolkitComplaints(const std::string& stderrText);

// The same lines, one a line, for a test's message.
std::string complaintsText(const std::vector<std::string>& lines);

}  // namespace support
