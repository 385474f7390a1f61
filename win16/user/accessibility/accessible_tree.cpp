// The accessible tree: each window's node, derived from its class, its
// style bits and its text, as the standard proxies of the system's control
// classes do; windows of the program's classes from their painted texts.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/codepage.h"
#include "kernel/cyrillic_reading.h"
#include "kernel/layer_texts.h"
#include "user/accessibility/accessible_notes.h"
#include "user/accessibility/accessible_shared.h"
#include "user/controls/control_paint.h"
#include "user/controls/controls.h"
#include "user/dialogs/dialog_manager.h"
#include "user/windows/rect_math.h"

namespace win16::a11y {
namespace {

using user::Window;

// What the program and the message box tell the model about one window.
struct Told final : user::WindowRecord {
  std::string place;          // the program's place word, code page bytes
  std::string name;           // the program's name for the window, code page bytes
  std::string description;    // the program's description, code page bytes
  std::string target;         // a link's target, code page bytes
  std::optional<UINT> alert;  // a message box's MB_ type
};

// Null when nothing was ever told about the window; readers use this one so that asking leaves no
// record behind.
Told* toldOf(HWND hwnd) { return user::recordOf<Told>(hwnd); }

// For writers: attaches an empty record on first use. The result can still be null when none could
// be attached.
Told* toldFor(HWND hwnd) {
  if (Told* t = toldOf(hwnd)) return t;
  return user::attachRecord<Told>(hwnd);
}

// The low four bits hold the BS_ or SS_ kind as a number, not as flags. They mean a kind only for
// BUTTON and STATIC, so test the class first.
DWORD kindOf(const Window* w) { return w->style & 0x0F; }

bool isGroupBox(const Window* w) { return classIs(w, "BUTTON") && kindOf(w) == BS_GROUPBOX; }
bool isEdit(const Window* w) { return classIs(w, "EDIT"); }

// The sums are made in int, so two large 16-bit coordinates do not overflow before the halving.
POINT centreOf(const RECT& r) {
  return POINT{static_cast<INT16>((r.left + r.right) / 2), static_cast<INT16>((r.top + r.bottom) / 2)};
}

using user::contains;

int area(const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); }

// Still code page bytes, with the mnemonic's '&' taken out; callers convert to UTF-8.
std::string shownText(const Window* w) { return user::stripPrefix(w->text).shown; }

// Decides by class and style first and by painted output last. The role is worked out anew on each
// call, so it can change between two calls, as when a first paint finishes. describe, childrenOf,
// parentOf and noteGone all rely on it to tell which windows have a node.
Role roleOf(const Window* w) {
  if (!w->isChild()) {
    UINT type = 0;
    // Tested before the dialog record, so a window marked by markAlert is an Alert even if it is a
    // dialog as well.
    if (alertType(w->hwnd, &type)) return Role::Alert;
    return dialog::infoOf(w->hwnd) ? Role::Dialog : Role::Window;
  }
  if (classIs(w, "BUTTON")) return kindOf(w) == BS_GROUPBOX ? Role::Grouping : Role::PushButton;
  if (isEdit(w)) return Role::Text;
  if (classIs(w, "STATIC")) {
    switch (kindOf(w)) {
      case SS_ICON:
        return Role::Icon;
      case SS_BLACKRECT:
      case SS_GRAYRECT:
      case SS_WHITERECT:
      case SS_BLACKFRAME:
      case SS_GRAYFRAME:
      case SS_WHITEFRAME:
        return Role::None;
      default:
        return Role::Label;
    }
  }
  if (systemClass(w)) return Role::Panel;
  // The program's own classes: what their last paint drew tells.
  const Painted* p = paintedOf(w->hwnd);
  if (!p || !p->painted) return Role::Panel;
  // Lines outweigh texts: a window that drew both is a Chart, and its texts still reach the node
  // through describe.
  if (p->lines) return Role::Chart;
  // Must come before the all_of below, which is true for an empty range and would make a window
  // without texts a Link.
  if (p->texts.empty()) return Role::Panel;
  const bool allUnderlined =
      std::all_of(p->texts.begin(), p->texts.end(), [](const PaintedText& t) { return t.underlined; });
  return allUnderlined ? Role::Link : Role::Label;
}

// The painted texts as one text: the texts of a line separated by blanks,
// lines by line breaks; with `cells`, where each of its characters lies (a
// separator has an empty cell at the end of the text before it).
std::string joinPainted(const Painted* p, std::vector<RECT>* cells = nullptr) {
  std::string out;
  if (!p) return out;
  int lineTop = 0, lineBottom = 0;
  bool first = true;
  RECT last{};
  for (const PaintedText& t : p->texts) {
    const std::string shown = kernel::readAsCyrillic(t.utf8);
    if (!first) {
      // A text belongs to the line if its vertical middle lies within the band of the line's first
      // text. With a band of 10 to 26, a text at 14 to 30 has its middle at 22 and follows after a
      // blank; one at 28 to 44 has 36 and starts a new line.
      const int mid = (t.cell.top + t.cell.bottom) / 2;
      const bool sameLine = mid >= lineTop && mid < lineBottom;
      out += sameLine ? ' ' : '\n';
      if (!sameLine) {
        lineTop = t.cell.top;
        lineBottom = t.cell.bottom;
      }
      // The separator just added to the text needs a cell of its own, or the later cells would no
      // longer match their characters.
      if (cells) cells->push_back(RECT{last.right, last.top, last.right, last.bottom});
    } else {
      lineTop = t.cell.top;
      lineBottom = t.cell.bottom;
      first = false;
    }
    out += shown;
    if (cells) {
      // The characters share the text's cell evenly.
      const int n = std::max<int>(1, static_cast<int>(cp::codePoints(shown).size()));
      // Edges are taken from the whole width, so rounding does not add up: a cell from 20 to 70
      // with 3 characters has the edges 20, 36, 53 and 70.
      const int width = t.cell.right - t.cell.left;
      for (int i = 0; i < n; ++i)
        cells->push_back(RECT{static_cast<INT16>(t.cell.left + width * i / n), t.cell.top,
                              static_cast<INT16>(t.cell.left + width * (i + 1) / n), t.cell.bottom});
    }
    last = t.cell;
  }
  return out;
}

// The group box whose rectangle holds the centre of w (the smallest one).
const Window* groupOf(const Window* w) {
  const Window* parent = user::find(w->parent);
  if (!parent) return nullptr;
  // Siblings' rectangles share the parent's client coordinates, so they compare directly. A group
  // box is no parent of its fields; position alone ties them together.
  const POINT c = centreOf(w->rect);
  const Window* best = nullptr;
  for (HWND h : parent->children) {
    const Window* s = user::find(h);
    if (!s || s == w || !isGroupBox(s) || !contains(s->rect, c)) continue;
    // The smallest box wins, so a field in a nested group takes the inner caption; of two equal
    // areas the first in the z-order stays.
    if (!best || area(s->rect) < area(best->rect)) best = s;
  }
  return best;
}

// The name of a field: the caption of its group box with its place word (or
// its number in the group, when the program gave none), else the label that
// comes before it in the z-order, as the system's dialogs name fields.
std::string fieldName(const Window* w) {
  std::string place = cp::toUtf8(placeOf(w->hwnd));
  const Window* group = groupOf(w);
  if (!group) {
    if (!place.empty()) return place;
    const Window* parent = user::find(w->parent);
    if (!parent) return "";
    const Window* label = nullptr;
    for (HWND h : parent->children) {
      const Window* s = user::find(h);
      // Stopping at the field itself leaves the nearest text label before it, since each later
      // label replaces the earlier one. The kind test leaves out icons, rectangles and frames.
      if (s == w) break;
      if (s && classIs(s, "STATIC") && kindOf(s) <= SS_RIGHT) label = s;
    }
    return label ? cp::toUtf8(shownText(label)) : "";
  }
  std::string caption = cp::toUtf8(shownText(group));
  if (!place.empty()) return caption.empty() ? place : caption + ", " + place;
  std::vector<const Window*> fields;
  const Window* parent = user::find(w->parent);
  for (HWND h : parent->children) {
    const Window* s = user::find(h);
    // Asks groupOf for each field again, so those in a smaller box nested in this one are not
    // counted.
    if (s && isEdit(s) && groupOf(s) == group) fields.push_back(s);
  }
  // A field alone in its group needs no number to tell it apart.
  if (fields.size() < 2) return caption;
  // Numbers follow the position on the screen, not the z-order: of three fields side by side under
  // "Date", the middle one is "Date, 2".
  std::sort(fields.begin(), fields.end(), [](const Window* a, const Window* b) {
    return a->rect.top != b->rect.top ? a->rect.top < b->rect.top : a->rect.left < b->rect.left;
  });
  const auto at = std::find(fields.begin(), fields.end(), w) - fields.begin();
  return caption + ", " + std::to_string(at + 1);
}

// "Alt+X" for a text with a mnemonic.
std::string keyBindingOf(const Window* w) {
  unsigned char key = dialog::mnemonicKey(w->text);
  if (!key) return "";
  // Upper-cased as a code page byte before the conversion, so that letters beyond ASCII are
  // handled too.
  key = cp::upperCase(key);
  return "Alt+" + cp::toUtf8(std::string(1, static_cast<char>(key)));
}

// What the icon of a message box stands for.
const char* iconMeaning(UINT type) {
  // The icon is a number within these bits, not a set of flags, so it is masked and compared
  // whole: MB_YESNO with MB_ICONQUESTION is 0x24, which leaves 0x20.
  switch (type & 0x00F0) {
    case MB_ICONHAND:
      return kernel::layerText(kernel::LayerText::IconError);
    case MB_ICONQUESTION:
      return kernel::layerText(kernel::LayerText::IconQuestion);
    case MB_ICONEXCLAMATION:
      return kernel::layerText(kernel::LayerText::IconWarning);
    case MB_ICONASTERISK:
      return kernel::layerText(kernel::LayerText::IconInformation);
    default:
      return "";
  }
}

// The message of a message box: the text of its label.
std::string alertText(const Window* w) {
  for (HWND h : w->children) {
    const Window* c = user::find(h);
    // The kind test passes over the box's icon, which is a STATIC too.
    if (c && classIs(c, "STATIC") && kindOf(c) <= SS_RIGHT) {
      std::string t = cp::toUtf8(c->text);
      std::replace(t.begin(), t.end(), '\n', ' ');
      return t;
    }
  }
  return "";
}

// The outer rectangle in the top-level window's client coordinates. A top-level window starts left
// of and above its own client area: with nc.left 4 and nc.top 23, a window of 200 by 100 gives
// (-4, -23, 196, 77). A child at (10, 20) whose parent's client area starts at (5, 30) begins at
// (15, 50).
RECT inTopOf(const Window* w) {
  const int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
  POINT o{static_cast<INT16>(-w->nc.left), static_cast<INT16>(-w->nc.top)};
  if (w->isChild()) {
    if (const Window* p = user::find(w->parent)) {
      const POINT pc = user::clientOriginInTop(p);
      o = POINT{static_cast<INT16>(pc.x + w->rect.left), static_cast<INT16>(pc.y + w->rect.top)};
    }
  }
  return RECT{o.x, o.y, static_cast<INT16>(o.x + width), static_cast<INT16>(o.y + height)};
}

unsigned statesOf(const Window* w, Role role) {
  unsigned s = 0;
  if (w->style & WS_VISIBLE) s |= kVisible;
  const Window* top = user::topOf(const_cast<Window*>(w));
  // kVisible above is the window's own style bit; this one also needs every ancestor visible and
  // the top-level window not minimised.
  if (user::visibleTree(w) && top && !top->iconic) s |= kShowing;
  if (!(w->style & WS_DISABLED)) s |= kEnabled;
  if (GetFocus() == w->hwnd) s |= kFocused;
  switch (role) {
    case Role::PushButton:
      s |= kFocusable;
      if (kindOf(w) == BS_DEFPUSHBUTTON) s |= kDefault;
      // Runs the button's window procedure before going on, so describing a push button is more
      // than a read of stored fields.
      if (SendMessage(w->hwnd, BM_GETSTATE, 0, 0) & 0x0004) s |= kPressed;
      break;
    case Role::Text:
      s |= kFocusable | kSingleLine;
      if (!(w->style & ES_READONLY)) s |= kEditable;
      break;
    case Role::Dialog:
    case Role::Alert:
    case Role::Window:
      if (GetActiveWindow() == w->hwnd) s |= kActive;
      // DS_MODALFRAME has this meaning only in a dialog's style; in other windows the same bit
      // belongs to the class, hence the role test.
      if (role != Role::Window && (w->style & DS_MODALFRAME)) s |= kModal;
      break;
    default:
      break;
  }
  return s;
}

}  // namespace

