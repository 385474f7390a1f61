/*
 * Gives each printing test a reset layer, a trace capture, a PDF path named after the test and a
 * baseline of live object counts, and clears the print settings when it ends.
 */
#include "support/print_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "commdlg/print_dlg.h"
#include "gdi/surface_dc.h"
#include "host/headless/headless.h"
#include "kernel/counts.h"
#include "support/layer_reset.h"
#include "trace/trace.h"

namespace printtest {

Counts liveCounts() {
  return Counts{win16::gdi::liveObjectCount(), win16::gdi::liveDCCount(), win16::kernel::liveGlobalBlocks()};
}

std::ostream& operator<<(std::ostream& os, const Counts& c) {
  return os << "{gdi " << c.gdiObjects << ", dcs " << c.dcs << ", global " << c.globalBlocks << "}";
}

void PrintTest::SetUp() {
  support::resetLayer();
  win16::headless::installFresh();
  win16::commdlg::setPrintToFile({});
  trace.emplace();
  pdf = tempPath(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".pdf");
  // Removes what an earlier run kept, so that a PDF found later comes from this test.
  std::remove(pdf.c_str());
  // Counted last, so that objects alive after the set-up are already part of the baseline.
  before = liveCounts();
}

void PrintTest::TearDown() {
  trace.reset();
  win16::commdlg::setPrintJobSource({});
  win16::commdlg::setPrintToFile({});
  // ZEPH_KEEP_PDF=1 keeps the printed files for a look.
  if (!std::getenv("ZEPH_KEEP_PDF")) std::remove(pdf.c_str());
}

void PrintTest::printToFile(const std::string& path) { win16::commdlg::setPrintToFile(path); }

}  // namespace printtest
