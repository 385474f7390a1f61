// The single-line edit: typing, editing keys, selection by keys and mouse,
// the clipboard, the text limit and its beep, and its notifications.
#include "support/dialog_fixture.h"
#include "user/controls/controls.h"

namespace {

using namespace dialog_test;
namespace headless = win16::headless;

// The tests here drive one edit control, number 100, inside a running dialog. Each test hands
// runSteps a list of lambdas that run in order while the dialog is up. Keys and mouse input from
// headless are checked in a later step than the one that makes them, while SendMessage acts at
// once and can be checked on the next line. The lambdas capture the test's locals by reference, so
// results saved there can be compared after runSteps returns, when the dialog and its edit no
// longer exist.
class EditTest : public DialogTest {
 protected:
  // Looked up on each call, since every run has a new dialog. It is of use only inside a step.
  HWND edit() const { return GetDlgItem(dlg, 100); }
  std::string text() const { return textOf(edit()); }
  LRESULT sel() const { return SendMessage(edit(), EM_GETSEL, 0, 0); }
  // Start goes in the low word and end in the high word, the layout of both the EM_GETSEL result
  // and the EM_SETSEL lParam: range(1, 3) is 0x00030001.
  static LRESULT range(WORD a, WORD b) { return static_cast<LRESULT>(MAKELONG(a, b)); }
  // Runs the dialog with these steps after the first look; the edit has the
  // focus with "abc" all selected.
  void runSteps(std::vector<std::function<void()>> s) {
    record.endOn = {};
    // The step added last ends the dialog, so a test's own steps need not, and run() can return.
    s.push_back([&] { EndDialog(dlg, 0); });
    steps(std::move(s));
    run(everyKindTemplate());
  }
};

TEST_F(EditTest, TypingReplacesTheSelectionAndReadsBack) {
  std::string after;
  runSteps({[&] { headless::typeText(dlg, "12\xE0"); },  // "12а"
            [&] {
              after = text();
              // The first key replaced "abc" and the others followed it, so the caret stands after
              // three characters with nothing selected.
              EXPECT_EQ(sel(), range(3, 3));
              // Moving the focus here, before the dialog closes, gives the one EN_KILLFOCUS
              // counted below.
              SetFocus(GetDlgItem(dlg, IDOK));
            }});
  EXPECT_EQ(after, "12\xE0");
  EXPECT_EQ(record.count(100, EN_KILLFOCUS), 1);
  // One change for each typed character at the least; extra notifications are allowed.
  EXPECT_GE(record.count(100, EN_CHANGE), 3);
  EXPECT_GE(record.count(100, EN_SETFOCUS), 1);
}

struct KeyCase {
  const char* name;
  std::vector<std::pair<UINT, bool>> keys;  // key, with Shift
  const char* text;
  // Equal values mean a bare caret at that position.
  WORD selStart, selEnd;
};

TEST_F(EditTest, EditingAndCaretKeys) {
  // Every case starts from "abc" all selected. In "Shift+Home then Delete", End puts the caret at
  // 3, Left at 2, Shift+Home selects 0 to 2, and Delete leaves "c".
  const KeyCase cases[] = {
      {"Home then Delete", {{VK_HOME, false}, {VK_DELETE, false}}, "bc", 0, 0},
      {"End then Backspace", {{VK_END, false}, {VK_BACK, false}}, "ab", 2, 2},
      {"Backspace at the start does nothing", {{VK_HOME, false}, {VK_BACK, false}}, "abc", 0, 0},
      {"Delete at the end does nothing", {{VK_END, false}, {VK_DELETE, false}}, "abc", 3, 3},
      {"Left collapses the selection to its start", {{VK_LEFT, false}}, "abc", 0, 0},
      {"Right from Home", {{VK_HOME, false}, {VK_RIGHT, false}}, "abc", 1, 1},
      {"Shift+Left selects", {{VK_END, false}, {VK_LEFT, true}, {VK_LEFT, true}}, "abc", 1, 3},
      {"Shift+Home then Delete", {{VK_END, false}, {VK_LEFT, false}, {VK_HOME, true}, {VK_DELETE, false}}, "c", 0, 0},
      {"Backspace removes a selection", {{VK_HOME, false}, {VK_END, true}, {VK_BACK, false}}, "", 0, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string got;
    LRESULT gotSel = 0;
    std::vector<std::function<void()>> s;
    // Each key is a step of its own. The lambdas run after this loop has ended, so they must hold
    // copies of the key and the Shift flag, not references to the loop's variables.
    for (auto [vk, shift] : c.keys)
      s.push_back([&, vk = vk, shift = shift] { headless::keyWith(dlg, vk, shift, false); });
    s.push_back([&] {
      got = text();
      gotSel = sel();
    });
    // The fixture lives through all the cases, so what the last dialog recorded is dropped. This
    // comes before runSteps, which sets endOn again on the fresh record.
    record = Seen{};
    runSteps(s);
    EXPECT_EQ(got, c.text);
    EXPECT_EQ(gotSel, range(c.selStart, c.selEnd));
  }
}

TEST_F(EditTest, LimitRefusesWhatDoesNotFitAndBeepsKeepingTheRest) {
  std::string typed, pasted;
  runSteps({[&] {
              SendMessage(edit(), EM_LIMITTEXT, 4, 0);
              // With "abc" still selected, "d" would replace it and the limit of 4 would not be
              // reached. A bare caret at 3 leaves room for exactly one character.
              SendMessage(edit(), EM_SETSEL, 0, range(3, 3));
              headless::typeText(dlg, "de");  // "d" fits, "e" does not
            },
            [&] {
              typed = text();
              // The limit of 4 outlasts the new text: after "a" there are three places left, so
              // the paste is cut to "wxy".
              SetWindowText(edit(), "a");
              SendMessage(edit(), EM_SETSEL, 0, range(1, 1));
              headless::record().clipboard = "wxyz";
              headless::keyWith(dlg, 'V', false, true);  // Ctrl+V: "wxy" fits
            },
            [&] { pasted = text(); }});
  EXPECT_EQ(typed, "abcd");
  EXPECT_EQ(pasted, "awxy");
  EXPECT_EQ(headless::record().beeps.size(), 2u) << "one beep for the key, one for the paste";
  EXPECT_EQ(record.count(100, EN_MAXTEXT), 2);
}

TEST_F(EditTest, ClipboardCutCopyPasteByKeysAndMessages) {
  std::string afterCut, afterPaste, clipAfterCopy;
  runSteps({[&] {
              SendMessage(edit(), EM_SETSEL, 0, range(0, 2));
              headless::keyWith(dlg, 'X', false, true);  // Ctrl+X cuts "ab"
            },
            [&] {
              afterCut = text();
              EXPECT_EQ(headless::record().clipboard, "ab");
              // The cut left "c"; End makes the paste go after it, giving "cab".
              headless::keyWith(dlg, VK_END, false, false);
              headless::keyWith(dlg, VK_INSERT, true, false);  // Shift+Ins pastes
            },
            [&] {
              afterPaste = text();
              SendMessage(edit(), EM_SETSEL, 0, range(0, 1));
              headless::keyWith(dlg, VK_INSERT, false, true);  // Ctrl+Ins copies
            },
            [&] {
              // Saved now, because the next lines put other text on the clipboard.
              clipAfterCopy = headless::record().clipboard;
              // Only the first line of a pasted text goes in; Russian comes
              // back from UTF-8 into code page 1251.
              headless::record().clipboard = "\xD0\xB4\xD0\xB0\nrest";  // "да"
              // An end of 0xFFFF reaches the end of the text, so the paste replaces everything.
              SendMessage(edit(), EM_SETSEL, 0, range(0, 0xFFFF));
              SendMessage(edit(), WM_PASTE, 0, 0);
              EXPECT_EQ(text(), "\xE4\xE0");
              SendMessage(edit(), EM_SETSEL, 0, range(0, 1));
              // Removes the first of the two letters, leaving the second for WM_CUT.
              SendMessage(edit(), WM_CLEAR, 0, 0);
              EXPECT_EQ(text(), "\xE0");
              SendMessage(edit(), EM_SETSEL, 0, range(0, 1));
              SendMessage(edit(), WM_CUT, 0, 0);
              EXPECT_EQ(text(), "");
              // The cut converts the other way: the single byte E0 in the edit becomes two bytes
              // of UTF-8.
              EXPECT_EQ(headless::record().clipboard, "\xD0\xB0");
              SetWindowText(edit(), "12");
              SendMessage(edit(), EM_SETSEL, 0, range(0, 1));
              headless::keyWith(dlg, VK_DELETE, true, false);  // Shift+Del cuts
            },
            [&] {
              EXPECT_EQ(text(), "2");
              EXPECT_EQ(headless::record().clipboard, "1");
            }});
  EXPECT_EQ(afterCut, "c");
  EXPECT_EQ(afterPaste, "cab");
  EXPECT_EQ(clipAfterCopy, "c");
}

TEST_F(EditTest, OversizedTextIsCutToWhatSixteenBitPositionsReach) {
  runSteps({[&] {
    SetWindowText(edit(), std::string(100000, 'x').c_str());
    // 32767 is the largest signed 16-bit value, so both ends of any selection still fit in a word.
    EXPECT_EQ(GetWindowTextLength(edit()), 32767);
    SendMessage(edit(), EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    EXPECT_EQ(sel(), range(0, 32767));
    UpdateWindow(dlg);  // paints without trouble
    // A limit of 0 does not stop typing: the character sent next still goes in.
    SendMessage(edit(), EM_LIMITTEXT, 0, 0);
    SendMessage(edit(), WM_CHAR, 'y', 1);  // replaces the whole selection
    EXPECT_EQ(text(), "y");
  }});
}

TEST_F(EditTest, SetSelClampsAndMinusOneMeansTheEnd) {
  runSteps({[&] {
    SendMessage(edit(), EM_SETSEL, 0, range(2, 0xFFFF));
    // The text is "abc", so 0xFFFF becomes its length, 3. Below, 50 and 60 both lie past the end
    // and become 3 too.
    EXPECT_EQ(sel(), range(2, 3));
    SendMessage(edit(), EM_SETSEL, 0, range(50, 60));
    EXPECT_EQ(sel(), range(3, 3));
    SendMessage(edit(), EM_SETSEL, 0, range(2, 0));  // backwards: the same range
    EXPECT_EQ(sel(), range(0, 2));
    // Works on the selection left by the lines above, 0 to 2, so "ab" gives way to "XY" and "c"
    // stays.
    SendMessage(edit(), EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("XY"));
    EXPECT_EQ(text(), "XYc");
  }});
}

TEST_F(EditTest, ContentsSeenFromOutsideTellTheCaretEndAndGoWithTheWindow) {
  std::optional<win16::user::EditContents> selected, unfocused;
  HWND gone;
  runSteps({[&] {
              // End puts the caret at 3, then two Shift+Left move it to 1 while the other end
              // stays at 3. The caret is therefore at the start of the selection, which EM_GETSEL
              // alone could not tell.
              headless::keyWith(dlg, VK_END, false, false);
              headless::keyWith(dlg, VK_LEFT, true, false);
              headless::keyWith(dlg, VK_LEFT, true, false);
            },
            [&] {
              selected = win16::user::editContents(edit());
              SetFocus(GetDlgItem(dlg, IDOK));
              unfocused = win16::user::editContents(edit());
              EXPECT_FALSE(win16::user::editContents(GetDlgItem(dlg, IDOK))) << "a button is no edit";
              // Kept while the window exists, to ask about the same handle after the dialog has
              // closed.
              gone = edit();
            }});
  // Stops the test if there is no value, since reading through an empty optional is undefined.
  ASSERT_TRUE(selected);
  EXPECT_EQ(selected->text, "abc");
  EXPECT_EQ(selected->caret, 1);  // Shift+Left moved this end
  EXPECT_EQ(selected->selStart, 1);
  EXPECT_EQ(selected->selEnd, 3);
  EXPECT_TRUE(selected->focused);
  ASSERT_TRUE(unfocused);
  EXPECT_FALSE(unfocused->focused);
  EXPECT_FALSE(win16::user::editContents(gone)) << "the dialog and its edit are gone";
}

TEST_F(EditTest, MouseClickPlacesTheCaretAndDragSelects) {
  LRESULT afterClick = 0, afterDrag = 0, afterShiftClick = 0;
  runSteps({[&] {
              SetDlgItemText(dlg, 100, "abcdefgh");
              const RECT r = rectInTop(edit());
              const int y = (r.top + r.bottom) / 2;
              headless::click(dlg, r.left + 2, y);  // before the first letter
            },
            [&] {
              afterClick = sel();
              const RECT r = rectInTop(edit());
              const int y = (r.top + r.bottom) / 2;
              // Press, move and release are spread over three steps to make a drag, from before
              // the first letter to past the last, selecting 0 to 8.
              headless::mouseDown(dlg, r.left + 2, y);
            },
            [&] {
              const RECT r = rectInTop(edit());
              headless::mouseMove(dlg, r.right + 40, (r.top + r.bottom) / 2);  // past the right edge: to the end
            },
            [&] {
              const RECT r = rectInTop(edit());
              headless::mouseUp(dlg, r.right + 40, (r.top + r.bottom) / 2);
            },
            [&] {
              afterDrag = sel();
              EXPECT_EQ(GetCapture(), HWND()) << "the drag released the capture";
              SendMessage(edit(), EM_SETSEL, 0, range(1, 1));
              const RECT r = rectInTop(edit());
              // Sent straight to the edit, so the point is relative to the edit's own corner, not
              // to the dialog as in the headless calls. The x lies 4 pixels inside the right edge,
              // and MK_SHIFT in wParam stands for the held key.
              SendMessage(edit(), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(r.right - r.left - 4, 5));
              SendMessage(edit(), WM_LBUTTONUP, 0, MAKELPARAM(r.right - r.left - 4, 5));
              afterShiftClick = sel();
            }});
  EXPECT_EQ(afterClick, range(0, 0));
  EXPECT_EQ(afterDrag, range(0, 8));
  EXPECT_EQ(LOWORD(afterShiftClick), 1) << "Shift+click extends from the caret";
  // Which letter lies under the click depends on the font's widths, so only growth past the caret
  // is checked.
  EXPECT_GT(HIWORD(afterShiftClick), 1);
}

TEST_F(EditTest, LongTextScrollsToKeepTheCaretInView) {
  // Blanks draw nothing, so the caret is the only black inside the box.
  auto caretColumn = [&]() -> int {
    // Paints what is pending first, so that the pixels read below show the present caret and
    // scroll position.
    UpdateWindow(dlg);
    const RECT r = rectInTop(edit());
    // Scans the middle row from left to right, leaving out one pixel at each side for the border,
    // and returns the offset from the box's left edge.
    for (int x = r.left + 1; x < r.right - 1; ++x) {
      if (pixel(dlg, x, (r.top + r.bottom) / 2) == kBlack) return x - r.left;
    }
    // No caret found; -1 fails both checks at the end of the test.
    return -1;
  };
  int atEnd = -1, atHome = -1, width = 0;
  runSteps({[&] {
              // A field scrolls only with ES_AUTOHSCROLL; without it typing stops where it is full.
              SetWindowLong(edit(), GWL_STYLE, GetWindowLong(edit(), GWL_STYLE) | static_cast<LONG>(ES_AUTOHSCROLL));
              SetDlgItemText(dlg, 100, "");
              headless::typeText(dlg, std::string(60, ' '));
            },
            [&] {
              atEnd = caretColumn();
              const RECT r = rectInTop(edit());
              width = r.right - r.left;
              headless::key(dlg, VK_HOME);
            },
            [&] {
              atHome = caretColumn();
              EXPECT_EQ(text(), std::string(60, ' ')) << "nothing typed was lost";
            }});
  EXPECT_GT(atEnd, width / 2) << "after 60 blanks the caret is still in view, on the right";
  EXPECT_EQ(atHome, 2) << "Home scrolls back: border, margin, caret";
}

}  // namespace