// False for a null window or one without a class, so callers may pass the result of a lookup
// unchecked.
bool classIs(const Window* w, const char* name) { return w && w->cls && strcasecmp(w->cls->name.c_str(), name) == 0; }

bool systemClass(const Window* w) { return w && w->cls && w->cls->system; }

const char* roleName(Role role) {
  switch (role) {
    case Role::None:
      return "none";
    case Role::Window:
      return "frame";
    case Role::Dialog:
      return "dialog";
    case Role::Alert:
      return "alert";
    case Role::PushButton:
      return "push button";
    case Role::Grouping:
      return "grouping";
    case Role::Text:
      return "text";
    case Role::Label:
      return "label";
    case Role::Icon:
      return "icon";
    case Role::Chart:
      return "chart";
    case Role::Link:
      return "link";
    case Role::Panel:
      return "panel";
  }
  // Reached only for a value outside the enum. The switch has no default, so a compiler can warn
  // when a new role has no name here.
  return "none";
}

std::string stateNames(unsigned states) {
  static constexpr std::pair<unsigned, const char*> kNames[] = {
      {kVisible, "visible"}, {kShowing, "showing"}, {kEnabled, "enabled"},   {kFocusable, "focusable"},
      {kFocused, "focused"}, {kDefault, "default"}, {kEditable, "editable"}, {kSingleLine, "single-line"},
      {kActive, "active"},   {kModal, "modal"},     {kPressed, "pressed"},
  };
  // Names come in the table's order, and no bits give an empty string: kEnabled with kVisible
  // reads "visible,enabled".
  std::string out;
  for (const auto& [bit, name] : kNames) {
    if (!(states & bit)) continue;
    if (!out.empty()) out += ',';
    out += name;
  }
  return out;
}

