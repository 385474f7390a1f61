// The dialog as it first appears: texts, fields, the chart and the labels in
// place of their placeholders, the field limits, sizing and minimising.
#include <gtest/gtest.h>

#include "gdi/surface_dc.h"
#include "kernel/counts.h"
#include "link/href_wnd.h"
#include "support/dialog_checks.h"
#include "support/dialog_script.h"
#include "texts/ui_text.h"

namespace {

using namespace zeph_test;
namespace headless = win16::headless;

constexpr CalDate kBirth = {16, 3, 1973};

// A rectangle of dialog units in the dialog's pixels.
RECT Pixels(HWND dlg, INT16 left, INT16 top, INT16 width, INT16 height) {
  // The edges are converted, not the sizes, so a width in pixels is the difference of two rounded
  // edges. For the chart's place, left 2 and width 303 give a right edge of 305 units.
  RECT rc = {left, top, static_cast<INT16>(left + width), static_cast<INT16>(top + height)};
  MapDialogRect(dlg, &rc);
  return rc;
}

// Compares the position that the object itself records, not the one its window reports. A failed
// ASSERT leaves only this helper, so a caller that goes on to use the object must check it again.
void ExpectPlacedAt(const WndObj* obj, const RECT& rc) {
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->x, rc.left);
  EXPECT_EQ(obj->y, rc.top);
  EXPECT_EQ(obj->width, rc.right - rc.left);
  EXPECT_EQ(obj->height, rc.bottom - rc.top);
}

// Walks the list of live window objects and returns the first label with the wanted alignment. The
// cast skips objects of other kinds. Null means that there is no such label, which is also how a
// test sees that the labels are gone; the pointer holds only while the dialog is up.
HrefWnd* FindLink(bool rightAligned) {
  for (WndObj* o = ObjListHead; o != nullptr; o = o->nextObj)
    if (auto* link = dynamic_cast<HrefWnd*>(o); link != nullptr && (link->rightAlign != 0) == rightAligned) return link;
  return nullptr;
}

TEST(MainDialogStart, ShowsTextsBirthDateAndTodayWithTheChartForToday) {
  DialogScript script;
  // The checks sit in a step, so the flag proves after the run that the step was reached at all.
  bool looked = false;
  script.step([&] {
    looked = true;
    HWND dlg = script.dlg;
    EXPECT_EQ(WindowText(dlg), kTitle);
    EXPECT_EQ(FieldText(dlg, 200), UiText[9]);
    EXPECT_EQ(FieldText(dlg, 207), UiText[10]);
    EXPECT_EQ(FieldText(dlg, 2), UiText[8]);
    EXPECT_EQ(FieldText(dlg, 106), UiText[11]);
    EXPECT_EQ(FieldText(dlg, 107), UiText[12]);
    EXPECT_EQ(FieldText(dlg, 110), kVersionText);

    const CalDate today = Today();
    EXPECT_EQ(FieldText(dlg, 100), "16");
    EXPECT_EQ(FieldText(dlg, 101), "3");
    EXPECT_EQ(FieldText(dlg, 102), "1973");
    EXPECT_EQ(FieldText(dlg, 103), std::to_string(today.day));
    EXPECT_EQ(FieldText(dlg, 104), std::to_string(today.month));
    EXPECT_EQ(FieldText(dlg, 105), std::to_string(today.year));

    ASSERT_NE(ChartObj, nullptr);
    EXPECT_TRUE(IsWindow(ChartObj->hwnd));
    EXPECT_TRUE(DateIs(ChartObj->birthDate, 16, 3, 1973));
    EXPECT_TRUE(DateIs(ChartObj->calcDate, today.day, today.month, today.year));

    // The focus starts on the default button.
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 200));
    // The icon is loaded by the time the dialog is up; the minimised dialog draws it.
    EXPECT_NE(hDialogIcon, HICON());
  });
  script.run(kBirth);
  EXPECT_TRUE(looked);
  EXPECT_EQ(ChartObj, nullptr) << "Close deletes the chart";
}

