// A headless layer for printing tests: a fresh host, the trace caught
// record by record, and the counts of live objects taken at the start.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/pdf_tools.h"
#include "support/trace_capture.h"

namespace printtest {

struct Counts {
  int gdiObjects;
  int dcs;
  int globalBlocks;
  bool operator==(const Counts&) const = default;
};
Counts liveCounts();
std::ostream& operator<<(std::ostream& os, const Counts& c);

class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Prints to `path` through the runtime's --print-to option.
  static void printToFile(const std::string& path);

  std::optional<support::TraceCapture> trace;
  std::string pdf;
  Counts before{};
};

}  // namespace printtest