// Builds the node afresh from the window in steps: role, states and rectangles, then the texts
// that go with the role, and last the program's own words, which replace derived ones. Nothing is
// cached, so a caller holds a snapshot.
std::optional<Node> describe(HWND hwnd) {
  const Window* w = user::find(hwnd);
  if (!w || hwnd == user::desktopHandle()) return std::nullopt;
  const Role role = roleOf(w);
  if (role == Role::None) return std::nullopt;
  Node n;
  n.hwnd = hwnd;
  n.role = role;
  n.states = statesOf(w, role);
  GetWindowRect(hwnd, &n.screen);
  n.inTop = inTopOf(w);
  switch (role) {
    case Role::Window:
    case Role::Dialog:
      // A caption has no mnemonic, so an '&' in it stays, unlike in a button's text.
      n.name = cp::toUtf8(w->text);
      break;
    case Role::Alert: {
      n.name = cp::toUtf8(w->text);
      n.text = alertText(w);
      UINT type = 0;
      alertType(hwnd, &type);
      n.description = iconMeaning(type);
      break;
    }
    case Role::PushButton:
      n.name = cp::toUtf8(shownText(w));
      n.keyBinding = keyBindingOf(w);
      n.action = "click";
      break;
    case Role::Grouping:
      n.name = cp::toUtf8(shownText(w));
      n.keyBinding = keyBindingOf(w);
      break;
    case Role::Label:
      if (systemClass(w)) {
        // With SS_NOPREFIX an '&' is plain text: it stays in the name and gives no key.
        const bool prefix = !(w->style & SS_NOPREFIX);
        n.name = cp::toUtf8(prefix ? shownText(w) : w->text);
        if (prefix) n.keyBinding = keyBindingOf(w);
      } else {
        n.name = joinPainted(paintedOf(hwnd));
      }
      n.text = n.name;
      break;
    case Role::Text: {
      n.name = fieldName(w);
      n.text = cp::toUtf8(w->text);
      if (const auto e = user::editContents(hwnd)) {
        n.caret = e->caret;
        // A field shows its selection only while it has the focus, and
        // tells it only then.
        n.selStart = e->focused ? e->selStart : e->caret;
        n.selEnd = e->focused ? e->selEnd : e->caret;
        n.limit = e->limit;
      }
      break;
    }
    case Role::Link:
      n.name = joinPainted(paintedOf(hwnd));
      n.text = n.name;
      n.action = "click";
      break;
    case Role::Chart:
    case Role::Panel:
      // For a system class paintedOf gives null, as paintBegins records none of those windows, and
      // joinPainted turns that into an empty text.
      n.name = cp::toUtf8(w->text);
      n.text = joinPainted(paintedOf(hwnd));
      break;
    case Role::Icon:
    case Role::None:
      break;
  }
  // Comes after the switch so that the program's words win, even over a message box's icon
  // meaning. They leave n.text alone, which characterCells needs to match what is drawn. A target
  // shows here only while the role is Link, whereas linksOf lists it regardless.
  if (const Told* t = toldOf(hwnd)) {
    if (!t->name.empty()) n.name = cp::toUtf8(t->name);
    if (!t->description.empty()) n.description = cp::toUtf8(t->description);
    if (role == Role::Link) n.target = cp::toUtf8(t->target);
  }
  return n;
}

