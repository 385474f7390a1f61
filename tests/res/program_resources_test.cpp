// The program's resources as the build compiled them: the template BIODLG
// exactly as designed, its 22 controls placed through the dialog units, the
// icon "logo" and the hand cursor 1001; and missing ones fail cleanly.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "gdi/surface_dc.h"
#include "host/headless/headless.h"
#include "kernel/resources.h"
#include "support/layer_reset.h"
#include "user/cursors/cursor_icon.h"
#include "user/dialogs/dialog_manager.h"
#include "win16.h"

namespace {

namespace dialog = win16::dialog;

// One expected row for a control, read by two tests: one compares it with the parsed template, the
// other with the live child windows. The id is signed so that the icon's -1 can be written as it
// is.
struct Control {
  INT16 id;
  const char* cls;
  // For the icon control this is the name of the icon resource, not text to show.
  const char* text;
  // Dialog units, not pixels: they become pixels only through MapDialogRect, which depends on the
  // dialog's font.
  INT16 x, y, cx, cy;
  // The whole style word. The bit 0x00010000 (WS_TABSTOP) is set in 15 rows, and those rows alone
  // make up the tab order checked below.
  DWORD style;
};

// The controls of BIODLG in template (and tab) order.
const Control kBioDlg[22] = {
    {200, "BUTTON", "", 160, 5, 32, 12, 0x50030001},      {2, "BUTTON", "", 232, 19, 37, 12, 0x50030020},
    {106, "BUTTON", "", 4, 5, 55, 27, 0x50000007},        {107, "BUTTON", "", 83, 5, 55, 27, 0x50000007},
    {300, "STATIC", "", 2, 52, 303, 138, 0x50020007},     {103, "EDIT", "88", 86, 16, 13, 12, 0x50830000},
    {104, "EDIT", "22", 99, 16, 13, 12, 0x50810000},      {105, "EDIT", "8888", 112, 16, 21, 12, 0x50810000},
    {100, "EDIT", "88", 7, 16, 13, 12, 0x50830000},       {101, "EDIT", "22", 20, 16, 13, 12, 0x50810000},
    {102, "EDIT", "8888", 33, 16, 21, 12, 0x50810000},    {201, "BUTTON", "<<", 160, 19, 16, 12, 0x50010000},
    {202, "BUTTON", "<", 176, 19, 16, 12, 0x50010000},    {203, "BUTTON", "!", 139, 19, 16, 12, 0x50010000},
    {204, "BUTTON", ">", 192, 19, 16, 12, 0x50010000},    {205, "BUTTON", ">>", 208, 19, 16, 12, 0x50010000},
    {206, "BUTTON", "*", 60, 19, 16, 12, 0x50010000},     {108, "STATIC", "", 4, 35, 205, 10, 0x50000000},
    {109, "STATIC", "", 214, 35, 88, 10, 0x50000000},     {110, "STATIC", "v 2.23", 240, 8, 30, 8, 0x50000000},
    {207, "BUTTON", "Print", 192, 5, 32, 12, 0x50010000}, {-1, "STATIC", "logo", 274, 5, 20, 21, 0x50000003},
};

HINSTANCE program() { return win16::res::programInstance(); }

// Reads the template as data, with no window made, so a failure here points at the resource or its
// parser and not at the creation of the dialog.
TEST(ProgramResources, BioDlgTemplateHoldsTheDesignedHeaderAndControls) {
  auto bytes = win16::res::find(program(), RT_DIALOG, "BIODLG");
  ASSERT_FALSE(bytes.empty());
  auto t = dialog::parseTemplate(bytes);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->style, 0x80CF0040u);
  EXPECT_FALSE(t->style & WS_VISIBLE);
  EXPECT_EQ(t->x, 25);
  EXPECT_EQ(t->y, 35);
  EXPECT_EQ(t->cx, 308);
  EXPECT_EQ(t->cy, 192);
  EXPECT_EQ(t->caption, "ZEPH");
  EXPECT_EQ(t->menu, "");
  EXPECT_EQ(t->className, "");
  EXPECT_TRUE(t->hasFont);
  EXPECT_EQ(t->pointSize, 8);
  EXPECT_EQ(t->face, "MS Sans Serif");
  // Must stop the test on a mismatch, since the loop indexes items up to 21.
  ASSERT_EQ(t->items.size(), 22u);
  for (int i = 0; i < 22; ++i) {
    const Control& want = kBioDlg[i];
    const dialog::ItemTemplate& got = t->items[static_cast<std::size_t>(i)];
    SCOPED_TRACE("control " + std::to_string(i + 1));
    // The cast makes an id held as 65535 equal to the table's -1.
    EXPECT_EQ(static_cast<INT16>(got.id), want.id);
    EXPECT_EQ(got.className, want.cls);
    EXPECT_EQ(got.text, want.text);
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.cx, want.cx);
    EXPECT_EQ(got.cy, want.cy);
    EXPECT_EQ(got.style, want.style);
  }
}