// A birth date that the chart refuses (31 April) leaves the fields as they
// are and the chart on today against today: the days around today, with no
// days or years lived.
TEST(MainDialogStart, ARejectedBirthDateStartsTheChartOnTodayAgainstToday) {
  DialogScript script;
  bool looked = false;
  script.step([&] {
    looked = true;
    const CalDate today = Today();
    // The fields show the birth date as it was given, although the chart has refused it.
    EXPECT_EQ(FieldText(script.dlg, 100), "31");
    EXPECT_EQ(FieldText(script.dlg, 101), "4");
    ASSERT_NE(ChartObj, nullptr);
    EXPECT_TRUE(DateIs(ChartObj->calcDate, today.day, today.month, today.year));
    EXPECT_TRUE(DateIs(ChartObj->birthDate, today.day, today.month, today.year));
    // Both dates of the chart are today, and the distance between them is 0.
    EXPECT_EQ(DaysLived, 0);
    EXPECT_EQ(ChartObj->labelYear, today.year);
  });
  script.run(CalDate{31, 4, 1980});
  EXPECT_TRUE(looked);
}

TEST(MainDialogStart, ChartAndLabelsTakeThePlacesOfTheirPlaceholders) {
  DialogScript script;
  script.step([&] {
    HWND dlg = script.dlg;
    // The placeholders, 300 for the chart and 108 and 109 for the labels, are only there to mark
    // places in the dialog template and must be gone once the real windows stand there.
    EXPECT_FALSE(GetDlgItem(dlg, 300));
    EXPECT_FALSE(GetDlgItem(dlg, 108));
    EXPECT_FALSE(GetDlgItem(dlg, 109));
    // The chart starts where its placeholder was; its size follows the
    // dialog from the first WM_SIZE on (ChartFollowsTheDialogSize).
    const RECT spot = Pixels(dlg, 2, 52, 303, 138);
    ASSERT_NE(ChartObj, nullptr);
    RECT chart{};
    // Window rectangles come in screen coordinates, while the expected places are relative to the
    // dialog, so the corners are converted before they are compared.
    GetWindowRect(ChartObj->hwnd, &chart);
    POINT topLeft = {chart.left, chart.top};
    ScreenToClient(dlg, &topLeft);
    EXPECT_EQ(topLeft.x, spot.left);
    EXPECT_EQ(topLeft.y, spot.top);
    RECT client{};
    GetClientRect(dlg, &client);
    EXPECT_EQ(chart.right - chart.left, client.right - 10);
    POINT bottomRight = {chart.right, chart.bottom};
    ScreenToClient(dlg, &bottomRight);
    EXPECT_EQ(bottomRight.y, client.bottom - 5);
    HrefWnd* home = FindLink(false);
    HrefWnd* mail = FindLink(true);
    ExpectPlacedAt(home, Pixels(dlg, 4, 35, 205, 10));
    ExpectPlacedAt(mail, Pixels(dlg, 214, 35, 88, 10));
    // ExpectPlacedAt cannot stop this step when a label is missing, so the pointers are checked
    // here before they are used.
    ASSERT_NE(home, nullptr);
    ASSERT_NE(mail, nullptr);
    EXPECT_STREQ(home->text, UiText[7]);
    EXPECT_STREQ(home->target, UiText[7]);
    // The mail label shows one string and opens another, unlike the home label, whose text is also
    // its target.
    EXPECT_STREQ(mail->text, UiText[5]);
    EXPECT_STREQ(mail->target, UiText[6]);
    EXPECT_EQ(GetParent(home->hwnd), dlg);
    EXPECT_EQ(GetParent(ChartObj->hwnd), dlg);
  });
  script.run(kBirth);
  EXPECT_EQ(FindLink(false), nullptr) << "the labels go with the dialog";
  EXPECT_EQ(FindLink(true), nullptr);
}

