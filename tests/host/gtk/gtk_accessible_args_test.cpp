// The ATK objects of the main dialog, on the headless host, called as a
// hostile client of the accessibility bus would call them: offsets, lengths
// and indexes at the ends of their range, texts with more length than
// string, and bytes that are not UTF-8. Every call gets a defined answer
// inside the text, and nothing is read past a string's end.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "host/gtk/gtk_accessible.h"
#include "host/gtk/gtk_accessible_parts.h"
#include "support/dialog_script.h"

namespace {

namespace ab = win16::gtk::atkbridge;
using zeph_test::DialogScript;
using zeph_test::FieldText;

constexpr CalDate kBirth = {16, 3, 1973};
constexpr INT16 kYear = 102;       // a field of four characters
constexpr INT16 kCalculate = 200;  // a push button

std::string Take(gchar* s) {
  std::string out = s ? s : "<null>";
  g_free(s);
  return out;
}

std::string Piece(AtkText* t, gint offset, AtkTextGranularity g) {
  gint start = -9, end = -9;
  const std::string s = Take(ATK_TEXT_GET_IFACE(t)->get_string_at_offset(t, offset, g, &start, &end));
  return s + " " + std::to_string(start) + ".." + std::to_string(end);
}

std::string Selected(AtkText* t, gint i) {
  gint start = -9, end = -9;
  return Take(ATK_TEXT_GET_IFACE(t)->get_selection(t, i, &start, &end));
}

std::string Extents(AtkComponent* c, AtkCoordType type) {
  gint x = 0, y = 0, w = 0, h = 0;
  ATK_COMPONENT_GET_IFACE(c)->get_extents(c, &x, &y, &w, &h, type);
  return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " + std::to_string(h);
}

std::string CharExtents(AtkText* t, gint offset, AtkCoordType type) {
  gint x = -9, y = -9, w = -9, h = -9;
  ATK_TEXT_GET_IFACE(t)->get_character_extents(t, offset, &x, &y, &w, &h, type);
  return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " + std::to_string(h);
}

// Only whether the range has a size: where the field is depends on the layout.
std::string RangeSize(AtkText* t, gint start, gint end, AtkCoordType type) {
  AtkTextRectangle r{-9, -9, -9, -9};
  ATK_TEXT_GET_IFACE(t)->get_range_extents(t, start, end, type, &r);
  return r.width > 0 && r.height > 0 ? "sized" : std::to_string(r.width) + "x" + std::to_string(r.height);
}

std::string RunAt(AtkText* t, gint offset) {
  gint start = -9, end = -9;
  AtkAttributeSet* set = ATK_TEXT_GET_IFACE(t)->get_run_attributes(t, offset, &start, &end);
  const bool any = set != nullptr;
  atk_attribute_set_free(set);
  return std::string(any ? "attributes " : "none ") + std::to_string(start) + ".." + std::to_string(end);
}

std::string Selection(HWND field) {
  const LRESULT sel = SendMessage(field, EM_GETSEL, 0, 0);
  return std::to_string(LOWORD(sel)) + "-" + std::to_string(HIWORD(sel));
}

// A string of one character with more bytes after its NUL, as the string
// of a bus message is followed by the rest of the message.
const char kSevenThenMore[] = "7\0@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@";
static_assert(sizeof kSevenThenMore > 64);

// The bridge's objects go with each test, as they go when the host ends.
class AccessibleArguments : public testing::Test {
 protected:
  void TearDown() override { win16::gtk::shutDownAccessible(); }
};

// The calls that only read, on the year field holding "1973" and the
// Calculate button.
TEST_F(AccessibleArguments, ReadingCallsAnswerInsideTheirRange) {
  DialogScript script;
  script.step([&] {
    ab::switchOn();
    HWND field = GetDlgItem(script.dlg, kYear);
    SetWindowText(field, "1973");
    SetFocus(field);  // a field tells its selection only while it has the focus
    SendMessage(field, EM_SETSEL, 0, MAKELPARAM(1, 3));
    AtkObject* f = ab::objectFor(field);
    AtkObject* b = ab::objectFor(GetDlgItem(script.dlg, kCalculate));
    ASSERT_TRUE(f && ATK_IS_TEXT(f) && ATK_IS_EDITABLE_TEXT(f));
    ASSERT_TRUE(b && ATK_IS_ACTION(b));
    // Straight to the bridge's functions: ATK's own wrappers refuse some
    // of these values before the bridge sees them, the bus's do not all.
    AtkText* t = ATK_TEXT(f);
    AtkAction* a = ATK_ACTION(b);
    AtkObjectClass* object = ATK_OBJECT_GET_CLASS(f);
    AtkTextIface* text = ATK_TEXT_GET_IFACE(t);
    AtkActionIface* action = ATK_ACTION_GET_IFACE(a);
    const gint fieldChildren = object->get_n_children(f);
    struct Case {
      const char* call;
      std::function<std::string()> result;
      std::string expected;
    };
    const Case cases[] = {
        {"get_text(INT_MIN, INT_MAX)", [&] { return Take(text->get_text(t, INT_MIN, INT_MAX)); }, "1973"},
        {"get_text(INT_MAX, INT_MIN)", [&] { return Take(text->get_text(t, INT_MAX, INT_MIN)); }, ""},
        {"get_text(3, 1)", [&] { return Take(text->get_text(t, 3, 1)); }, ""},
        {"get_text(1, -1)", [&] { return Take(text->get_text(t, 1, -1)); }, "973"},
        {"character at INT_MIN", [&] { return std::to_string(text->get_character_at_offset(t, INT_MIN)); }, "0"},
        {"character at 4", [&] { return std::to_string(text->get_character_at_offset(t, 4)); }, "0"},
        {"character at INT_MAX", [&] { return std::to_string(text->get_character_at_offset(t, INT_MAX)); }, "0"},
        {"character at 3", [&] { return std::to_string(text->get_character_at_offset(t, 3)); }, "51"},
        {"char at INT_MAX", [&] { return Piece(t, INT_MAX, ATK_TEXT_GRANULARITY_CHAR); }, " 4..4"},
        {"word at INT_MIN", [&] { return Piece(t, INT_MIN, ATK_TEXT_GRANULARITY_WORD); }, "1973 0..4"},
        {"line at INT_MAX", [&] { return Piece(t, INT_MAX, ATK_TEXT_GRANULARITY_LINE); }, "1973 0..4"},
        {"granularity 7", [&] { return Piece(t, INT_MAX, static_cast<AtkTextGranularity>(7)); }, " -1..-1"},
        {"granularity 5 at 0", [&] { return Piece(t, 0, static_cast<AtkTextGranularity>(5)); }, " -1..-1"},
        {"sentence at 2", [&] { return Piece(t, 2, ATK_TEXT_GRANULARITY_SENTENCE); }, "1973 0..4"},
        {"selection INT_MIN", [&] { return Selected(t, INT_MIN); }, "<null>"},
        {"selection 1", [&] { return Selected(t, 1); }, "<null>"},
        {"selection 0", [&] { return Selected(t, 0); }, "97"},
        {"child -1", [&] { return std::to_string(object->ref_child(f, -1) != nullptr); }, "0"},
        {"child INT_MAX", [&] { return std::to_string(object->ref_child(f, INT_MAX) != nullptr); }, "0"},
        {"child past the last", [&] { return std::to_string(object->ref_child(f, fieldChildren) != nullptr); }, "0"},
        {"do_action(-1)", [&] { return std::to_string(action->do_action(a, -1)); }, "0"},
        {"do_action(1)", [&] { return std::to_string(action->do_action(a, 1)); }, "0"},
        {"do_action(INT_MAX)", [&] { return std::to_string(action->do_action(a, INT_MAX)); }, "0"},
        {"action name INT_MIN", [&] { return std::string(action->get_name(a, INT_MIN) ? "name" : "<null>"); },
         "<null>"},
        {"action name 0", [&] { return std::string(action->get_name(a, 0)); }, "click"},
        {"key binding INT_MAX", [&] { return std::string(action->get_keybinding(a, INT_MAX) ? "key" : "<null>"); },
         "<null>"},
        {"extents of coordinate type 3", [&] { return Extents(ATK_COMPONENT(f), static_cast<AtkCoordType>(3)); },
         "-1 -1 -1 -1"},
        {"character extents at INT_MAX", [&] { return CharExtents(t, INT_MAX, ATK_XY_WINDOW); }, "0 0 0 0"},
        {"character extents at INT_MIN", [&] { return CharExtents(t, INT_MIN, ATK_XY_SCREEN); }, "0 0 0 0"},
        {"character extents at 4", [&] { return CharExtents(t, 4, ATK_XY_WINDOW); }, "0 0 0 0"},
        {"character extents of coordinate type 3", [&] { return CharExtents(t, 0, static_cast<AtkCoordType>(3)); },
         "0 0 0 0"},
        {"range extents INT_MIN..INT_MAX", [&] { return RangeSize(t, INT_MIN, INT_MAX, ATK_XY_WINDOW); }, "0x0"},
        {"range extents 3..INT_MAX", [&] { return RangeSize(t, 3, INT_MAX, ATK_XY_WINDOW); }, "sized"},
        {"range extents 3..INT_MIN", [&] { return RangeSize(t, 3, INT_MIN, ATK_XY_WINDOW); }, "sized"},
        {"range extents INT_MAX..0", [&] { return RangeSize(t, INT_MAX, 0, ATK_XY_WINDOW); }, "0x0"},
        {"offset at INT_MIN, INT_MAX",
         [&] { return std::to_string(text->get_offset_at_point(t, INT_MIN, INT_MAX, ATK_XY_SCREEN)); }, "-1"},
        {"offset at a point of coordinate type 3",
         [&] { return std::to_string(text->get_offset_at_point(t, 0, 0, static_cast<AtkCoordType>(3))); }, "-1"},
        {"run at INT_MAX", [&] { return RunAt(t, INT_MAX); }, "none 0..0"},
        {"run at INT_MIN", [&] { return RunAt(t, INT_MIN); }, "none 0..0"},
        {"run at 2", [&] { return RunAt(t, 2); }, "attributes 0..4"},
        {"text at INT_MAX by a boundary of 99",
         [&] {
           gint start = -9, end = -9;
           const std::string s =
               Take(text->get_text_at_offset(t, INT_MAX, static_cast<AtkTextBoundary>(99), &start, &end));
           return s + " " + std::to_string(start) + ".." + std::to_string(end);
         },
         " -1..-1"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result(), c.expected) << c.call;
    // Without the focus the field keeps its selection but tells none, as a
    // toolkit's entry clears it, so that a screen reader joins no two.
    SetFocus(GetDlgItem(script.dlg, kCalculate));
    EXPECT_EQ(Selected(t, 0), "<null>");
    EXPECT_EQ(text->get_n_selections(t), 0);
    EXPECT_EQ(Selection(field), "1-3");
  });
  script.run(kBirth);
}

// The calls that edit or select: each from a text of the year field, then
// what the field holds once the program took the posted input, and where
// the call said the position went.
TEST_F(AccessibleArguments, EditingCallsReadTextsToTheirEndAndHoldOffsets) {
  struct Case {
    const char* call;
    std::string before;
    std::function<gint(AtkObject*)> act;  // gives the position after, or -1
    std::string after;
    gint position;
    std::string selection;
  };
  auto insert = [](const char* text, gint length, gint at) {
    return [=](AtkObject* f) {
      gint position = at;
      atk_editable_text_insert_text(ATK_EDITABLE_TEXT(f), text, length, &position);
      return position;
    };
  };
  auto erase = [](gint start, gint end) {
    return [=](AtkObject* f) {
      atk_editable_text_delete_text(ATK_EDITABLE_TEXT(f), start, end);
      return -1;
    };
  };
  auto select = [](gint i, gint start, gint end) {
    return [=](AtkObject* f) { return static_cast<gint>(atk_text_set_selection(ATK_TEXT(f), i, start, end)); };
  };
  const Case cases[] = {
      {"insert 1 character with length 64", "", insert(kSevenThenMore, 64, INT_MAX), "7", 1, "1-1"},
      {"insert with length INT_MAX", "", insert("5", INT_MAX, 0), "5", 1, "1-1"},
      {"insert at INT_MAX", "19", insert("73", -1, INT_MAX), "1973", 4, "4-4"},
      {"insert at INT_MIN", "19",
       insert("\xff"
              "7\xc3",
              -1, INT_MIN),
       "719", 1, "1-1"},
      {"insert half a character", "19",
       insert("\xd0\x91"
              "7",
              1, 1),
       "19", 1, "1-1"},
      {"insert a character whole", "19",
       insert("\xd0\x91"
              "7",
              2, 1),
       "1\xc1"
       "9",
       2, "2-2"},
      {"delete INT_MIN..INT_MAX", "1973", erase(INT_MIN, INT_MAX), "", -1, "0-0"},
      {"delete INT_MAX..INT_MIN", "1973", erase(INT_MAX, INT_MIN), "1973", -1, "0-0"},
      {"delete 3..1", "1973", erase(3, 1), "1973", -1, "0-0"},
      {"select INT_MIN..INT_MAX", "1973", select(0, INT_MIN, INT_MAX), "1973", 1, "0-4"},
      {"select INT_MAX..-1", "1973", select(0, INT_MAX, -1), "1973", 1, "4-4"},
      {"select number INT_MAX", "1973", select(INT_MAX, 0, 2), "1973", 0, "0-0"},
      {"select number -1", "1973", select(-1, 0, 2), "1973", 0, "0-0"},
      {"caret to INT_MAX", "1973",
       [](AtkObject* f) { return static_cast<gint>(atk_text_set_caret_offset(ATK_TEXT(f), INT_MAX)); }, "1973", 1,
       "4-4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    DialogScript script;
    HWND field{};
    gint position = -2;
    script.step([&] {
      ab::switchOn();
      field = GetDlgItem(script.dlg, kYear);
      SetWindowText(field, c.before.c_str());
      SendMessage(field, EM_SETSEL, 0, 0);
      AtkObject* f = ab::objectFor(field);
      ASSERT_TRUE(f && ATK_IS_EDITABLE_TEXT(f));
      position = c.act(f);
    });
    script.step([&] {
      EXPECT_EQ(FieldText(script.dlg, kYear), c.after);
      EXPECT_EQ(position, c.position);
      EXPECT_EQ(Selection(field), c.selection);
    });
    script.run(kBirth);
  }
}

}  // namespace
