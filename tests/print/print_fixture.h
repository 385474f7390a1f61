// A headless layer for printing tests: a fresh host, a trace sink that
// keeps every line, and the counts of live objects taken at the start.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf_tools.h"

namespace printtest {

struct Counts {
  int gdiObjects;
  int dcs;
  int globalBlocks;
  bool operator==(const Counts&) const = default;
};
Counts liveCounts();
std::ostream& operator<<(std::ostream& os, const Counts& c);

// Lines of the trace whose "call" is `call`.
std::vector<std::string> callsOf(const std::vector<std::string>& trace, const std::string& call);
// The integer value of `key` in one trace line; `fallback` when it has none.
long numberIn(const std::string& line, const std::string& key, long fallback = -99999);
std::string stringIn(const std::string& line, const std::string& key);

class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Prints to `pdf` through the runtime's --print-to option.
  void printToFile(const std::string& pdf);

  std::vector<std::string> trace;
  std::string pdf;
  Counts before{};
};

}  // namespace printtest