TEST(MainDialogStart, FieldsTakeNoMoreThanTheirDigits) {
  DialogScript script;
  // Days and months take two digits and years four, so the third digit of 123 and the last two of
  // 123456 are dropped while typing.
  script.typeInto(100, "123").typeInto(101, "456").typeInto(102, "123456");
  script.typeInto(103, "789").typeInto(104, "987").typeInto(105, "98765");
  script.step([&] {
    EXPECT_EQ(FieldText(script.dlg, 100), "12");
    EXPECT_EQ(FieldText(script.dlg, 101), "45");
    EXPECT_EQ(FieldText(script.dlg, 102), "1234");
    EXPECT_EQ(FieldText(script.dlg, 103), "78");
    EXPECT_EQ(FieldText(script.dlg, 104), "98");
    EXPECT_EQ(FieldText(script.dlg, 105), "9876");
  });
  script.run(kBirth);
}

// The fields lie inside their group boxes; a click still reaches them.
TEST(MainDialogStart, ClickIntoAFieldGivesItTheFocus) {
  DialogScript script;
  for (INT16 id = 100; id <= 105; ++id) {
    script.click(id);
    // The id is copied into the step because the loop variable no longer exists when the step
    // runs.
    script.step([&script, id] { EXPECT_EQ(GetFocus(), GetDlgItem(script.dlg, id)) << "field " << id; });
  }
  script.run(kBirth);
}

// Whatever the size, the chart is 10 pixels narrower than the client area
// and ends 5 pixels above its bottom, at the position it started at.
TEST(MainDialogStart, ChartFollowsTheDialogSize) {
  struct Size {
    int width, height;
  };
  // Client sizes, all above the minimum. They grow and shrink width and height separately, so that
  // an error in one direction is not hidden by the other.
  const Size sizes[] = {{800, 600}, {640, 700}, {1000, 420}};
  DialogScript script;
  RECT startChart{};
  TrackSize startSize{};
  script.step([&] {
    GetWindowRect(ChartObj->hwnd, &startChart);
    RECT outer{};
    GetWindowRect(script.dlg, &outer);
    // The outer size with frame and caption, because the minimum that WM_GETMINMAXINFO reports is
    // measured on the whole window.
    startSize = {static_cast<std::int16_t>(outer.right - outer.left),
                 static_cast<std::int16_t>(outer.bottom - outer.top)};
    MINMAXINFO info{};
    // Odd values put in beforehand, to show that the dialog writes the minimum size and leaves
    // this field alone.
    info.ptMaxSize = {1234, 567};
    SendMessage(script.dlg, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, startSize.width);
    EXPECT_EQ(info.ptMinTrackSize.y, startSize.height);
    EXPECT_EQ(info.ptMaxSize.x, 1234) << "other fields stay as the system filled them";
    EXPECT_EQ(info.ptMaxSize.y, 567);
  });
  for (const Size& s : sizes) {
    // The resize has a step of its own, and the check follows in the next one, when the dialog has
    // handled its new size.
    script.step([&script, s] { headless::resize(script.dlg, s.width, s.height); });
    script.step([&script, &startChart, s] {
      RECT client{};
      GetClientRect(script.dlg, &client);
      ASSERT_EQ(client.right, s.width);
      ASSERT_EQ(client.bottom, s.height);
      RECT rc{};
      GetWindowRect(ChartObj->hwnd, &rc);
      POINT topLeft = {rc.left, rc.top};
      POINT bottomRight = {rc.right, rc.bottom};
      ScreenToClient(script.dlg, &topLeft);
      ScreenToClient(script.dlg, &bottomRight);
      // The starting corner was saved in screen coordinates. Converting it now gives the old place
      // only because the dialog's client area has kept its origin on the screen.
      POINT startTopLeft = {startChart.left, startChart.top};
      ScreenToClient(script.dlg, &startTopLeft);
      EXPECT_EQ(topLeft.x, startTopLeft.x);
      EXPECT_EQ(topLeft.y, startTopLeft.y);
      // For 800 by 600 the chart is 790 pixels wide and its bottom edge is at 595.
      EXPECT_EQ(rc.right - rc.left, s.width - 10);
      EXPECT_EQ(bottomRight.y, s.height - 5);
    });
  }
  // The minimum stays the size at start, not the size of the moment, and
  // dragging smaller stops there.
  script.step([&] {
    // Asked again after three resizes: an answer that followed the current size would now differ
    // from the one at start.
    MINMAXINFO info{};
    SendMessage(script.dlg, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, startSize.width);
    EXPECT_EQ(info.ptMinTrackSize.y, startSize.height);
    // Smaller than the minimum in both directions, so the window must stop at its starting size.
    headless::resize(script.dlg, 120, 90);
  });
  script.step([&] {
    RECT outer{};
    GetWindowRect(script.dlg, &outer);
    EXPECT_EQ(outer.right - outer.left, startSize.width);
    EXPECT_EQ(outer.bottom - outer.top, startSize.height);
  });
  script.run(kBirth);
}

