// The screen GDI measures: the host in use tells it.
#include "gdi/device.h"

namespace win16::gdi {
namespace {

Screen* shown = nullptr;

}  // namespace

void setScreen(Screen* screen) { shown = screen; }

Screen& screen() {
  static Screen plain;
  return shown ? *shown : plain;
}

}  // namespace win16::gdi