// TRUE for WM_INITDIALOG lets the dialog manager put the focus on the first tab stop, which the
// load test relies on. FALSE leaves every other message to the default handling.
BOOL PlainProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

TEST(ProgramResources, BioDlgLoadsWithItsControlsWhereTheDialogUnitsPutThem) {
  support::resetLayer();
  HWND dlg = CreateDialogParam(program(), "BIODLG", HWND(), PlainProc, 0);
  ASSERT_TRUE(dlg);
  int i = 0;
  // Siblings come in the order they were created, which is template order, so i pairs each window
  // with its row.
  for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT), ++i) {
    // Stops before a surplus child would read past the table; the check of i after the loop
    // catches missing ones.
    ASSERT_LT(i, 22);
    const Control& want = kBioDlg[i];
    SCOPED_TRACE("control " + std::to_string(i + 1));
    EXPECT_EQ(GetDlgCtrlID(c), want.id);
    // Position and size are each converted on their own, as the dialog
    // manager converts the template's four numbers.
    RECT mapped{want.x, want.y, 0, 0}, size{0, 0, want.cx, want.cy};
    // Mapping the far edge instead could differ by a pixel. If the base width were 7 and results
    // were cut to whole pixels, x 7 and cx 13 give 12 and 22, but the edge at 20 gives 35, a width
    // of 23.
    MapDialogRect(dlg, &mapped);
    MapDialogRect(dlg, &size);
    RECT got;
    GetWindowRect(c, &got);
    POINT tl{got.left, got.top};
    // GetWindowRect answers in screen coordinates, while the template places controls relative to
    // the dialog's client area.
    ScreenToClient(dlg, &tl);
    EXPECT_EQ(tl.x, mapped.left);
    EXPECT_EQ(tl.y, mapped.top);
    // Only the last row has this style, so its 20 by 21 units go unchecked here.
    if (want.style == 0x50000003) {
      // SS_ICON takes the icon's size.
      EXPECT_EQ(got.right - got.left, GetSystemMetrics(SM_CXICON));
      EXPECT_EQ(got.bottom - got.top, GetSystemMetrics(SM_CYICON));
    } else {
      EXPECT_EQ(got.right - got.left, size.right);
      EXPECT_EQ(got.bottom - got.top, size.bottom);
    }
    // Visibility is masked out on both sides; for example 0x50010000 is compared as 0x40010000.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(c, GWL_STYLE)) & ~WS_VISIBLE, want.style & ~WS_VISIBLE);
  }
  EXPECT_EQ(i, 22);
  // The first tab stop, Calculate, has the focus; it is the default button.
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 200));
  EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0), static_cast<LRESULT>(MAKELONG(200, DC_HASDEFID)));
  // The tab stops in order, and round again.
  std::vector<INT16> order;
  HWND at = GetFocus();
  // The 15 tab stops take 15 steps, and the sixteenth shows the wrap back to 200. The edits 103 to
  // 105 come before 100 to 102 because template order counts, not the ids.
  for (int n = 0; n < 16; ++n, at = GetNextDlgTabItem(dlg, at, FALSE)) order.push_back(GetDlgCtrlID(at));
  EXPECT_EQ(order, (std::vector<INT16>{200, 2, 103, 104, 105, 100, 101, 102, 201, 202, 203, 204, 205, 206, 207, 200}));
  DestroyWindow(dlg);
}

