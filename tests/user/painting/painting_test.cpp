// Update regions and WM_PAINT, erasing with the class brush on the real
// surface, repainting after a size change, and DCs that all come back.
#include "gdi/surface_dc.h"
#include "support/user_fixture.h"

using namespace usertest;

namespace {

class Painting : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    loggingClass("Face", 0, HBRUSH(COLOR_BTNFACE + 1));  // a class brush of a system colour + 1
  }
  static HWND top(const char* cls = "Log") {
    return CreateWindow(loggingClass(cls), "", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, HWND(), HMENU(), testInstance(),
                        nullptr);
  }
  static HWND child(HWND parent, int x, int y, int w, int h, const char* cls = "Log", int id = 1) {
    return CreateWindow(loggingClass(cls), "", WS_CHILD | WS_VISIBLE, x, y, w, h, parent, HMENU(id), testInstance(),
                        nullptr);
  }
};

TEST_F(Painting, PaintComesWhenTheQueueIsEmptyParentsFirst) {
  HWND p = top();
  HWND c = child(p, 10, 10, 20, 20);
  win16::headless::pumpUntilIdle();
  log().clear();
  InvalidateRect(c, nullptr, TRUE);
  InvalidateRect(p, nullptr, TRUE);  // reaches the child too
  PostMessage(p, WM_USER, 0, 0);
  win16::headless::pumpUntilIdle();
  std::vector<std::pair<HWND, UINT>> got;
  for (auto& m : log())
    if (m.message == WM_USER || m.message == WM_PAINT) got.emplace_back(m.hwnd, m.message);
  EXPECT_EQ(got, (std::vector<std::pair<HWND, UINT>>{{p, WM_USER}, {p, WM_PAINT}, {c, WM_PAINT}}));
  EXPECT_EQ(count(p, WM_ERASEBKGND), 1);
  EXPECT_EQ(count(c, WM_ERASEBKGND), 1);
  RECT r;
  EXPECT_FALSE(GetUpdateRect(p, &r, FALSE));
  EXPECT_FALSE(GetUpdateRect(c, &r, FALSE));
}

// The parent's paint DC clips to the box around its update region, so a
// child that lies inside the box, though outside every invalid piece, is
// erased with the parent and must paint again (a resize that uncovers two
// strips of a dialog must not wipe its buttons).
TEST_F(Painting, ChildrenUnderTheWholePaintBoxPaintAgain) {
  HWND p = top();
  HWND c = child(p, 50, 30, 20, 20);
  win16::headless::pumpUntilIdle();
  log().clear();
  RECT left{0, 0, 10, 80}, right{110, 0, 120, 80};
  InvalidateRect(p, &left, TRUE);
  InvalidateRect(p, &right, TRUE);
  win16::headless::pumpUntilIdle();
  EXPECT_EQ(count(p, WM_PAINT), 1);
  EXPECT_EQ(count(c, WM_PAINT), 1);
  RECT r;
  EXPECT_FALSE(GetUpdateRect(c, &r, FALSE));
}

TEST_F(Painting, UpdateRegionCollectsAndBeginPaintTakesIt) {
  HWND p = top();
  win16::headless::pumpUntilIdle();
  RECT a{10, 10, 20, 20}, b{30, 5, 40, 15}, r;
  InvalidateRect(p, &a, FALSE);
  InvalidateRect(p, &b, FALSE);
  ASSERT_TRUE(GetUpdateRect(p, &r, FALSE));
  EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), (std::vector<int>{10, 5, 40, 20}));
  RECT outside{500, 500, 600, 600};
  InvalidateRect(p, &outside, FALSE);  // clipped to the client area: nothing
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(p, &ps);
  EXPECT_TRUE(hdc);
  EXPECT_EQ((std::vector<int>{ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom}),
            (std::vector<int>{10, 5, 40, 20}));
  EXPECT_FALSE(ps.fErase);
  EXPECT_FALSE(GetUpdateRect(p, &r, FALSE));
  EndPaint(p, &ps);
  // A hidden window collects nothing.
  ShowWindow(p, SW_HIDE);
  InvalidateRect(p, nullptr, TRUE);
  EXPECT_FALSE(GetUpdateRect(p, &r, FALSE));
}

