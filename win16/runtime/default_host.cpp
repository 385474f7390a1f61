// Where no host is chosen, the layer runs headless: before main, this makes
// the headless host USER's default driver, which USER installs on first use
// when nobody installed another (the start-up does, for a display; a test
// may, for a host of its own). USER itself knows no host: every executable
// that links the layer (the program, its tests, benchmarks and fuzz
// targets) carries this one object (win16/CMakeLists.txt).
#include "host/headless/headless.h"
#include "user/driver.h"

namespace {

[[maybe_unused]] const bool kHeadlessByDefault = (win16::user::setDefaultDriver(&win16::headless::makeHost), true);

}  // namespace
