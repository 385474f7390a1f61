/*
 * Gives printing tests their fixture and the helpers that read its trace. SetUp installs a fresh
 * headless host, sends each trace line into the fixture's vector and takes the object counts last,
 * so a test can compare liveCounts() with `before` to see what printing left alive. callsOf picks
 * the lines of one call; numberIn and stringIn then pull single values out of a line. TearDown
 * must clear the sink, because its lambda holds a pointer to the fixture.
 */
#include "print_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "commdlg/print_dlg.h"
#include "gdi/surface_dc.h"
#include "host/headless/headless.h"
#include "host/host.h"
#include "kernel/counts.h"
#include "trace/trace.h"

namespace printtest {

Counts liveCounts() {
  return Counts{win16::gdi::liveObjectCount(), win16::gdi::liveDCCount(), win16::kernel::liveGlobalBlocks()};
}

std::ostream& operator<<(std::ostream& os, const Counts& c) {
  return os << "{gdi " << c.gdiObjects << ", dcs " << c.dcs << ", global " << c.globalBlocks << "}";
}

std::vector<std::string> callsOf(const std::vector<std::string>& trace, const std::string& call) {
  const std::string tag = "{\"call\":\"" + call + "\"";
  std::vector<std::string> out;
  for (const auto& line : trace)
    if (line.rfind(tag, 0) == 0) out.push_back(line);
  return out;
}

long numberIn(const std::string& line, const std::string& key, long fallback) {
  const std::string tag = "\"" + key + "\":";
  const auto at = line.find(tag);
  if (at == std::string::npos) return fallback;
  char* end = nullptr;
  const char* start = line.c_str() + at + tag.size();
  const long v = std::strtol(start, &end, 10);
  // When strtol read no digits, the value was not a number: "x":5 gives 5, but "x":"5" gives the
  // fallback.
  return end == start ? fallback : v;
}

std::string stringIn(const std::string& line, const std::string& key) {
  const std::string tag = "\"" + key + "\":\"";
  const auto at = line.find(tag);
  if (at == std::string::npos) return {};
  std::string out;
  for (auto i = at + tag.size(); i < line.size() && line[i] != '"'; ++i) {
    // The backslash is dropped and the next character kept as it stands, so \" does not end the
    // string, and \n gives the letter n.
    if (line[i] == '\\' && i + 1 < line.size()) ++i;
    out.push_back(line[i]);
  }
  return out;
}

void PrintTest::SetUp() {
  win16::headless::installFresh();
  win16::host::setPrintToFile({});
  win16::trace::setSink([this](const std::string& line) { trace.push_back(line); });
  pdf = tempPath(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".pdf");
  std::remove(pdf.c_str());
  before = liveCounts();
}

void PrintTest::TearDown() {
  win16::trace::setSink({});
  win16::commdlg::setPrintJobSource({});
  win16::host::setPrintToFile({});
  // ZEPH_KEEP_PDF=1 keeps the printed files for a look.
  if (!std::getenv("ZEPH_KEEP_PDF")) std::remove(pdf.c_str());
}

void PrintTest::printToFile(const std::string& path) { win16::host::setPrintToFile(path); }

}  // namespace printtest
