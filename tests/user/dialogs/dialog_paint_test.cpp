// How the controls look: a pixel test per kind, and PNG snapshots of a
// dialog with every kind of control and of the program's own template.
#include <string>

#include "support/dialog_fixture.h"

namespace {

using namespace dialog_test;
namespace headless = win16::headless;

std::string inBuild(const char* name) { return std::string(ZEPH_BINARY_DIR) + "/" + name; }

// Black pixels in a row of a window, between two x (end excluded).
int blackRun(HWND top, int y, int x0, int x1) {
  int n = 0;
  // Every black pixel in the span counts, wherever it lies: with x0 = 10 and x1 = 15, one white
  // pixel among the five gives 4. A result equal to the width therefore proves an unbroken line,
  // and a smaller one tells how much is missing.
  for (int x = x0; x < x1; ++x) n += pixel(top, x, y) == kBlack;
  return n;
}

class LookTest : public DialogTest {
 protected:
  // Runs the every-kind dialog; `look` gets it fully painted.
  void look(const std::function<void()>& prepare, const std::function<void()>& check) {
    record.endOn = {};
    // Preparation gets a step of its own, so whatever it sets off, such as a change of focus or
    // size, goes through the modal loop before the pixels are read. Both callbacks are copied, but
    // what they capture by reference is still alive, because run() does not return before the
    // dialog has ended.
    steps({[=] {
             // Tests with nothing to prepare pass nullptr, which makes an empty std::function;
             // calling that would throw.
             if (prepare) prepare();
           },
           [=, this] {
             // Paints whatever is still invalid now, so that check() does not read pixels from
             // before the last change.
             UpdateWindow(dlg);
             check();
             EndDialog(dlg, 0);
           }});
    run(everyKindTemplate());
  }
};

TEST_F(LookTest, PushButtonHasAOnePixelBlackBorderWithCutCorners) {
  look(nullptr, [&] {
    const RECT r = rectInTop(GetDlgItem(dlg, IDCANCEL));
    const int midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
    // The edges are sampled at their midpoints, away from the cut corners. The right and bottom of
    // a RECT are exclusive, so the last row is bottom - 1 and the last column right - 1.
    EXPECT_EQ(pixel(dlg, midX, r.top), kBlack);
    EXPECT_EQ(pixel(dlg, midX, r.bottom - 1), kBlack);
    EXPECT_EQ(pixel(dlg, r.left, midY), kBlack);
    EXPECT_EQ(pixel(dlg, r.right - 1, midY), kBlack);
    EXPECT_NE(pixel(dlg, midX, r.top + 1), kBlack) << "one pixel only";
    EXPECT_EQ(pixel(dlg, r.left + 1, r.top + 1), kWhite) << "the bevel's light edge";
    EXPECT_EQ(pixel(dlg, r.left, r.top), kWhite) << "the corner is cut off";
    EXPECT_EQ(pixel(dlg, r.left + 4, midY), kFace);
  });
}

TEST_F(LookTest, DefaultButtonBorderIsTwoPixelsAndMovesWithTheFocus) {
  look([&] { SetFocus(GetDlgItem(dlg, 201)); },
       [&] {
         const RECT more = rectInTop(GetDlgItem(dlg, 201));
         const RECT ok = rectInTop(GetDlgItem(dlg, IDOK));
         const int x = (more.left + more.right) / 2;
         EXPECT_EQ(pixel(dlg, x, more.top), kBlack);
         EXPECT_EQ(pixel(dlg, x, more.top + 1), kBlack) << "the focused push button looks default";
         EXPECT_EQ(pixel(dlg, more.left + 1, (more.top + more.bottom) / 2), kBlack);
         // The second row tells the two looks apart: a heavy border is black at top and top + 1, a
         // plain one only at top.
         EXPECT_NE(pixel(dlg, (ok.left + ok.right) / 2, ok.top + 1), kBlack) << "OK gave up the heavy border";
       });
}

TEST_F(LookTest, GroupBoxCaptionSitsInAGapOfTheFrame) {
  look(nullptr, [&] {
    const RECT r = rectInTop(GetDlgItem(dlg, 300));
    // The frame's top line is the first row, from the top, black at its left end.
    int line = -1;
    // Two neighbouring black pixels are required, so a single dark pixel is not taken for the
    // line. The search ends at the first hit or after 16 rows; without a hit, line stays -1 and
    // the assertion below fails.
    for (int y = r.top; y < r.top + 16 && line < 0; ++y) {
      if (pixel(dlg, r.left, y) == kBlack && pixel(dlg, r.left + 1, y) == kBlack) line = y;
    }
    // A failed ASSERT returns from this lambda only; look() still calls EndDialog afterwards, so
    // the loop ends normally.
    ASSERT_GT(line, r.top) << "the line runs through the middle of the caption";
    const int w = r.right - r.left;
    EXPECT_EQ(pixel(dlg, r.right - 2, line), kBlack) << "the line resumes after the caption";
    // More than 20 pixels of the row must not be black: a box 100 wide may have at most 79. Black
    // letter pixels crossing this row count as well, which is why the bound is loose.
    EXPECT_LT(blackRun(dlg, line, r.left, r.right), w - 20) << "a gap for the caption";
    EXPECT_EQ(blackRun(dlg, r.bottom - 1, r.left, r.right), w) << "the bottom line is whole";
    // Above the line, at the left end, there is no frame.
    EXPECT_EQ(pixel(dlg, r.left, r.top), kWhite);
  });
}

TEST_F(LookTest, EditHasABorderAndASteadyCaretOnlyWhileFocused) {
  std::uint32_t caretFocused = 0, caretUnfocused = 0, borderLeft = 0;
  record.endOn = {};
  HWND edit;
  auto caretPixel = [&] {
    const RECT r = rectInTop(edit);
    return pixel(dlg, r.left + 2, (r.top + r.bottom) / 2);  // border, margin, then the caret at the start
  };
  // Three steps instead of look(), because two paintings are compared. The first step must run
  // before caretPixel is used, since it sets edit; the others sample with the focus in the edit
  // and then after it has moved to OK.
  steps({[&] {
           edit = GetDlgItem(dlg, 100);
           SetWindowText(edit, "");  // no letters where the caret goes
         },
         [&] {
           UpdateWindow(dlg);
           caretFocused = caretPixel();
           const RECT r = rectInTop(edit);
           borderLeft = pixel(dlg, r.left, (r.top + r.bottom) / 2);
           SetFocus(GetDlgItem(dlg, IDOK));
         },
         [&] {
           UpdateWindow(dlg);
           caretUnfocused = caretPixel();
           EndDialog(dlg, 0);
         }});
  run(everyKindTemplate());
  EXPECT_EQ(borderLeft, kBlack);
  EXPECT_EQ(caretFocused, kBlack);
  EXPECT_EQ(caretUnfocused, kWhite);
}

TEST_F(LookTest, FocusedEditShowsItsSelectionHighlighted) {
  look(nullptr, [&] {
    const RECT r = rectInTop(GetDlgItem(dlg, 100));
    int highlighted = 0;
    // The loops leave out the outermost pixel on each side, which is the border. Colours read as
    // 0xRRGGBB, so 0x000080 is dark blue.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
      for (int x = r.left + 1; x < r.right - 1; ++x) highlighted += pixel(dlg, x, y) == 0x000080;
    }
    EXPECT_GT(highlighted, 40) << "\"abc\" is selected when the dialog starts";
  });
}

