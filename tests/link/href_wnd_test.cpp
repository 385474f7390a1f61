// The link label: where it counts as on its text, the hand cursor over the
// text, clicks that open the target through the shell, and its painting.
#include "link/href_wnd.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "gdi/surface_dc.h"
#include "host/headless/headless.h"
#include "kernel/codepage.h"
#include "kernel/counts.h"
#include "support/dialog_script.h"
#include "support/trace_capture.h"
#include "texts/ui_text.h"
#include "user/input.h"

namespace {

using namespace zeph_test;
namespace headless = win16::headless;

constexpr CalDate kBirth = {16, 3, 1973};

struct HitCase {
  std::uint8_t rightAlign;
  std::int16_t width, textWidth, x;
  bool onText;
};

TEST(HrefWndHitTest, AnswersByTheMeasuredTextAlone) {
  // Left-aligned text is hit where x < textWidth, with no lower bound, so -5 counts. Right-aligned
  // text is hit where x > width - textWidth: 100 - 40 = 60 makes 60 a miss and 61 a hit, and 100 -
  // 150 = -50 makes -49 a hit.
  const HitCase cases[] = {
      {0, 100, 40, 0, true},   {0, 100, 40, 39, true},   {0, 100, 40, 40, false},   {0, 100, 40, -5, true},
      {0, 100, 150, 99, true},  // text wider than the label
      {1, 100, 40, 60, false}, {1, 100, 40, 61, true},   {1, 100, 40, 99, true},    {1, 100, 40, 0, false},
      {1, 100, 150, 0, true},  {1, 100, 150, -49, true}, {1, 100, 150, -50, false},
  };
  HrefWnd* label = new HrefWnd("text", nullptr, 0);
  ASSERT_NE(label, nullptr);
  for (const HitCase& c : cases) {
    // The fields are set by hand because this label has no window and is never painted; the paint
    // is what measures textWidth otherwise.
    label->rightAlign = c.rightAlign;
    label->width = c.width;
    label->textWidth = c.textWidth;
    for (const std::int16_t y : {0, 5, 500}) {
      EXPECT_EQ(label->HitTest(c.x, y), c.onText)
          << "right " << int(c.rightAlign) << " width " << c.width << " text " << c.textWidth << " x " << c.x;
    }
  }
  delete label;
}

TEST(HrefWndHitTest, NothingIsOnTheTextBeforeTheFirstPaint) {
  for (const std::uint8_t right : {0, 1}) {
    HrefWnd* label = new HrefWnd("text", "target", right);
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->target, "target");
    // An unmeasured label must miss on both alignments. With a width of 120 and no text width, the
    // right-aligned limit is x > 120, so even the last column, 119, is off the text.
    label->width = 120;
    for (const std::int16_t x : {0, 1, 60, 119}) EXPECT_FALSE(label->HitTest(x, 0)) << "x " << x;
    delete label;
  }
  // Without a target of its own, a label opens its text.
  HrefWnd* untargeted = new HrefWnd("home", nullptr, 0);
  ASSERT_NE(untargeted, nullptr);
  EXPECT_EQ(untargeted->target, untargeted->text);
  delete untargeted;
}

TEST(CreateLinkFont, IsUnderlinedRussianTwelvePixelsHigh) {
  HDC dc = win16::gdi::createRasterDC(50, 50);
  ASSERT_TRUE(dc);
  HFONT font = CreateLinkFont();
  ASSERT_TRUE(font);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  EXPECT_EQ(tm.tmUnderlined, 1);
  EXPECT_EQ(tm.tmCharSet, RUSSIAN_CHARSET);
  EXPECT_EQ(tm.tmItalic, 0);
  // Height less internal leading is the character height, the measure that a negative font height
  // asks for; the trace test below sees the same font as -12.
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 12);
  // GDI objects must not be deleted while selected into a device context, so the old font goes
  // back in before DeleteObject.
  SelectObject(dc, old);
  EXPECT_TRUE(DeleteObject(font));
  DeleteDC(dc);
}