// Takes the cells from the edit control, the painted texts or an even split, all in the window's
// own client coordinates; the loop at the end moves them to those of the top-level window.
std::vector<RECT> characterCells(HWND hwnd) {
  std::vector<RECT> cells;
  const Window* w = user::find(hwnd);
  const std::optional<Node> n = describe(hwnd);
  if (!w || !n || n->text.empty()) return cells;
  const POINT origin = user::clientOriginInTop(w);
  if (n->role == Role::Text) {
    cells = user::editCharacterCells(hwnd);
  } else if (!systemClass(w)) {
    // The same join that gave describe its text, so cells and characters come in the same order.
    joinPainted(paintedOf(hwnd), &cells);
  } else {
    // A label of the system's: its characters share its client area's
    // width evenly, line by line.
    RECT rc{};
    GetClientRect(hwnd, &rc);
    const std::u32string text = cp::codePoints(n->text);
    std::size_t lineStart = 0;
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), U'\n'));
    const int lineHeight = std::max(1, (rc.bottom - rc.top) / lines);
    int line = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (i < text.size() && text[i] != U'\n') continue;
      // 0 for an empty line; the loop below then does not run, so nothing is divided by it.
      const int count = static_cast<int>(i - lineStart);
      const int top = line * lineHeight;
      for (int k = 0; k < count; ++k)
        cells.push_back(RECT{static_cast<INT16>(rc.right * k / count), static_cast<INT16>(top),
                             static_cast<INT16>(rc.right * (k + 1) / count), static_cast<INT16>(top + lineHeight)});
      if (i < text.size())
        cells.push_back(RECT{rc.right, static_cast<INT16>(top), rc.right, static_cast<INT16>(top + lineHeight)});
      lineStart = i + 1;
      ++line;
    }
  }
  for (RECT& c : cells) {
    c.left = static_cast<INT16>(c.left + origin.x);
    c.right = static_cast<INT16>(c.right + origin.x);
    c.top = static_cast<INT16>(c.top + origin.y);
    c.bottom = static_cast<INT16>(c.bottom + origin.y);
  }
  return cells;
}

