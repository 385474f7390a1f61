// Reaching controls by id: numbers and texts in and out, and what a
// missing control answers.
#include "support/dialog_fixture.h"

namespace {

using namespace dialog_test;

class ItemsTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    dlg = CreateDialogParam(win16::res::programInstance(), everyKindTemplate(), HWND(), RecordingProc, 0);
    ASSERT_TRUE(dlg);
  }
  void TearDown() override {
    DestroyWindow(dlg);
    DialogTest::TearDown();
  }
};

struct IntCase {
  const char* text;
  bool isSigned;
  bool ok;
  UINT value;
};

TEST_F(ItemsTest, GetDlgItemIntReadsOnlyWholeSixteenBitDecimals) {
  const IntCase cases[] = {
      {"0", false, true, 0},
      {"65535", false, true, 65535},
      {"  42", false, true, 42},
      {"007", false, true, 7},
      {"", false, false, 0},
      {"   ", false, false, 0},
      {"65536", false, false, 0},
      {"-1", false, false, 0},
      {"+1", false, false, 0},
      {"12a", false, false, 0},
      {"12 ", false, false, 0},
      {"1 2", false, false, 0},
      {"99999999999", false, false, 0},
      {"-5", true, true, 0xFFFB},
      {"32767", true, true, 32767},
      {"-32768", true, true, 0x8000},
      {"32768", true, false, 0},
      {"-32769", true, false, 0},
      {"-", true, false, 0},
      {" -7", true, true, 0xFFF9},
  };
  for (const IntCase& c : cases) {
    SetDlgItemText(dlg, 100, c.text);
    BOOL translated = 2;
    const UINT v = GetDlgItemInt(dlg, 100, &translated, c.isSigned ? TRUE : FALSE);
    EXPECT_EQ(translated, c.ok ? TRUE : FALSE) << '"' << c.text << "\" signed " << c.isSigned;
    EXPECT_EQ(v, c.value) << '"' << c.text << '"';
  }
  // A missing control does not translate; a null flag pointer is allowed.
  BOOL translated = TRUE;
  EXPECT_EQ(GetDlgItemInt(dlg, 999, &translated, FALSE), 0u);
  EXPECT_EQ(translated, FALSE);
  SetDlgItemText(dlg, 100, "12");
  EXPECT_EQ(GetDlgItemInt(dlg, 100, nullptr, FALSE), 12u);
}

TEST_F(ItemsTest, SetDlgItemIntWritesUnsignedOrSignedText) {
  SetDlgItemInt(dlg, 100, 65531, FALSE);
  EXPECT_EQ(textOf(GetDlgItem(dlg, 100)), "65531");
  SetDlgItemInt(dlg, 100, 65531, TRUE);
  EXPECT_EQ(textOf(GetDlgItem(dlg, 100)), "-5");
  SetDlgItemInt(dlg, 400, 0, FALSE);
  EXPECT_EQ(textOf(GetDlgItem(dlg, 400)), "0");
}

TEST_F(ItemsTest, TextsAndMessagesByIdAndMissingIds) {
  SetDlgItemText(dlg, IDOK, "\xC4\xE0");  // Да
  EXPECT_EQ(textOf(GetDlgItem(dlg, IDOK)), "\xC4\xE0");
  SetDlgItemText(dlg, 100, "abcdef");
  EXPECT_EQ(SendDlgItemMessage(dlg, 100, WM_GETTEXTLENGTH, 0, 0), 6);
  EXPECT_EQ(GetDlgItem(dlg, 999), HWND());
  EXPECT_EQ(SendDlgItemMessage(dlg, 999, WM_GETTEXTLENGTH, 0, 0), 0);
  SetDlgItemText(dlg, 999, "ignored");  // no crash, nothing to do
  EXPECT_EQ(GetDlgItem(HWND(0x7777), 100), HWND());
}

TEST_F(ItemsTest, DialogUnitsComeFromTheTemplateFont) {
  RECT rc{0, 0, 4, 8};
  MapDialogRect(dlg, &rc);
  // One dialog unit across is a quarter of the average letter width and
  // one down an eighth of the cell height: 4 x 8 units are one base unit.
  EXPECT_GE(rc.right, 5);
  EXPECT_LE(rc.right, 9);
  EXPECT_GE(rc.bottom, 12);
  EXPECT_LE(rc.bottom, 17);
  // The edit at (20, 24) units sits at the mapped position.
  RECT at{20, 24, 0, 0}, size{0, 0, 60, 12};
  MapDialogRect(dlg, &at);
  MapDialogRect(dlg, &size);
  RECT got;
  GetWindowRect(GetDlgItem(dlg, 100), &got);
  POINT p{got.left, got.top};
  ScreenToClient(dlg, &p);
  EXPECT_EQ(p.x, at.left);
  EXPECT_EQ(p.y, at.top);
  EXPECT_EQ(got.right - got.left, size.right);
  EXPECT_EQ(got.bottom - got.top, size.bottom);
  // The template size is the client size.
  RECT client;
  GetClientRect(dlg, &client);
  RECT whole{0, 0, 200, 120};
  MapDialogRect(dlg, &whole);
  EXPECT_EQ(client.right, whole.right);
  EXPECT_EQ(client.bottom, whole.bottom);
  const LONG base = GetDialogBaseUnits();
  EXPECT_GT(LOWORD(base), 0);
  EXPECT_GT(HIWORD(base), 0);
}

}  // namespace