// Walks the global object list and takes the first link that matches in both alignment and text:
// UiText[5] for the right-aligned mail link, UiText[7] for the left-aligned home link. Returns
// null when there is none, so callers assert on the result before using it.
HrefWnd* FindLink(bool rightAligned) {
  for (WndObj* o = ObjListHead; o != nullptr; o = o->nextObj)
    if (auto* link = dynamic_cast<HrefWnd*>(o); link != nullptr && (link->rightAlign != 0) == rightAligned &&
                                                link->text == (rightAligned ? UiText[5] : UiText[7]))
      return link;
  return nullptr;
}

// Pixels of the dialog's client surface in a row band that are clearly blue.
int BluePixels(HWND dlg, int left, int top, int right, int bottom) {
  // A missing surface gives -1, which fails both kinds of check made on the count, "more than 20"
  // and "exactly 0"; a plain 0 would let the second one pass.
  cairo_surface_t* s = win16::input::surfaceOf(dlg);
  if (s == nullptr) return -1;
  // Cairo requires a flush before the pixel memory is read directly, or pending drawing may be
  // absent from it.
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const std::ptrdiff_t stride = cairo_image_surface_get_stride(s);
  constexpr std::ptrdiff_t kBytesPerPixel = 4;  // ARGB32
  int count = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const unsigned char* p = data + y * stride + x * kBytesPerPixel;  // B, G, R, A
      // The limits let in pure blue (255, 0, 0 in this byte order) and slightly blended edge
      // pixels. White fails on green and red, and so does an even mix of blue and white at about
      // 255, 128, 128.
      if (p[0] > 150 && p[1] < 110 && p[2] < 110) ++count;
    }
  return count;
}

// Sets the cursor position in screen coordinates and sends the move in client coordinates. Both
// must name the same point, so ClientToScreen converts a copy in place while x and y stay as they
// were.
void MoveTo(HWND dlg, int x, int y) {
  POINT screen = {static_cast<INT16>(x), static_cast<INT16>(y)};
  ClientToScreen(dlg, &screen);
  headless::setCursorPos(screen.x, screen.y);
  headless::mouseMove(dlg, x, y);
}

TEST(HrefWndInDialog, PaintsBlueTextAgainstItsEdge) {
  DialogScript script;
  script.step([&] {
    HrefWnd* home = FindLink(false);
    HrefWnd* mail = FindLink(true);
    ASSERT_NE(home, nullptr);
    ASSERT_NE(mail, nullptr);
    ASSERT_GT(home->textWidth, 0) << "measured at the first paint";
    ASSERT_GT(mail->textWidth, 0);
    // The margin of 4 keeps the blank-area checks below from testing an empty band: they begin 2
    // pixels beyond the text, which leaves at least 3 columns to look at.
    ASSERT_LT(home->textWidth + 4, home->width);
    ASSERT_LT(mail->textWidth + 4, mail->width);
    const int top = home->y, bottom = home->y + home->height;
    EXPECT_GT(BluePixels(script.dlg, home->x, top, home->x + home->textWidth, bottom), 20);
    EXPECT_EQ(BluePixels(script.dlg, home->x + home->textWidth + 2, top, home->x + home->width, bottom), 0);
    // Right-aligned text ends at the label's right edge, so its left end is found by going back
    // textWidth from there.
    const int textLeft = mail->x + mail->width - mail->textWidth;
    EXPECT_GT(BluePixels(script.dlg, textLeft, top, mail->x + mail->width, bottom), 20);
    EXPECT_EQ(BluePixels(script.dlg, mail->x, top, textLeft - 2, bottom), 0);
  });
  script.run(kBirth);
}