std::vector<HWND> topWindows() {
  std::vector<HWND> out;
  for (HWND h : user::topLevels())
    if (describe(h)) out.push_back(h);
  return out;
}

std::vector<HWND> childrenOf(HWND hwnd) {
  std::vector<HWND> out;
  const Window* w = user::find(hwnd);
  if (!w) return out;
  for (HWND c : w->children) {
    const Window* cw = user::find(c);
    if (!cw) continue;
    if (roleOf(cw) != Role::None) {
      out.push_back(c);
    } else {
      // A child without a node gives way to its own children, which take its place in the order.
      // parentOf climbs past the same windows, so both directions agree.
      std::vector<HWND> inner = childrenOf(c);
      out.insert(out.end(), inner.begin(), inner.end());
    }
  }
  return out;
}

// Climbs until an ancestor has a node; a top-level window or a stale handle gives 0.
HWND parentOf(HWND hwnd) {
  const Window* w = user::find(hwnd);
  while (w && w->isChild()) {
    w = user::find(w->parent);
    if (w && roleOf(w) != Role::None) return w->hwnd;
  }
  return HWND();
}

// The answer tells whether the window is marked at all, as an MB_ type of 0 is valid; `type` may
// be null when only that matters.
bool alertType(HWND hwnd, UINT* type) {
  const Told* t = toldOf(hwnd);
  if (!t || !t->alert) return false;
  if (type) *type = *t->alert;
  return true;
}

