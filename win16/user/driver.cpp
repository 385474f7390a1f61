// The driver in use: installed by the runtime start-up (or a test), else
// the registered default on first use.
#include "user/driver.h"

namespace win16::user {
namespace {

// Where nothing above USER registered a default: no desktop. Windows live
// on their surfaces unseen, no event ever comes, nothing is kept.
class NoDriver final : public Driver {
 public:
  const char* name() const override { return "none"; }
  void windowCreated(HWND, const std::string&, int, int, int, int, bool) override {}
  void windowDestroyed(HWND) override {}
  void windowTitle(HWND, const std::string&) override {}
  void windowShown(HWND, bool) override {}
  void windowMoved(HWND, int, int) override {}
  void windowResized(HWND, int, int) override {}
  void windowMinimized(HWND, bool) override {}
  void windowMinSize(HWND, int, int) override {}
  void windowIcon(HWND, cairo_surface_t*) override {}
  void windowEnabled(HWND, bool) override {}
  void windowModalFor(HWND, HWND) override {}
  void windowDamaged(HWND, int, int, int, int) override {}
  bool pumpEvents(bool) override { return false; }
  void setCursor(const CursorImage&) override {}
  POINT cursorPos() override { return POINT{0, 0}; }
  void captureMouse(HWND, bool) override {}
  void beep(UINT) override {}
  std::string clipboardText() override { return ""; }
  void setClipboardText(const std::string&) override {}
  int shellOpen(const std::string&) override { return 31; }  // ShellExecute's SE_ERR_NOASSOC: no handler
  std::unique_ptr<gdi::PrintJob> printDialog(HWND) override { return nullptr; }
};

std::unique_ptr<Driver>& slot() {
  static std::unique_ptr<Driver> d;
  return d;
}

// A plain pointer, set before main by a static initialiser of the layer
// above: constant-initialised, so no order of initialisation can lose it.
constinit DriverMaker defaultMaker = nullptr;

}  // namespace

Driver* installedDriver() { return slot().get(); }

void installDriver(std::unique_ptr<Driver> driver) {
  slot() = std::move(driver);
  gdi::setScreen(slot().get());
}

Driver& driver() {
  if (!slot()) installDriver(defaultMaker ? defaultMaker() : std::make_unique<NoDriver>());
  return *slot();
}

void setDefaultDriver(DriverMaker make) { defaultMaker = make; }

}  // namespace win16::user
