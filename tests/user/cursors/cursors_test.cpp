// System cursors and icons, icons and cursors read from .ico and .cur
// bytes, DrawIcon on a real surface, and the resource registry.
#include <cairo.h>

#include <cstddef>
#include <vector>

#include "gdi/surface_dc.h"
#include "kernel/resources.h"
#include "support/user_fixture.h"
#include "user/cursors/cursor_icon.h"

using namespace usertest;

namespace {

class Cursors : public UserTest {};

void put16(std::vector<std::uint8_t>& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& b, unsigned v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// An .ico (type 1) or .cur (type 2) file with one 4-bit size x size entry:
// palette 0 black, 1 red, 2 green; the left half red, the right half green,
// the top row masked out (transparent).
std::vector<std::uint8_t> iconFile(int type, int size, int hotX = 0, int hotY = 0) {
  std::vector<std::uint8_t> img;
  put32(img, 40);
  put32(img, static_cast<unsigned>(size));
  put32(img, static_cast<unsigned>(size * 2));
  put16(img, 1);
  put16(img, 4);
  for (int i = 0; i < 6; ++i) put32(img, 0);
  const std::uint8_t palette[16][4] = {{0, 0, 0, 0}, {0, 0, 255, 0}, {0, 255, 0, 0}};
  for (const auto& p : palette) img.insert(img.end(), p, p + 4);
  const int xorStride = ((size * 4 + 31) / 32) * 4, andStride = ((size + 31) / 32) * 4;
  for (int row = 0; row < size; ++row)  // bottom up
    for (int i = 0; i < xorStride; ++i) {
      int x0 = i * 2;
      auto nib = [&](int x) { return x < size / 2 ? 1 : 2; };
      img.push_back(static_cast<std::uint8_t>(x0 < size ? (nib(x0) << 4) | nib(x0 + 1) : 0));
    }
  for (int row = 0; row < size; ++row)
    for (int i = 0; i < andStride; ++i) img.push_back(row == size - 1 ? 0xFF : 0x00);  // last stored = top row

  std::vector<std::uint8_t> f;
  put16(f, 0);
  put16(f, static_cast<unsigned>(type));
  put16(f, 1);
  f.push_back(static_cast<std::uint8_t>(size));
  f.push_back(static_cast<std::uint8_t>(size));
  f.push_back(16);
  f.push_back(0);
  put16(f, type == 2 ? static_cast<unsigned>(hotX) : 1);
  put16(f, type == 2 ? static_cast<unsigned>(hotY) : 4);
  put32(f, static_cast<unsigned>(img.size()));
  put32(f, 22);
  f.insert(f.end(), img.begin(), img.end());
  return f;
}

std::uint32_t argb(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const auto* row = reinterpret_cast<const std::uint32_t*>(
      cairo_image_surface_get_data(s) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s));
  return row[x];
}

TEST_F(Cursors, SystemCursorsAndIconsAreSharedAndStay) {
  HCURSOR arrow = LoadCursor(HINSTANCE(), IDC_ARROW);
  ASSERT_TRUE(arrow);
  EXPECT_EQ(LoadCursor(HINSTANCE(), IDC_ARROW), arrow);
  EXPECT_NE(LoadCursor(HINSTANCE(), IDC_WAIT), arrow);
  EXPECT_TRUE(DestroyCursor(arrow));
  EXPECT_EQ(win16::user::cursorImage(arrow).shape, win16::user::CursorImage::Shape::Arrow);  // still there
  EXPECT_EQ(win16::user::cursorImage(LoadCursor(HINSTANCE(), IDC_IBEAM)).shape, win16::user::CursorImage::Shape::IBeam);
  EXPECT_FALSE(LoadCursor(HINSTANCE(), MAKEINTRESOURCE(1)));
  EXPECT_FALSE(LoadCursor(win16::res::programInstance(), MAKEINTRESOURCE(4242)));  // no such resource
  EXPECT_FALSE(LoadIcon(win16::res::programInstance(), "NoSuchIcon"));

  HCURSOR wait = LoadCursor(HINSTANCE(), IDC_WAIT);
  SetCursor(arrow);
  EXPECT_EQ(SetCursor(wait), arrow);
  EXPECT_EQ(GetCursor(), wait);
  EXPECT_EQ(SetCursor(HCURSOR(0x7777)), wait);  // a stale handle changes nothing
  EXPECT_EQ(GetCursor(), wait);

  HICON hand = LoadIcon(HINSTANCE(), IDI_HAND);
  ASSERT_TRUE(hand);
  cairo_surface_t* img = win16::user::iconImage(hand);
  ASSERT_TRUE(img);
  EXPECT_EQ(cairo_image_surface_get_width(img), 32);
  EXPECT_EQ(argb(img, 16, 4) & 0xFFFFFF, 0xFF0000u);  // red disc
  EXPECT_EQ(argb(img, 0, 0) >> 24, 0u);               // transparent corner
  for (LPCSTR id : {IDI_APPLICATION, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK})
    EXPECT_TRUE(LoadIcon(HINSTANCE(), id));
}

TEST_F(Cursors, IconFilesGiveTheirImageWithTheMask) {
  const int live = win16::user::liveIconCount();
  auto bytes = iconFile(1, 32);
  HICON icon = win16::user::iconFromFile(bytes, false);
  ASSERT_TRUE(icon);
  cairo_surface_t* img = win16::user::iconImage(icon);
  EXPECT_EQ(argb(img, 3, 5), 0xFFFF0000u);   // red, opaque
  EXPECT_EQ(argb(img, 20, 5), 0xFF00FF00u);  // green
  EXPECT_EQ(argb(img, 3, 0) >> 24, 0u);      // the masked top row
  EXPECT_EQ(win16::user::liveIconCount(), live + 1);

  // DrawIcon puts it on a DC through the DC's clip.
  HDC dc = win16::gdi::createRasterDC(40, 40);
  EXPECT_TRUE(DrawIcon(dc, 4, 4, icon));
  cairo_surface_t* s = win16::gdi::surfaceOf(dc);
  EXPECT_EQ(argb(s, 4 + 3, 4 + 5) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(argb(s, 4 + 3, 4) & 0xFFFFFF, 0xFFFFFFu);  // the white under the masked row
  EXPECT_FALSE(DrawIcon(dc, 0, 0, HICON(0x5555)));
  DeleteDC(dc);

  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DestroyIcon(icon));
  EXPECT_EQ(win16::user::liveIconCount(), live);

  // A 16x16 cursor comes out at 32x32 with its hot spot scaled.
  HCURSOR cur = win16::user::iconFromFile(iconFile(2, 16, 3, 5), true);
  ASSERT_TRUE(cur);
  auto ci = win16::user::cursorImage(cur);
  EXPECT_EQ(ci.shape, win16::user::CursorImage::Shape::Custom);
  ASSERT_TRUE(ci.image);
  EXPECT_EQ(cairo_image_surface_get_width(ci.image), 32);
  EXPECT_EQ(ci.hotX, 6);
  EXPECT_EQ(ci.hotY, 10);
  DestroyCursor(cur);
}

TEST_F(Cursors, DamagedFilesGiveNoIcon) {
  auto good = iconFile(1, 32);
  std::vector<std::vector<std::uint8_t>> bad = {
      {},
      {0, 0, 1, 0},
      std::vector<std::uint8_t>(good.begin(), good.begin() + 30),   // cut in the image
      std::vector<std::uint8_t>(good.begin(), good.begin() + 100),  // cut in the bitmap
  };
  auto wrongType = good;
  wrongType[2] = 7;
  bad.push_back(wrongType);
  auto hugeOffset = good;
  hugeOffset[18] = 0xFF;
  hugeOffset[19] = 0xFF;
  bad.push_back(hugeOffset);
  auto hugeCount = good;
  hugeCount[4] = 0xFF;
  bad.push_back(hugeCount);
  auto badDepth = good;
  badDepth[22 + 14] = 3;
  bad.push_back(badDepth);
  for (std::size_t i = 0; i < bad.size(); ++i) EXPECT_FALSE(win16::user::iconFromFile(bad[i], false)) << i;
}

TEST_F(Cursors, ResourcesByNameOrNumber) {
  static const std::uint8_t a[] = {1, 2, 3};
  static const std::uint8_t b[] = {4};
  static const auto ico = iconFile(1, 32);
  win16::res::add(RT_DIALOG, "TestDlg", a, sizeof a);
  win16::res::add(RT_GROUP_CURSOR, MAKEINTRESOURCE(3001), ico.data(), ico.size());
  win16::res::add("CUSTOM", MAKEINTRESOURCE(7), b, sizeof b);
  HINSTANCE me = win16::res::programInstance();
  EXPECT_EQ(win16::res::find(me, RT_DIALOG, "testdlg").size(), 3u);
  EXPECT_EQ(win16::res::find(me, RT_DIALOG, "TESTDLG").data(), a);
  EXPECT_TRUE(win16::res::find(me, RT_ICON, "TestDlg").empty());             // another type
  EXPECT_TRUE(win16::res::find(HINSTANCE(), RT_DIALOG, "TestDlg").empty());  // another instance
  EXPECT_EQ(win16::res::find(me, "custom", "#7").size(), 1u);
  EXPECT_TRUE(win16::res::find(me, "custom", MAKEINTRESOURCE(8)).empty());
  HCURSOR c = LoadCursor(me, MAKEINTRESOURCE(3001));
  ASSERT_TRUE(c);
  EXPECT_EQ(win16::user::cursorImage(c).shape, win16::user::CursorImage::Shape::Custom);
  DestroyCursor(c);
}

// Every load of one resource gives the same cursor, made once; each destroy
// gives back one load, so a program that loads its icon per dialog run does
// not pile up icons.
TEST_F(Cursors, LoadsOfOneResourceShareOneObject) {
  static const auto ico = iconFile(1, 32);
  win16::res::add(RT_GROUP_ICON, "SharedIcon", ico.data(), ico.size());
  HINSTANCE me = win16::res::programInstance();
  const int live = win16::user::liveIconCount();
  HICON first = LoadIcon(me, "SharedIcon");
  HICON second = LoadIcon(me, "sharedicon");
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_EQ(win16::user::liveIconCount(), live + 1);
  EXPECT_TRUE(DestroyIcon(first));
  EXPECT_TRUE(win16::user::iconImage(second));  // one load is still out
  EXPECT_TRUE(DestroyIcon(second));
  EXPECT_FALSE(win16::user::iconImage(second));
  EXPECT_EQ(win16::user::liveIconCount(), live);
  HICON again = LoadIcon(me, "SharedIcon");  // made anew after the last destroy
  EXPECT_TRUE(win16::user::iconImage(again));
  DestroyIcon(again);
}

}  // namespace
