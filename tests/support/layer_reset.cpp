#include "support/layer_reset.h"

#include <gtest/gtest.h>

#include "commdlg/print_dlg.h"
#include "gdi/state_reset.h"
#include "host/headless/headless.h"
#include "kernel/state_reset.h"
#include "user/state_reset.h"

namespace support {

// The trace's sink stays: it belongs to a TraceCapture, which takes it
// away as it ends, and a fixture's capture may already be listening.
void resetLayer() {
  win16::user::resetState();
  win16::commdlg::resetState();
  win16::headless::resetState();
  win16::gdi::resetState();
  win16::kernel::resetState();
  win16::headless::installFresh();
}

namespace {

class ResetBeforeTheTests : public ::testing::Environment {
 public:
  void SetUp() override { resetLayer(); }
};

// gtest owns the environment from here on.
[[maybe_unused]] ::testing::Environment* const kResetBeforeTheTests =
    ::testing::AddGlobalTestEnvironment(new ResetBeforeTheTests);

}  // namespace

}  // namespace support
