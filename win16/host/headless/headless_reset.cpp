// The headless host's recorded state forgotten between tests (headless.h).
#include "host/headless/headless_state.h"
#include "host/headless/script.h"

namespace win16::headless {

void resetState() {
  state() = State{};
  forgetAccessibleDump();
  forgetScriptErrors();
}

}  // namespace win16::headless
