// The system controls EDIT, BUTTON and STATIC: their notifications, states
// and styles.
//
// Sources: the Windows 3.1 SDK reference (EM_LIMITTEXT, EM_REPLACESEL,
// EM_SETSEL, EM_GETSEL, EN_UPDATE, EN_CHANGE, EN_MAXTEXT, ES_AUTOHSCROLL,
// ES_PASSWORD, WM_CUT, WM_COPY; BM_GETSTATE, BM_SETSTATE, BM_SETSTYLE,
// BN_CLICKED; SS_ styles) and the expectations of Wine's user32 tests of the
// edit and the button (EN_MAXTEXT when a field without ES_AUTOHSCROLL is
// full or EM_REPLACESEL meets the limit, EN_UPDATE before EN_CHANGE on
// WM_SETTEXT, Space capturing the mouse, a group box keeping BM_SETSTATE's
// state) as expected values only. A static answering HTTRANSPARENT to
// WM_NCHITTEST is how static controls behave in Windows (Win32 keeps it
// unless SS_NOTIFY, a style that 16-bit Windows does not have).
#include <algorithm>
#include <cstdlib>

#include "host/headless/headless.h"
#include "kernel/resources.h"
#include "support/user_fixture.h"

using namespace usertest;
namespace headless = win16::headless;

namespace {

class Controls : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    parent = CreateWindow(loggingClass("CtlParent"), "p", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, HWND(),
                          HMENU(), testInstance(), nullptr);
    ASSERT_TRUE(parent);
  }
  HWND control(const char* cls, DWORD style, const char* text, int width = 120, WORD id = 10) {
    const HWND h = CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, 10, 10, static_cast<INT16>(width), 20, parent,
                                HMENU(id), testInstance(), nullptr);
    EXPECT_TRUE(h);
    return h;
  }
  // The notification codes the parent got from control `id`, in order.
  std::vector<UINT> codes(WORD id = 10) const {
    std::vector<UINT> out;
    for (const Logged& m : log())
      if (m.hwnd == parent && m.message == WM_COMMAND && m.wParam == id) out.push_back(HIWORD(m.lParam));
    return out;
  }
  static std::string textOf(HWND h) {
    char buf[256] = {};
    GetWindowText(h, buf, sizeof buf);
    return buf;
  }
  HWND parent;
};

// WM_SETTEXT: EN_UPDATE, then EN_CHANGE; the whole text is taken even
// where it is wider than a field that does not scroll.
TEST_F(Controls, EditSetTextNotifiesUpdateThenChange) {
  const HWND edit = control("EDIT", 0, "", 30);
  log().clear();
  SetWindowText(edit, "a text much wider than the field");
  EXPECT_EQ(codes(), (std::vector<UINT>{EN_UPDATE, EN_CHANGE}));
  EXPECT_EQ(textOf(edit), "a text much wider than the field");
}

// Typing, and EM_REPLACESEL, into a field without ES_AUTOHSCROLL stop where
// the text would grow wider than the field: what does not fit is cut and the
// parent gets EN_MAXTEXT. With ES_AUTOHSCROLL the field scrolls and takes it.
// EM_LIMITTEXT cuts EM_REPLACESEL too, with EN_MAXTEXT.
TEST_F(Controls, EditRefusalsSendMaxText) {
  struct Case {
    const char* name;
    DWORD style;
    int limit;  // 0: none set
    bool typed;
    std::string in;
    bool cut;
  };
  const Case cases[] = {
      {"typing into a full field", 0, 0, true, "WWWWWWWWWW", true},
      {"EM_REPLACESEL into a full field", 0, 0, false, "WWWWWWWWWW", true},
      {"typing with ES_AUTOHSCROLL", ES_AUTOHSCROLL, 0, true, "WWWWWWWWWW", false},
      {"EM_REPLACESEL beyond EM_LIMITTEXT", ES_AUTOHSCROLL, 3, false, "abcdef", true},
      {"EM_REPLACESEL within EM_LIMITTEXT", ES_AUTOHSCROLL, 6, false, "abcdef", false},
  };
  for (const Case& c : cases) {
    const HWND edit = control("EDIT", c.style, "", 40);
    if (c.limit) SendMessage(edit, EM_LIMITTEXT, static_cast<WPARAM>(c.limit), 0);
    log().clear();
    if (c.typed) {
      for (char ch : c.in) SendMessage(edit, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(ch)), 0);
    } else {
      SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(c.in.c_str()));
    }
    const std::vector<UINT> got = codes();
    const bool maxText = std::find(got.begin(), got.end(), EN_MAXTEXT) != got.end();
    EXPECT_EQ(maxText, c.cut) << c.name;
    const std::string text = textOf(edit);
    if (c.cut) {
      EXPECT_LT(text.size(), c.in.size()) << c.name;
      EXPECT_EQ(text, c.in.substr(0, text.size())) << c.name << ": what fits is kept";
    } else {
      EXPECT_EQ(text, c.in) << c.name;
    }
    EXPECT_LE(static_cast<int>(text.size()), c.limit ? c.limit : 30000) << c.name;
    DestroyWindow(edit);
  }
}