TEST(MainDialogStart, MinimisedDialogDrawsItsIconAndComesBackWhole) {
  DialogScript script;
  RECT before{};
  script.step([&] {
    GetWindowRect(ChartObj->hwnd, &before);
    headless::minimize(script.dlg, true);
  });
  script.step([&] {
    EXPECT_TRUE(IsIconic(script.dlg));
    const LRESULT icon = SendMessage(script.dlg, WM_QUERYDRAGICON, 0, 0);
    // The reply to WM_QUERYDRAGICON carries the icon handle in its low 16 bits, so only these are
    // compared.
    EXPECT_EQ(static_cast<WORD>(icon), static_cast<WORD>(hDialogIcon));
    EXPECT_NE(icon, 0);
    // The procedure is called directly because its own return value matters here: TRUE says that
    // it has painted, and FALSE leaves the message to the dialog manager.
    EXPECT_EQ(MainDlgProc(script.dlg, WM_PAINT, 0, 0), TRUE) << "the icon is drawn";
    headless::minimize(script.dlg, false);
  });
  script.step([&] {
    EXPECT_FALSE(IsIconic(script.dlg));
    EXPECT_EQ(MainDlgProc(script.dlg, WM_PAINT, 0, 0), FALSE) << "the dialog manager paints";
    RECT after{};
    GetWindowRect(ChartObj->hwnd, &after);
    // Minimising must not leave the chart with the size of an icon, so its old size is expected
    // after the restore.
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
  });
  script.run(kBirth);
}

// A run gives back every GDI object and local-heap block it took: the
// chart, the labels, their fonts and every painting.
TEST(MainDialogStart, RunReturnsGdiObjectsAndHeapBlocks) {
  DialogScript warmUp;
  // One whole run comes before the counting, so that anything set up once and kept for later runs
  // is not taken for a loss.
  warmUp.run(kBirth);
  const int objects = win16::gdi::liveObjectCount();
  const int blocks = win16::kernel::liveLocalBlocks();

  DialogScript script;
  int blocksDuring = 0;
  // Moves the date, calculates and resizes, so that the counts also cover redrawing the chart and
  // not just opening and closing the dialog.
  script.click(204).click(200).step([&] { headless::resize(script.dlg, 900, 650); });
  script.step([&] { blocksDuring = win16::kernel::liveLocalBlocks(); });
  script.run(kBirth);
  // Without this rise during the run, the equal counts below would prove nothing about the heap.
  EXPECT_GT(blocksDuring, blocks) << "the chart and the labels live on the local heap";
  EXPECT_EQ(win16::gdi::liveObjectCount(), objects);
  EXPECT_EQ(win16::kernel::liveLocalBlocks(), blocks);
}

}  // namespace