// What the labels asked GDI for: blue transparent text in the link font at
// the top edge, against the left or the right edge of the label.
TEST(HrefWndInDialog, DrawsWithTheLinkFontInBlueAtTheTopEdge) {
  // The capture starts before the dialog does, so the labels' first paint is in it.
  support::TraceCapture capture;
  DialogScript script;
  script.step([&] {
    const std::vector<nlohmann::json> textOuts = capture.calls("TextOut");
    for (const bool mail : {false, true}) {
      HrefWnd* link = FindLink(mail);
      ASSERT_NE(link, nullptr);
      // A label may be painted more than once, so the last TextOut for its window is the one
      // checked. The pointer refers into textOuts, which stays unchanged while it is used.
      const nlohmann::json* last = nullptr;
      for (const auto& r : textOuts)
        if (r.value("hwnd", 0) == link->hwnd.h) last = &r;
      ASSERT_NE(last, nullptr) << "mail " << mail;
      const nlohmann::json& r = *last;
      EXPECT_EQ(r.value("text", ""), win16::cp::toUtf8(link->text));
      // Here x counts from the label's own left edge, not the dialog's: 0 for the home link, the
      // width less the text width for the mail link.
      EXPECT_EQ(r.value("x", -1), mail ? link->width - link->textWidth : 0);
      EXPECT_EQ(r.value("y", -1), 0);
      EXPECT_EQ(r.value("width", -1), link->textWidth);
      EXPECT_EQ(r.value("textColor", ""), "#0000ff");
      EXPECT_EQ(r.value("bkMode", ""), "transparent");
      const nlohmann::json& font = r["font"];
      ASSERT_TRUE(font.is_object());
      EXPECT_EQ(font.value("face", ""), "Arial");
      EXPECT_EQ(font.value("height", 0), -12);
      EXPECT_EQ(font.value("underline", false), true);
      EXPECT_EQ(font.value("charset", 0), 204);
    }
  });
  script.run(kBirth);
}

TEST(HrefWndInDialog, HandCursorOnlyOverTheText) {
  DialogScript script;
  const HCURSOR arrow = LoadCursor(HINSTANCE(), IDC_ARROW);
  struct Spot {
    bool mail;
    int dx;  // from the left edge of the label; negative: from its right edge
    bool hand;
  };
  const Spot spots[] = {{false, 2, true}, {false, -2, false}, {true, -2, true}, {true, 2, false}};
  for (const Spot& spot : spots) {
    // The spot is captured by value because the loop variable is gone by the time script.run()
    // plays the steps. The script itself outlives them and can be taken by reference.
    script.step([&script, spot] {
      HrefWnd* link = FindLink(spot.mail);
      ASSERT_NE(link, nullptr);
      // A negative dx counts back from the right edge: -2 on a label at x 10 with width 100 gives
      // 108.
      const int x = spot.dx >= 0 ? link->x + spot.dx : link->x + link->width + spot.dx;
      MoveTo(script.dlg, x, link->y + link->height - 2);
    });
    script.step([&script, spot, arrow] {
      (void)script;
      const HCURSOR shown = GetCursor();
      if (spot.hand) {
        EXPECT_EQ(shown, hHandCursor) << "mail " << spot.mail << " dx " << spot.dx;
      } else {
        EXPECT_EQ(shown, arrow) << "mail " << spot.mail << " dx " << spot.dx;
      }
    });
  }
  // If the hand cursor had failed to load, the comparison above could hold between two null
  // handles; this rules that out.
  script.step([&] { EXPECT_TRUE(static_cast<bool>(hHandCursor)); });
  script.run(kBirth);
}