TEST_F(Painting, EraseFillsWithTheClassBrushOnTheSurface) {
  HBRUSH own = CreateSolidBrush(RGB(10, 20, 30));
  HWND p = top("Face");
  child(p, 40, 30, 20, 10, "White");
  win16::headless::pumpUntilIdle();
  EXPECT_EQ(pixel(p, 5, 5), RGB(192, 192, 192));
  EXPECT_EQ(pixel(p, 39, 35), RGB(192, 192, 192));
  EXPECT_EQ(pixel(p, 45, 35), RGB(255, 255, 255));  // COLOR_WINDOW + 1

  WNDCLASS wc{};
  wc.lpfnWndProc = CALLBACK_LoggingProc;
  wc.hInstance = testInstance();
  wc.hbrBackground = own;
  wc.lpszClassName = "OwnBrush";
  ASSERT_TRUE(RegisterClass(&wc));
  HWND c2 = CreateWindow("OwnBrush", "", WS_CHILD | WS_VISIBLE, 60, 10, 30, 30, p, HMENU(2), testInstance(), nullptr);
  ASSERT_TRUE(c2);
  win16::headless::pumpUntilIdle();
  EXPECT_EQ(pixel(p, 61, 11), RGB(10, 20, 30));
  EXPECT_EQ(pixel(p, 89, 39), RGB(10, 20, 30));
  EXPECT_EQ(pixel(p, 90, 39), RGB(192, 192, 192));  // the child's own area only
  EXPECT_EQ(pixel(p, 59, 11), RGB(192, 192, 192));
  DestroyWindow(c2);
  win16::headless::pumpUntilIdle();
  EXPECT_EQ(pixel(p, 61, 11), RGB(192, 192, 192));  // the parent repaints where it was
  DeleteObject(own);
}

TEST_F(Painting, AHandlerThatIgnoresPaintIsNotAskedForever) {
  HWND p = top();
  hook() = [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_PAINT) return false;
    *r = 0;
    return true;
  };
  InvalidateRect(p, nullptr, TRUE);
  win16::headless::pumpUntilIdle();
  EXPECT_EQ(count(p, WM_PAINT), 1);
  RECT r;
  EXPECT_FALSE(GetUpdateRect(p, &r, FALSE));
}

TEST_F(Painting, SizeChangesRepaintWholeOnlyWithRedrawStyles) {
  HWND plain = top();
  HWND redraw = CreateWindow(loggingClass("Redraw", CS_HREDRAW | CS_VREDRAW), "", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80,
                             HWND(), HMENU(), testInstance(), nullptr);
  win16::headless::pumpUntilIdle();
  RECT r;
  SetWindowPos(plain, HWND(), 0, 0, 150, 80, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_TRUE(GetUpdateRect(plain, &r, FALSE));
  EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), (std::vector<int>{120, 0, 150, 80}));
  SetWindowPos(redraw, HWND(), 0, 0, 150, 80, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_TRUE(GetUpdateRect(redraw, &r, FALSE));
  EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), (std::vector<int>{0, 0, 150, 80}));
  win16::headless::pumpUntilIdle();
  // The surface follows the new size.
  cairo_surface_t* s = win16::input::surfaceOf(redraw);
  ASSERT_TRUE(s);
  EXPECT_EQ(cairo_image_surface_get_width(s), 150);
  // A shrink uncovers nothing.
  SetWindowPos(plain, HWND(), 0, 0, 100, 60, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_FALSE(GetUpdateRect(plain, &r, FALSE));
}

TEST_F(Painting, DrawingStaysInsideTheWindowAndEveryDCComesBack) {
  HWND p = top("Face");
  HWND c = child(p, 10, 10, 20, 20);
  win16::headless::pumpUntilIdle();
  const int dcs = win16::gdi::liveDCCount();
  HDC hdc = GetDC(c);
  ASSERT_TRUE(hdc);
  RECT big{-50, -50, 500, 500};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(hdc, &big, red);
  EXPECT_EQ(ReleaseDC(c, hdc), 1);
  EXPECT_EQ(ReleaseDC(c, hdc), 0);  // once only
  DeleteObject(red);
  EXPECT_EQ(pixel(p, 10, 10), RGB(255, 0, 0));
  EXPECT_EQ(pixel(p, 29, 29), RGB(255, 0, 0));
  EXPECT_EQ(pixel(p, 30, 30), RGB(192, 192, 192));
  EXPECT_EQ(pixel(p, 9, 9), RGB(192, 192, 192));

  HDC screen = GetDC(HWND());
  EXPECT_TRUE(screen);
  EXPECT_EQ(ReleaseDC(HWND(), screen), 1);
  HDC leftBehind = GetDC(c);  // a DC the program never gave back goes with its window
  EXPECT_TRUE(leftBehind);
  DestroyWindow(p);
  EXPECT_EQ(win16::gdi::liveDCCount(), dcs);
}

}  // namespace