// Counts the pixels of a colour in an ARGB32 image.
int countColour(cairo_surface_t* s, std::uint32_t rgb) {
  // Cairo may hold back drawing, so it must be flushed before the pixels are read directly.
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int n = 0;
  for (int y = 0; y < h; ++y) {
    // Rows are found by the stride in bytes, which may be larger than the width times four.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(s) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s));
    // The alpha test matters for black: a transparent pixel 0x00000000 has the same low 24 bits as
    // opaque black 0xFF000000 and would be counted too.
    for (int x = 0; x < w; ++x) n += (row[x] & 0xFFFFFF) == rgb && (row[x] >> 24) == 0xFF;
  }
  return n;
}

TEST(ProgramResources, LogoIconIsTheChartMiniature) {
  HICON logo = LoadIcon(program(), "logo");
  ASSERT_TRUE(logo);
  EXPECT_TRUE(LoadIcon(program(), "LOGO")) << "names compare without case";
  HDC hdc = win16::gdi::createRasterDC(32, 32);
  ASSERT_TRUE(hdc);
  EXPECT_TRUE(DrawIcon(hdc, 0, 0, logo));
  cairo_surface_t* s = win16::gdi::surfaceOf(hdc);
  EXPECT_GT(countColour(s, 0xFFFFFF), 400) << "a white square";
  EXPECT_GT(countColour(s, 0xFF0000), 15) << "the red curve";
  // Colours here have red in the high byte, so 0x000080 is blue; RGB(), used with GetPixel below,
  // puts red lowest.
  EXPECT_GT(countColour(s, 0x000080), 15) << "the dark blue curve";
  EXPECT_GT(countColour(s, 0x008000), 15) << "green bars";
  // The black frame all round and the black middle line.
  EXPECT_EQ(GetPixel(hdc, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(hdc, 31, 31), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(hdc, 5, 13), RGB(0, 0, 0));
  DeleteDC(hdc);
  DestroyIcon(logo);
}

TEST(ProgramResources, HandCursorIsAMonochromeHandWithItsHotSpot) {
  HCURSOR hand = LoadCursor(program(), MAKEINTRESOURCE(1001));
  ASSERT_TRUE(hand);
  const win16::user::CursorImage img = win16::user::cursorImage(hand);
  EXPECT_EQ(img.hotX, 13);
  EXPECT_EQ(img.hotY, 3);
  ASSERT_TRUE(img.image);
  EXPECT_EQ(cairo_image_surface_get_width(img.image), 32);
  // White inside, black outline, and nothing but those and transparency.
  const int white = countColour(img.image, 0xFFFFFF), black = countColour(img.image, 0x000000);
  EXPECT_GT(white, 150);
  EXPECT_GT(black, 60);
  // The hot spot is on the finger tip: white, with the outline just above.
  cairo_surface_flush(img.image);
  auto at = [&](int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(img.image) +
                                                  static_cast<std::ptrdiff_t>(y) *
                                                      cairo_image_surface_get_stride(img.image))[x];
  };
  EXPECT_EQ(at(13, 3), 0xFFFFFFFFu);
  EXPECT_EQ(at(13, 2), 0xFF000000u);
  // Only alpha is compared, as the colour of a transparent pixel does not matter.
  EXPECT_EQ(at(13, 1) >> 24, 0u) << "transparent above the tip";
  DestroyCursor(hand);
}

TEST(ProgramResources, MissingResourcesFailCleanly) {
  // Starts without windows left by earlier tests, so the last check sees only what these calls
  // leave.
  support::resetLayer();
  EXPECT_FALSE(LoadIcon(program(), "nosuchicon"));
  EXPECT_FALSE(LoadCursor(program(), MAKEINTRESOURCE(999)));
  EXPECT_FALSE(LoadIcon(HINSTANCE(0x1234), "logo")) << "another instance has no such icon";
  // The call has to fail before its modal loop starts, because PlainProc never calls EndDialog.
  EXPECT_EQ(DialogBoxParam(program(), "NOSUCHDLG", HWND(), PlainProc, 0), -1);
  EXPECT_EQ(DialogBoxParam(HINSTANCE(0x1234), "BIODLG", HWND(), PlainProc, 0), -1);
  EXPECT_FALSE(CreateDialogParam(program(), "NOSUCHDLG", HWND(), PlainProc, 0));
  EXPECT_TRUE(win16::headless::topLevelWindows().empty());
}

}  // namespace