// ES_PASSWORD: every character shows as '*', and WM_COPY and WM_CUT give
// nothing to the clipboard and leave the text as it is.
TEST_F(Controls, PasswordFieldShowsStarsAndKeepsItsText) {
  const HWND secret = CreateWindow("EDIT", "abc", WS_CHILD | WS_VISIBLE | ES_PASSWORD, 10, 10, 80, 20, parent, HMENU(1),
                                   testInstance(), nullptr);
  const HWND stars =
      CreateWindow("EDIT", "***", WS_CHILD | WS_VISIBLE, 10, 40, 80, 20, parent, HMENU(2), testInstance(), nullptr);
  ASSERT_TRUE(secret && stars);
  headless::pumpUntilIdle();
  int ink = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 80; ++x) {
      ASSERT_EQ(pixel(parent, 10 + x, 10 + y), pixel(parent, 10 + x, 40 + y)) << x << "," << y;
      ink += pixel(parent, 10 + x, 40 + y) != RGB(255, 255, 255);
    }
  EXPECT_GT(ink, 0) << "the stars were drawn";
  headless::record().clipboard = "before";
  SendMessage(secret, EM_SETSEL, 0, MAKELPARAM(0, 3));
  SendMessage(secret, WM_COPY, 0, 0);
  SendMessage(secret, WM_CUT, 0, 0);
  EXPECT_EQ(headless::record().clipboard, "before");
  EXPECT_EQ(textOf(secret), "abc") << "GetWindowText gives the real text";
}

// ES_READONLY: typing, Backspace, Delete, WM_CUT's deletion, WM_PASTE and
// WM_CLEAR leave the text alone, while copying works and the program may
// still set the text. ES_NOHIDESEL: the selection shows without the focus.
TEST_F(Controls, ReadOnlyAndNoHideSelection) {
  const HWND edit = control("EDIT", ES_READONLY | ES_AUTOHSCROLL, "fixed", 120, 1);
  SetFocus(edit);
  SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 5));
  headless::record().clipboard = "paste me";
  SendMessage(edit, WM_CHAR, 'x', 0);
  SendMessage(edit, WM_CHAR, 0x08, 0);
  SendMessage(edit, WM_KEYDOWN, VK_DELETE, 0);
  SendMessage(edit, WM_PASTE, 0, 0);
  SendMessage(edit, WM_CLEAR, 0, 0);
  EXPECT_EQ(textOf(edit), "fixed");
  SendMessage(edit, WM_CUT, 0, 0);
  EXPECT_EQ(textOf(edit), "fixed");
  EXPECT_EQ(headless::record().clipboard, "fixed") << "a cut of a read-only field copies";
  SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("set"));
  EXPECT_EQ(textOf(edit), "set");

  // Two fields, one keeping its selection shown; the focus is elsewhere.
  const HWND keeps = CreateWindow("EDIT", "sel", WS_CHILD | WS_VISIBLE | ES_NOHIDESEL, 10, 40, 80, 20, parent, HMENU(2),
                                  testInstance(), nullptr);
  const HWND hides =
      CreateWindow("EDIT", "sel", WS_CHILD | WS_VISIBLE, 10, 70, 80, 20, parent, HMENU(3), testInstance(), nullptr);
  for (HWND h : {keeps, hides}) SendMessage(h, EM_SETSEL, 0, MAKELPARAM(0, 3));
  SetFocus(edit);
  headless::pumpUntilIdle();
  auto highlighted = [&](int top) {
    int n = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 80; ++x) n += pixel(parent, 10 + x, top + y) == GetSysColor(COLOR_HIGHLIGHT);
    return n;
  };
  EXPECT_GT(highlighted(40), 0);
  EXPECT_EQ(highlighted(70), 0);
}

