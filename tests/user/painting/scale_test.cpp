// On a screen with two device pixels per layer pixel the surface doubles
// while the program's coordinates stay as they were.
#include <cairo.h>

#include <cstddef>

#include "support/user_fixture.h"

using namespace usertest;

namespace {

// The headless host with a device scale of its own.
class ScaledHost : public win16::user::Driver {
 public:
  // Wraps a real headless host and hands calls on to it. Three are answered here instead: the
  // name, the device scale and the notice of a changed surface.
  explicit ScaledHost(double scale) : scale_(scale), inner_(win16::headless::makeHost()) {}
  const char* name() const override { return "scaled"; }
  void windowCreated(HWND t, const std::string& s, int x, int y, int w, int h, bool r) override {
    inner_->windowCreated(t, s, x, y, w, h, r);
  }
  void windowDestroyed(HWND t) override { inner_->windowDestroyed(t); }
  void windowTitle(HWND t, const std::string& s) override { inner_->windowTitle(t, s); }
  void windowShown(HWND t, bool v) override { inner_->windowShown(t, v); }
  void windowMoved(HWND t, int x, int y) override { inner_->windowMoved(t, x, y); }
  void windowResized(HWND t, int w, int h) override { inner_->windowResized(t, w, h); }
  void windowMinimized(HWND t, bool m) override { inner_->windowMinimized(t, m); }
  void windowMinSize(HWND t, int w, int h) override { inner_->windowMinSize(t, w, h); }
  void windowIcon(HWND t, cairo_surface_t* i) override { inner_->windowIcon(t, i); }
  void windowEnabled(HWND t, bool e) override { inner_->windowEnabled(t, e); }
  void windowModalFor(HWND t, HWND o) override { inner_->windowModalFor(t, o); }
  void windowDamaged(HWND t, int x, int y, int w, int h) override { inner_->windowDamaged(t, x, y, w, h); }
  // Counted and not passed on, so a test can tell how often the surface was replaced.
  void surfaceChanged(HWND) override { ++surfaceChanges; }
  // Reads the field at each call, so a new value counts from the next question on. Surfaces
  // already made keep their size until scaleChanged is called.
  double deviceScale(HWND) override { return scale_; }
  bool pumpEvents(bool b) override { return inner_->pumpEvents(b); }
  void setCursor(const win16::user::CursorImage& c) override { inner_->setCursor(c); }
  POINT cursorPos() override { return inner_->cursorPos(); }
  void captureMouse(HWND t, bool on) override { inner_->captureMouse(t, on); }
  void beep(UINT t) override { inner_->beep(t); }
  std::string clipboardText() override { return inner_->clipboardText(); }
  void setClipboardText(const std::string& s) override { inner_->setClipboardText(s); }
  int shellOpen(const std::string& s) override { return inner_->shellOpen(s); }
  std::unique_ptr<win16::gdi::PrintJob> printDialog(HWND o) override { return inner_->printDialog(o); }

  int surfaceChanges = 0;
  // Public so that a test can move the window to "another screen" after the host is installed.
  double scale_;

 private:
  std::unique_ptr<win16::user::Driver> inner_;
};

class Scale : public UserTest {};

TEST_F(Scale, SurfacesFollowTheDeviceScaleCoordinatesDoNot) {
  auto owned = std::make_unique<ScaledHost>(2.0);
  // installDriver takes the ownership, so this plain pointer is kept to reach the host; it must
  // not be used once another driver is installed.
  ScaledHost* host = owned.get();
  // Comes before the window is made, so that its first surface already has the scale of 2.
  win16::user::installDriver(std::move(owned));
  HWND top = CreateWindow(loggingClass("Log"), "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 50, HWND(), HMENU(),
                          testInstance(), nullptr);
  win16::headless::pumpUntilIdle();
  cairo_surface_t* s = win16::input::surfaceOf(top);
  ASSERT_TRUE(s);
  // 100 by 50 layer pixels at scale 2 make 200 by 100 device pixels.
  EXPECT_EQ(cairo_image_surface_get_width(s), 200);
  EXPECT_EQ(cairo_image_surface_get_height(s), 100);
  RECT rc;
  GetClientRect(top, &rc);
  EXPECT_EQ(rc.right, 100);

  HDC hdc = GetDC(top);
  RECT box{10, 10, 20, 20};
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  FillRect(hdc, &box, blue);
  ReleaseDC(top, hdc);
  DeleteObject(blue);
  // Cairo requires a flush before the pixels are read directly; drawing still pending could be
  // missed otherwise.
  cairo_surface_flush(s);
  auto device = [&](int x, int y) {
    // The stride is in bytes, so the row is found on the byte pointer first and then read as
    // 32-bit pixels.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(s) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s));
    // Drops the top byte, which is not part of the colour.
    return row[x] & 0xFFFFFF;
  };
  // The box from 10 to 20 covers device pixels 20 to 39. These two are its corners, and the next
  // two lie one pixel outside it.
  EXPECT_EQ(device(20, 20), 0x0000FFu);  // layer (10, 10)
  EXPECT_EQ(device(39, 39), 0x0000FFu);  // layer (19.5, 19.5)
  EXPECT_EQ(device(40, 40), 0xFFFFFFu);
  EXPECT_EQ(device(19, 19), 0xFFFFFFu);

  // Another screen: the surface is made again and repainted.
  host->scale_ = 1.0;
  win16::input::scaleChanged(top);
  // Fetched anew, since the surface held so far was replaced and its pointer must not be used
  // again.
  s = win16::input::surfaceOf(top);
  EXPECT_EQ(cairo_image_surface_get_width(s), 100);
  EXPECT_EQ(host->surfaceChanges, 1);
  RECT upd;
  // The new surface starts without the old drawing, so the window's whole width is due for
  // painting.
  EXPECT_TRUE(GetUpdateRect(top, &upd, FALSE));
  EXPECT_EQ(upd.right, 100);
  // The window goes while its own host is still installed; then a fresh headless host takes over,
  // so later tests do not run on this one.
  DestroyWindow(top);
  win16::headless::installFresh();
}

}  // namespace