std::string placeOf(HWND hwnd) {
  const Told* t = toldOf(hwnd);
  return t ? t->place : std::string();
}

namespace {
// Goes by the target the program gave, not by the Link role, which depends on painted texts that
// are kept only while the model is on. A hidden or disabled window is skipped with everything
// below it.
void collectLinks(const Window* w, std::vector<Link>* links) {
  // Children are kept topmost first, which is the order they were made in.
  for (HWND c : w->children) {
    const Window* child = user::find(c);
    if (!child || !user::visibleTree(child) || (child->style & WS_DISABLED)) continue;
    if (const Told* t = toldOf(c); t && !t->target.empty())
      links->push_back({c, cp::toUtf8(t->target), inTopOf(child)});
    collectLinks(child, links);
  }
}
}  // namespace

std::vector<Link> linksOf(HWND top) {
  std::vector<Link> links;
  if (const Window* w = user::find(top); w && !w->isChild()) collectLinks(w, &links);
  return links;
}

// Until this is called roleOf takes the box for a Dialog or a Window, so it has to come before
// anyone is told of the box.
void markAlert(HWND hdlg, UINT type) {
  if (Told* t = toldFor(hdlg)) t->alert = type;
}

// Must run while the handle can still be found: the role is derived from the live window, and for
// one already gone no event is sent.
void noteGone(HWND hwnd, HWND parent) {
  const bool known = user::find(hwnd) && roleOf(user::find(hwnd)) != Role::None;
  if (detail::on && known) {
    // The node above: the parent, or the nearest ancestor with a node.
    HWND above = parent;
    // Names the same node that childrenOf listed the window under, for a parent without a node has
    // its children lifted to an ancestor.
    if (const Window* p = user::find(parent); p && roleOf(p) == Role::None) above = parentOf(parent);
    emit(EventKind::Destroyed, hwnd, above);
  }
  // The window's records of the model go with the window.
}

}  // namespace win16::a11y

namespace {

// Sets one of the program's texts on a window's record; null, "" or a
// resource number takes it away.
BOOL setTold(HWND hwnd, LPCSTR text, std::string win16::a11y::Told::*field) {
  if (!win16::user::find(hwnd)) return FALSE;
  const bool none = !text || IS_INTRESOURCE(text) || !*text;
  // Taking a text away only looks for a record, so clearing what was never set attaches nothing.
  win16::a11y::Told* t = none ? win16::a11y::toldOf(hwnd) : win16::a11y::toldFor(hwnd);
  if (!t) return TRUE;
  const std::string now = none ? std::string() : std::string(text);
  // Setting the same text again stays silent, so a program may repeat the call freely.
  if (t->*field == now) return TRUE;
  t->*field = now;
  // One event serves whichever field was set. The text is stored even while the model is off, and
  // describe picks it up later.
  if (win16::a11y::detail::on) win16::a11y::emit(win16::a11y::EventKind::NameChanged, hwnd);
  return TRUE;
}

}  // namespace

BOOL SetAccessibleName(HWND hwnd, LPCSTR name) { return setTold(hwnd, name, &win16::a11y::Told::name); }

BOOL SetAccessibleDescription(HWND hwnd, LPCSTR description) {
  return setTold(hwnd, description, &win16::a11y::Told::description);
}

// The target alone does not make the window a Link; that takes a paint with underlined texts only
// and no lines.
BOOL SetAccessibleLink(HWND hwnd, LPCSTR target) { return setTold(hwnd, target, &win16::a11y::Told::target); }

BOOL AnnounceAccessible(HWND hwnd, LPCSTR text) {
  if (!win16::user::find(hwnd) || !text || IS_INTRESOURCE(text)) return FALSE;
  // Nothing is stored: an empty text, or any text while the model is off, is dropped and the call
  // still gives TRUE.
  if (*text && win16::a11y::detail::on)
    win16::a11y::emit(win16::a11y::EventKind::Announcement, hwnd, HWND(), win16::cp::toUtf8(text));
  return TRUE;
}

// Used by fieldName: under a group box captioned "Date", the place "day" makes the name "Date,
// day"; without a group box the place is the whole name.
BOOL SetAccessiblePlace(HWND hwnd, LPCSTR place) { return setTold(hwnd, place, &win16::a11y::Told::place); }