// A push button: BM_SETSTATE sets and BM_GETSTATE gives BST_PUSHED (0x0004),
// the focus shows as BST_FOCUS (0x0008); a group box keeps the state too.
TEST_F(Controls, ButtonStates) {
  const HWND push = control("BUTTON", BS_PUSHBUTTON, "push", 60, 1);
  const HWND group = control("BUTTON", BS_GROUPBOX, "group", 60, 2);
  for (HWND b : {push, group}) {
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    SendMessage(b, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, static_cast<LRESULT>(BST_PUSHED));
    SendMessage(b, BM_SETSTATE, FALSE, 0);
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  }
  SetFocus(push);
  EXPECT_EQ(SendMessage(push, BM_GETSTATE, 0, 0), static_cast<LRESULT>(BST_FOCUS));
  // BM_SETSTYLE changes the kind, and with it the dialog code.
  SendMessage(push, BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
  EXPECT_EQ(SendMessage(push, WM_GETDLGCODE, 0, 0), static_cast<LRESULT>(DLGC_BUTTON | DLGC_DEFPUSHBUTTON));
}

// Space pressed on a push button holds it pushed and captures the mouse
// until the key comes up, which clicks it (BN_CLICKED); a mouse press ends
// in a click only when released over the button.
TEST_F(Controls, ButtonPressedBySpaceOrMouse) {
  const HWND push = control("BUTTON", BS_PUSHBUTTON, "push", 60, 1);
  SetFocus(push);
  log().clear();
  SendMessage(push, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(GetCapture(), push);
  EXPECT_TRUE(SendMessage(push, BM_GETSTATE, 0, 0) & BST_PUSHED);
  SendMessage(push, WM_KEYUP, VK_SPACE, 0);
  EXPECT_FALSE(GetCapture());
  EXPECT_FALSE(SendMessage(push, BM_GETSTATE, 0, 0) & BST_PUSHED);
  EXPECT_EQ(codes(1), (std::vector<UINT>{BN_CLICKED}));

  log().clear();
  SendMessage(push, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(GetCapture(), push);
  SendMessage(push, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 5));
  EXPECT_FALSE(SendMessage(push, BM_GETSTATE, 0, 0) & BST_PUSHED) << "drawn raised while the mouse is outside";
  SendMessage(push, WM_LBUTTONUP, 0, MAKELPARAM(200, 5));
  EXPECT_FALSE(GetCapture());
  EXPECT_TRUE(codes(1).empty());
  SendMessage(push, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessage(push, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(codes(1), (std::vector<UINT>{BN_CLICKED}));

  // A group box takes neither the mouse nor Space, and lets the mouse through.
  const HWND group = control("BUTTON", BS_GROUPBOX, "group", 60, 2);
  log().clear();
  SendMessage(group, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessage(group, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(codes(2).empty());
  EXPECT_EQ(SendMessage(group, WM_NCHITTEST, 0, MAKELPARAM(15, 15)), HTTRANSPARENT);
}

// STATIC: SS_ICON sizes itself to the icon its text names (a missing icon
// leaves an empty control, not a failure); SS_BLACKRECT fills itself with
// the window-frame colour; WM_SETTEXT changes the text.
TEST_F(Controls, StaticKinds) {
  const HWND icon = CreateWindow("STATIC", "logo", WS_CHILD | WS_VISIBLE | SS_ICON, 150, 5, 100, 100, parent, HMENU(1),
                                 win16::res::programInstance(), nullptr);
  ASSERT_TRUE(icon);
  RECT r;
  GetClientRect(icon, &r);
  EXPECT_EQ(r.right, GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYICON));
  EXPECT_TRUE(CreateWindow("STATIC", "no such icon", WS_CHILD | WS_VISIBLE | SS_ICON, 150, 100, 10, 10, parent,
                           HMENU(3), testInstance(), nullptr));
  const HWND rect = control("STATIC", SS_BLACKRECT, "", 30, 2);
  headless::pumpUntilIdle();
  EXPECT_EQ(pixel(parent, 20, 20), GetSysColor(COLOR_WINDOWFRAME));
  SetWindowText(rect, "x");
  EXPECT_EQ(textOf(rect), "x");
  EXPECT_EQ(SendMessage(rect, WM_GETDLGCODE, 0, 0), static_cast<LRESULT>(DLGC_STATIC));
}

// The STATIC styles as the SDK describes them: SS_BLACKRECT, SS_GRAYRECT
// and SS_WHITERECT fill the control with the window-frame, desktop and
// window-background colours, the frames draw only their edge in them;
// SS_LEFT, SS_CENTER and SS_RIGHT place the text; SS_LEFT wraps words onto
// further lines, SS_LEFTNOWORDWRAP keeps one; "&" marks a mnemonic and is
// not shown, unless SS_NOPREFIX; a disabled static's text is grey.
TEST_F(Controls, StaticStylesPaintAsDocumented) {
  const COLORREF back = GetSysColor(COLOR_WINDOW);
  struct Fill {
    DWORD style;
    INT16 color;
    bool frameOnly;
  };
  for (const Fill& f : {Fill{SS_BLACKRECT, COLOR_WINDOWFRAME, false}, Fill{SS_GRAYRECT, COLOR_BACKGROUND, false},
                        Fill{SS_WHITERECT, COLOR_WINDOW, false}, Fill{SS_BLACKFRAME, COLOR_WINDOWFRAME, true},
                        Fill{SS_GRAYFRAME, COLOR_BACKGROUND, true}, Fill{SS_WHITEFRAME, COLOR_WINDOW, true}}) {
    const HWND h = control("STATIC", f.style, "", 40, 1);
    headless::pumpUntilIdle();
    EXPECT_EQ(pixel(parent, 10, 10), GetSysColor(f.color)) << f.style << ": the corner";
    if (f.frameOnly && GetSysColor(f.color) != back) {
      EXPECT_EQ(pixel(parent, 30, 20), back) << f.style << ": inside the frame";
    } else if (!f.frameOnly) {
      EXPECT_EQ(pixel(parent, 30, 20), GetSysColor(f.color)) << f.style << ": inside";
    }
    DestroyWindow(h);
  }

  // The columns and rows holding ink (anything but the background) in the
  // control's rectangle at (10, 10).
  struct Ink {
    int left = 1000, right = -1, top = 1000, bottom = -1;
  };
  auto inkOf = [&](int width, int height) {
    headless::pumpUntilIdle();
    Ink ink;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const COLORREF c = pixel(parent, 10 + x, 10 + y);
        if (c == back) continue;
        ink = {std::min(ink.left, x), std::max(ink.right, x), std::min(ink.top, y), std::max(ink.bottom, y)};
      }
    return ink;
  };
  auto place = [&](DWORD style) {
    const HWND h = control("STATIC", style, "ab", 120, 1);
    const Ink ink = inkOf(120, 20);
    DestroyWindow(h);
    return ink;
  };
  const Ink left = place(SS_LEFT), centre = place(SS_CENTER), right = place(SS_RIGHT);
  ASSERT_GE(left.right, 0) << "the text was drawn";
  EXPECT_LT(left.left, 4);
  EXPECT_GT(right.right, 120 - 4);
  EXPECT_LE(std::abs((centre.left + centre.right) / 2 - 60), 2);
  EXPECT_EQ(left.right - left.left, right.right - right.left) << "the same text, moved";

  auto lines = [&](DWORD style) {
    const HWND h = CreateWindow("STATIC", "word word word word", WS_CHILD | WS_VISIBLE | style, 10, 10, 40, 80, parent,
                                HMENU(1), testInstance(), nullptr);
    const Ink ink = inkOf(40, 80);
    DestroyWindow(h);
    return ink.bottom - ink.top;
  };
  TEXTMETRIC tm{};
  const HDC hdc = GetDC(parent);
  GetTextMetrics(hdc, &tm);
  ReleaseDC(parent, hdc);
  EXPECT_GT(lines(SS_LEFT), tm.tmHeight) << "wrapped onto more lines";
  EXPECT_LT(lines(SS_LEFTNOWORDWRAP), tm.tmHeight) << "one line, cut at the edge";

  auto width = [&](DWORD style, const char* text) {
    const HWND h = control("STATIC", style, text, 120, 1);
    const Ink ink = inkOf(120, 20);
    DestroyWindow(h);
    return ink.right - ink.left;
  };
  EXPECT_EQ(width(SS_LEFT, "&Wide"), width(SS_LEFT, "Wide")) << "the & is not shown (the underline is no wider)";
  EXPECT_GT(width(SS_NOPREFIX, "&Wide"), width(SS_LEFT, "Wide")) << "SS_NOPREFIX shows the &";

  auto pixelsOf = [&](COLORREF c) {
    headless::pumpUntilIdle();
    int n = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 120; ++x) n += pixel(parent, 10 + x, 10 + y) == c;
    return n;
  };
  const HWND off = control("STATIC", SS_LEFT | WS_DISABLED, "ab", 120, 1);
  EXPECT_GT(pixelsOf(GetSysColor(COLOR_GRAYTEXT)), 0);
  EXPECT_EQ(pixelsOf(GetSysColor(COLOR_WINDOWTEXT)), 0);
  EnableWindow(off, TRUE);
  EXPECT_GT(pixelsOf(GetSysColor(COLOR_WINDOWTEXT)), 0) << "enabled again, in the text colour";
  DestroyWindow(off);
}

// A static takes no mouse input: WM_NCHITTEST answers HTTRANSPARENT (see
// the note at the top), so a click on it reaches the window beneath, here
// its parent.
TEST_F(Controls, StaticLetsTheMouseThrough) {
  const HWND label = control("STATIC", SS_LEFT, "label", 80, 1);
  POINT pt{5, 5};
  ClientToScreen(label, &pt);
  EXPECT_EQ(SendMessage(label, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), HTTRANSPARENT);
  log().clear();
  headless::mouseDown(parent, 15, 15);
  headless::mouseUp(parent, 15, 15);
  headless::pumpUntilIdle();
  const Logged* down = nullptr;
  for (const Logged& m : log())
    if (m.message == WM_LBUTTONDOWN) down = &m;
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(down->hwnd, parent);
  EXPECT_EQ(down->lParam, MAKELPARAM(15, 15));
}

}  // namespace