TEST_F(LookTest, BlackFrameIsAOnePixelOutlineAroundAnUntouchedInside) {
  look(nullptr, [&] {
    const RECT r = rectInTop(GetDlgItem(dlg, 401));
    const int w = r.right - r.left, h = r.bottom - r.top;
    EXPECT_EQ(blackRun(dlg, r.top, r.left, r.right), w);
    EXPECT_EQ(blackRun(dlg, r.bottom - 1, r.left, r.right), w);
    int leftEdge = 0;
    // A row counts only when both its left and right pixels are black, so the total reaches h only
    // if neither side has a hole.
    for (int y = r.top; y < r.bottom; ++y)
      leftEdge += pixel(dlg, r.left, y) == kBlack && pixel(dlg, r.right - 1, y) == kBlack;
    EXPECT_EQ(leftEdge, h);
    EXPECT_EQ(blackRun(dlg, r.top + h / 2, r.left + 1, r.right - 1), 0) << "the dialog's white shows inside";
  });
}

TEST_F(LookTest, StaticTextWrapsAtWordsWithinItsWidth) {
  // Dark pixels in a band of rows: some letter is drawn there.
  auto inked = [&](const RECT& r, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = r.left; x < r.right; ++x) n += pixel(dlg, x, y) != kWhite;
    }
    return n;
  };
  int lineH = 0;
  look(
      [&] {
        HWND label = GetDlgItem(dlg, 400);
        RECT r = rectInTop(label);
        TEXTMETRIC tm{};
        HDC hdc = GetDC(label);
        // A DC from GetDC starts with the system font; without selecting the label's own font,
        // tmHeight would measure the wrong one and the three bands below would not match the lines
        // drawn.
        SelectObject(hdc, HFONT(static_cast<WORD>(SendMessage(label, WM_GETFONT, 0, 0))));
        GetTextMetrics(hdc, &tm);
        ReleaseDC(label, hdc);
        lineH = tm.tmHeight;
        // As wide as "A static text" and three lines high.
        SetWindowPos(label, HWND(), 0, 0, 95, 3 * lineH, SWP_NOMOVE | SWP_NOZORDER);
        (void)r;
      },
      [&] {
        // The rectangle is fetched again because the preparation resized the label. With lineH =
        // 16 the bands are rows 0-15, 16-31 and 32-47 from its top.
        const RECT r = rectInTop(GetDlgItem(dlg, 400));
        EXPECT_GT(inked(r, r.top, r.top + lineH), 0);
        EXPECT_GT(inked(r, r.top + lineH, r.top + 2 * lineH), 0) << "a second line";
        EXPECT_GT(inked(r, r.top + 2 * lineH, r.top + 3 * lineH), 0) << "and a third";
        // No letter is cut at the right edge: the last column stays white.
        EXPECT_EQ(inked(RECT{static_cast<INT16>(r.right - 1), r.top, r.right, r.bottom}, r.top, r.bottom), 0);
      });
}