TEST(HrefWndInDialog, ClickOnTheTextOpensTheTargetAndBesideItNothing) {
  support::TraceCapture capture;
  DialogScript script;
  // Declared outside the steps because one step stores it and a later one compares against it.
  HWND focusBefore{};
  script.step([&] {
    focusBefore = GetFocus();
    HrefWnd* home = FindLink(false);
    HrefWnd* mail = FindLink(true);
    ASSERT_NE(home, nullptr);
    ASSERT_NE(mail, nullptr);
    // Beside the text of each label: nothing, not even a change of focus.
    headless::click(script.dlg, home->x + home->width - 2, home->y + 2);
    // Both clicks land inside the labels but on the blank side: the right end of the left-aligned
    // one and the left end of the right-aligned one.
    headless::click(script.dlg, mail->x + 2, mail->y + 2);
  });
  script.step([&] {
    EXPECT_TRUE(headless::record().shellOpens.empty());
    EXPECT_EQ(GetFocus(), focusBefore);
    HrefWnd* home = FindLink(false);
    HrefWnd* mail = FindLink(true);
    // On the text, and below it within the label: y is not looked at.
    headless::click(script.dlg, home->x + 1, home->y + home->height - 1);
    headless::click(script.dlg, mail->x + mail->width - 1, mail->y + 1);
  });
  // The opens are listed in the order of the clicks. The home link opens its own text, UiText[7],
  // while the mail link shows UiText[5] but opens UiText[6], a mailto address with a subject.
  script.step([&] {
    const auto& opens = headless::record().shellOpens;
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[0], win16::cp::toUtf8(UiText[7]));
    EXPECT_EQ(opens[1], win16::cp::toUtf8(UiText[6]));
    EXPECT_EQ(opens[1].rfind("mailto:", 0), 0u);
    EXPECT_NE(opens[1].find("?Subject=ZEPH"), std::string::npos);
    // The trace shows both, on the headless host that launches nothing.
    const std::vector<nlohmann::json> opened = capture.calls("ShellOpen");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].value("target", ""), opens[0]);
    EXPECT_EQ(opened[1].value("target", ""), opens[1]);
    EXPECT_EQ(opened[1].value("host", ""), "headless");
  });
  script.run(kBirth);
}

// Text wider than the label: the left-aligned one is cut at its right edge,
// the right-aligned one starts left of it; every point is on the text.
TEST(HrefWndInDialog, TextWiderThanTheLabelCountsEverywhere) {
  DialogScript script;
  HWND holder{};
  HrefWnd* narrow[2] = {};
  script.step([&] {
    // A window of its own, so that nothing lies over the labels.
    holder = CreateWindowEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 40, 40, 200, 100, HWND(), HMENU(), hAppInstance,
                            nullptr);
    ASSERT_TRUE(holder);
    // The index doubles as the alignment flag and sets the row: y is 10 for the left-aligned label
    // and 40 for the right-aligned one, so at height 16 they do not overlap.
    for (std::uint8_t right = 0; right < 2; ++right) {
      // The label is not deleted here: once created in the holder it goes with its window, so a
      // delete in the test would free it twice.
      HrefWnd* label = new HrefWnd(UiText[7], nullptr, right);
      ASSERT_NE(label, nullptr);
      label->x = 20;
      label->y = static_cast<std::int16_t>(10 + 30 * right);
      label->width = 30;
      label->height = 16;
      ASSERT_NE(label->Create(holder), nullptr);
      narrow[right] = label;
    }
  });
  script.step([&] {
    for (std::uint8_t right = 0; right < 2; ++right) {
      HrefWnd* label = narrow[right];
      // The width is known only after a paint, so it is checked in a step after the one that
      // creates the labels.
      EXPECT_GT(label->textWidth, label->width);
      for (const int dx : {0, 15, 29}) EXPECT_TRUE(label->HitTest(static_cast<std::int16_t>(dx), 3));
      // Each click goes to the end where shorter text would leave a blank: the last column, 29, of
      // the left-aligned label and column 0 of the right-aligned one.
      headless::click(holder, label->x + (right ? 0 : 29), label->y + 3);
    }
  });
  script.step([&] {
    const auto& opens = headless::record().shellOpens;
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[0], win16::cp::toUtf8(UiText[7]));
    EXPECT_EQ(opens[1], win16::cp::toUtf8(UiText[7]));
    // The count is taken just before the holder is destroyed, so the difference of 2 is that of
    // the two labels and not of earlier allocations.
    const int blocks = win16::kernel::liveLocalBlocks();
    DestroyWindow(holder);
    EXPECT_EQ(win16::kernel::liveLocalBlocks(), blocks - 2) << "the labels go with their windows";
  });
  script.run(kBirth);
}

}  // namespace
