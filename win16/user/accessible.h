// The accessible model: what a screen reader is told about each window of
// the layer, independent of any host. Every window gets a role, a name, a
// text, states, an action and its rectangle, derived from its class, its
// style bits and its window text; windows of the program's own classes get
// their text from what their last paint drew with TextOut (an off-screen
// model). Hosts read the model, perform its actions and listen to its
// events: the GTK host maps it to ATK, the headless host writes it out.
//
// Nothing of this runs until a host turns the model on (setActive): before
// that no painted text is kept and no event is sent.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "win16/types.h"

namespace win16::a11y {

enum class Role : unsigned char {
  None,        // no node: frames and rectangles of STATIC
  Window,      // a top-level window that is no dialog
  Dialog,      // a dialog, named by its caption
  Alert,       // a message box: its text, its icon's meaning, its buttons
  PushButton,  // BUTTON push buttons (and the other button kinds)
  Grouping,    // a group box, named by its caption
  Text,        // EDIT: an editable text
  Label,       // STATIC text
  Icon,        // STATIC SS_ICON
  Chart,       // a window of the program's classes whose paint drew lines
  Link,        // a window of the program's classes whose paint drew underlined text only
  Panel,       // a window of the program's classes that drew no text
};
const char* roleName(Role role);  // "push button", "text", ...

// State bits of a node.
enum State : unsigned {
  kVisible = 1u << 0,    // WS_VISIBLE
  kShowing = 1u << 1,    // visible with every ancestor, and not minimised
  kEnabled = 1u << 2,    // not WS_DISABLED
  kFocusable = 1u << 3,  // takes the keyboard focus
  kFocused = 1u << 4,
  kDefault = 1u << 5,  // the default push button
  kEditable = 1u << 6,
  kSingleLine = 1u << 7,
  kActive = 1u << 8,  // the active top-level window
  kModal = 1u << 9,
  kPressed = 1u << 10,
};
// The names of the bits that are set, comma-separated ("enabled,focusable").
std::string stateNames(unsigned states);

struct Node {
  HWND hwnd;
  Role role = Role::None;
  std::string name;         // UTF-8, without the '&' of a mnemonic
  std::string text;         // UTF-8: a field's content, the painted texts, a message box's text
  std::string description;  // UTF-8: a message box's icon meaning, or the program's words
  std::string target;       // UTF-8: a link's target, as the program gave it
  unsigned states = 0;
  std::string keyBinding;  // "Alt+X" for a mnemonic, else empty
  std::string action;      // "click" when the node has one, else empty
  RECT screen{};           // the outer rectangle, screen coordinates
  RECT inTop{};            // the same in the client coordinates of its top-level window
  int caret = -1;          // fields: where typing goes (characters)
  int selStart = -1, selEnd = -1;
  int limit = 0;  // fields: the most characters the field takes
};

// ---- switching on ----
// On: painted texts are kept from now on (windows that show them paint
// again), events go to the listeners. Off: both stop and are forgotten.
void setActive(bool on);

// ---- the tree ----
// The node of a window; nothing for a stale handle or a window that has no
// node (its children then belong to the nearest ancestor that has one).
std::optional<Node> describe(HWND hwnd);
std::vector<HWND> topWindows();           // top-level windows that have a node, in creation order
std::vector<HWND> childrenOf(HWND hwnd);  // nodes under this node, in the windows' z-order
HWND parentOf(HWND hwnd);                 // the node above; 0 for a top-level window

// A text that the last paint of a window drew with TextOut.
struct PaintedText {
  std::string utf8;
  RECT cell{};  // client coordinates of the window
  bool underlined = false;
};
// What the window's last paint drew (only kept for the program's classes,
// while the model is active), in reading order: top to bottom, then left to right.
std::vector<PaintedText> paintedTexts(HWND hwnd);

// Where each character of the node's text is drawn, in the client
// coordinates of its top-level window (as Node::inTop); a line break or a
// blank put between painted texts has an empty cell. Empty for a node
// without text.
std::vector<RECT> characterCells(HWND hwnd);

// The windows under `top` that the program gave a link target
// (SetAccessibleLink), shown and enabled, in creation order: what the host
// offers a keyboard user to open. Known whether or not the model is on.
struct Link {
  HWND hwnd;
  std::string target;  // UTF-8, as the program gave it
  RECT inTop{};        // the window, in the client coordinates of `top`
};
std::vector<Link> linksOf(HWND top);

// ---- tables ----
// A table the program gave a window (SetAccessibleTable), for a screen
// reader's table navigation: what the window shows, row by row, with column
// headers. Its texts are UTF-8; every row has a cell for each header.
struct Table {
  HWND hwnd;
  std::string name;
  std::vector<std::string> headers;
  std::vector<std::vector<std::string>> rows;
  int startRow = 0;  // where reading starts: a row of `rows`
};
std::optional<Table> tableOf(HWND hwnd);  // nothing for a window without one
// The windows under `top` that carry a table, shown and enabled, in creation
// order: what the host offers a keyboard user to read. Known whether or not
// the model is on, as linksOf.
std::vector<HWND> tablesOf(HWND top);
// Where a cell lies, in the client coordinates of the table's top-level
// window: the rows share the window's client width evenly from the left (a
// chart's day columns, with the edges rounded as MulDiv rounds), the columns
// its height from the top. Empty for a cell outside the table.
RECT cellRect(const Table& table, int row, int column);

// A reader's place in a table, and the moves of its keys.
struct TableCell {
  int row = 0;
  int column = 0;
  bool operator==(const TableCell&) const = default;
};
enum class TableMove { PreviousRow, NextRow, PreviousColumn, NextColumn, RowStart, RowEnd, FirstRow, LastRow };
// The cell that `move` leads to from `from`, which is first held inside the
// table; `from` itself where the move would leave the table.
TableCell moveIn(const Table& table, TableCell from, TableMove move);

// ---- actions ----
// Each acts as the input it stands for: it goes through the message queue,
// so that what it starts (a message box, say) runs in the program's own
// loop, never inside the host's call. False when the node has no such action.
bool doAction(HWND hwnd);  // push button: a mouse click on it; link: a click on its text
bool grabFocus(HWND hwnd);
// Fields: as if typed (EN_CHANGE follows, EM_LIMITTEXT holds, the beep of a full field).
bool setTextContents(HWND hwnd, const std::string& utf8);
bool insertText(HWND hwnd, int position, const std::string& utf8);
bool deleteText(HWND hwnd, int start, int end);  // characters start..end-1
bool setSelection(HWND hwnd, int start, int end);

// ---- events ----
enum class EventKind {
  Created,       // a window with a node appeared under `parent`
  Destroyed,     // it went
  Focus,         // the layer's focus moved to hwnd
  NameChanged,   // SetWindowText on a window whose name is its text
  TextChanged,   // a field's content or a window's painted texts changed
  StateChanged,  // shown, hidden, enabled, disabled, default look, pressed
  Alert,         // a message box appeared
  CaretMoved,    // a field's caret or selection moved
  Announcement,  // the program asks that `text` be said once, politely
  TableChanged,  // the program gave the window another table, or took it away
};
struct Event {
  EventKind kind;
  HWND hwnd;
  HWND parent;       // Created and Destroyed: the node it belongs (belonged) under
  std::string text;  // Announcement: what to say, UTF-8
};
using Listener = std::function<void(const Event&)>;
int listen(Listener listener);  // gives an id for unlisten
void unlisten(int id);

}  // namespace win16::a11y