TEST_F(LookTest, SnapshotOfEveryKindOfControl) {
  // Only the writing of the file is checked; the picture is not compared with anything.
  look(nullptr, [&] { EXPECT_TRUE(headless::writePng(dlg, inBuild("dialogs_every_kind.png"))); });
}

// A dialog procedure is a plain function and cannot capture, so the brush reaches it through this
// variable, which must be set before the dialog starts.
HBRUSH redBrush;
BOOL ColouringProc(HWND hdlg, UINT message, WPARAM wParam, LPARAM lParam) {
  // For WM_CTLCOLOR the low word of lParam is the control's handle and wParam is the DC it will
  // draw with. The answer is the background brush, returned as the procedure's result; all other
  // messages and controls go on to RecordingProc.
  if (message == WM_CTLCOLOR && HWND(LOWORD(lParam)) == GetDlgItem(hdlg, 400)) {
    SetTextColor(HDC(static_cast<WORD>(wParam)), RGB(255, 255, 0));
    return static_cast<BOOL>(redBrush.h);
  }
  return RecordingProc(hdlg, message, wParam, lParam);
}

TEST_F(LookTest, ParentColoursAStaticThroughCtlColor) {
  redBrush = CreateSolidBrush(RGB(255, 0, 0));
  int red = 0, yellow = 0, editWhite = 0;
  steps({[&] {
    UpdateWindow(dlg);
    const RECT r = rectInTop(GetDlgItem(dlg, 400));
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        // RGB(255, 0, 0) is 0x0000FF as a COLORREF, but pixel() gives red in the high byte, hence
        // 0xFF0000 here.
        red += pixel(dlg, x, y) == 0xFF0000;
        yellow += pixel(dlg, x, y) == 0xFFFF00;
      }
    }
    const RECT e = rectInTop(GetDlgItem(dlg, 100));
    editWhite = pixel(dlg, e.right - 3, e.top + 2) == kWhite;  // the default answer: the window colour
    EndDialog(dlg, 0);
  }});
  DialogBoxParam(win16::res::programInstance(), everyKindTemplate(), HWND(), ColouringProc, 0);
  // The brush is used by every painting of the static, so it may be deleted only once the dialog
  // has returned.
  DeleteObject(redBrush);
  EXPECT_GT(red, 100) << "the brush the procedure gave";
  EXPECT_GT(yellow, 10) << "the text colour it set";
  EXPECT_TRUE(editWhite);
}

BOOL PlainProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

TEST_F(LookTest, SnapshotOfTheProgramsTemplate) {
  steps({[&] {
    UpdateWindow(dlg);
    EXPECT_TRUE(headless::writePng(dlg, inBuild("dialogs_biodlg.png")));
    EndDialog(dlg, 0);
  }});
  // Zero comes from the step's EndDialog; a template that could not be loaded would give -1.
  EXPECT_EQ(DialogBoxParam(win16::res::programInstance(), "BIODLG", HWND(), PlainProc, 0), 0);
}

}  // namespace
