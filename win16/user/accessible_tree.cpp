// The accessible tree: each window's node, derived from its class, its
// style bits and its text, as the standard proxies of the system's control
// classes do; windows of the program's classes from their painted texts.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "kernel/codepage.h"
#include "kernel/layer_texts.h"
#include "user/accessible_notes.h"
#include "user/accessible_shared.h"
#include "user/control_paint.h"
#include "user/controls.h"
#include "user/dialog_manager.h"
#include "user/rect_math.h"

namespace win16::a11y {
namespace {

using user::Window;

// Nodes are built afresh on each request from the live window records, and the state kept here is
// two maps keyed by handle value: place words and alert types. describe() first lets roleOf()
// choose a role, and that role decides which name, text and action are filled in. Windows of role
// None get no node, so childrenOf() and parentOf() step over them and join their children to the
// nearest ancestor that has one. noteGone() has to run while the window can still be found; it
// reports the loss and then drops what the maps hold for the handle.
std::map<WORD, std::string>& places() {
  // Never destroyed: the host ends after the statics of USER and still
  // reports to the model as it goes.
  static auto& m = *new std::map<WORD, std::string>;
  return m;
}

// An entry here is what turns a top-level window into an alert; its value is the message box type
// from which iconMeaning() picks the description.
std::map<WORD, UINT>& alerts() {
  // Never destroyed: the host ends after the statics of USER and still
  // reports to the model as it goes.
  static auto& m = *new std::map<WORD, UINT>;
  return m;
}

// Means something only once the class is known: the same four bits number the kinds of BUTTON and,
// separately, those of STATIC. Callers therefore test the class first.
DWORD kindOf(const Window* w) { return w->style & 0x0F; }

bool isGroupBox(const Window* w) { return classIs(w, "BUTTON") && kindOf(w) == BS_GROUPBOX; }
bool isEdit(const Window* w) { return classIs(w, "EDIT"); }

// The sums are made in int, so 30000 + 32000 does not wrap before it is halved to 31000.
POINT centreOf(const RECT& r) {
  return POINT{static_cast<INT16>((r.left + r.right) / 2), static_cast<INT16>((r.top + r.bottom) / 2)};
}

using user::contains;

int area(const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); }

// The result is still in the program's code page; callers pass it through cp::toUtf8.
std::string shownText(const Window* w) { return user::stripPrefix(w->text).shown; }

// The order of the tests matters. A marked alert wins over dialog information, and the system
// classes are settled before the painted record is asked for, because paintBegins() records
// nothing for them.
Role roleOf(const Window* w) {
  if (!w->isChild()) {
    UINT type = 0;
    if (alertType(w->hwnd, &type)) return Role::Alert;
    return dialog::infoOf(w->hwnd) ? Role::Dialog : Role::Window;
  }
  // Unknown button types count as push buttons too, just as ButtonWndProc draws and presses them.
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
  // Until its first paint ends, a window of the program is a panel; paintEnds() then sends
  // StateChanged, since the role may differ from here on.
  if (!p || !p->painted) return Role::Panel;
  // Lines outweigh texts: a window that drew both is a chart, and paintEnds() never clears the
  // flag again.
  if (p->lines) return Role::Chart;
  // Needed before the test below, because all_of is true for an empty range and would make a blank
  // window a link.
  if (p->texts.empty()) return Role::Panel;
  const bool allUnderlined =
      std::all_of(p->texts.begin(), p->texts.end(), [](const PaintedText& t) { return t.underlined; });
  return allUnderlined ? Role::Link : Role::Label;
}

// The painted texts as one text: the texts of a line separated by blanks,
// lines by line breaks.
std::string joinPainted(const Painted* p) {
  std::string out;
  if (!p) return out;
  int lineTop = 0, lineBottom = 0;
  bool first = true;
  // The texts come sorted by top and then left, from sortForReading().
  for (const PaintedText& t : p->texts) {
    if (first) {
      out = t.utf8;
      lineTop = t.cell.top;
      lineBottom = t.cell.bottom;
      first = false;
      continue;
    }
    // A text belongs to the current line when its middle lies within the cell that opened the
    // line. With a first cell from 10 to 26, a text at 12 to 24 has its middle at 18 and joins;
    // one at 26 to 42 has 34 and starts a new line.
    const int mid = (t.cell.top + t.cell.bottom) / 2;
    if (mid >= lineTop && mid < lineBottom) {
      out += ' ';
    } else {
      out += '\n';
      lineTop = t.cell.top;
      lineBottom = t.cell.bottom;
    }
    out += t.utf8;
  }
  return out;
}

// The group box whose rectangle holds the centre of w (the smallest one).
const Window* groupOf(const Window* w) {
  const Window* parent = user::find(w->parent);
  if (!parent) return nullptr;
  const POINT c = centreOf(w->rect);
  const Window* best = nullptr;
  for (HWND h : parent->children) {
    const Window* s = user::find(h);
    if (!s || s == w || !isGroupBox(s) || !contains(s->rect, c)) continue;
    // The strict comparison keeps the earlier child when two boxes have the same area.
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
    // The scan stops at the field itself, so the last text label before it wins, even when other
    // controls lie between the two. Icons, rectangles and frames do not count as labels.
    for (HWND h : parent->children) {
      const Window* s = user::find(h);
      if (s == w) break;
      if (s && classIs(s, "STATIC") && kindOf(s) <= SS_RIGHT) label = s;
    }
    return label ? cp::toUtf8(shownText(label)) : "";
  }
  std::string caption = cp::toUtf8(shownText(group));
  if (!place.empty()) return caption.empty() ? place : caption + ", " + place;
  std::vector<const Window*> fields;
  const Window* parent = user::find(w->parent);
  // The parent needs no test: groupOf() found a group only because it found the parent.
  for (HWND h : parent->children) {
    const Window* s = user::find(h);
    // A field in a smaller box nested in this one has that box as its group and is not counted
    // here.
    if (s && isEdit(s) && groupOf(s) == group) fields.push_back(s);
  }
  if (fields.size() < 2) return caption;
  // Numbers follow the position on screen, not the z-order: fields at (left 10, top 20), (60, 20)
  // and (10, 40) become 1, 2 and 3.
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
  // Raised while it is still one byte of the program's code page, before the conversion to UTF-8.
  // "&save" gives "Alt+S".
  key = cp::upperCase(key);
  return "Alt+" + cp::toUtf8(std::string(1, static_cast<char>(key)));
}

// What the icon of a message box stands for.
const char* iconMeaning(UINT type) {
  // The icon is one field of the type, so the button choice in the lower bits must be masked off
  // before comparing.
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
    // The kind test passes over the STATIC that shows the icon; the first text label is taken.
    if (c && classIs(c, "STATIC") && kindOf(c) <= SS_RIGHT) {
      std::string t = cp::toUtf8(c->text);
      std::replace(t.begin(), t.end(), '\n', ' ');
      return t;
    }
  }
  return "";
}

// Places the window relative to its top window's client origin. A child adds its offset to its
// parent's client origin; a top window starts at minus its nc values, so nc.left 4 and nc.top 23
// give the corner (-4, -23).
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
  // Visible is the window's own style bit; showing also asks that its ancestors are visible and
  // that the top window is not an icon.
  if (user::visibleTree(w) && top && !top->iconic) s |= kShowing;
  if (!(w->style & WS_DISABLED)) s |= kEnabled;
  if (GetFocus() == w->hwnd) s |= kFocused;
  switch (role) {
    case Role::PushButton:
      s |= kFocusable;
      if (kindOf(w) == BS_DEFPUSHBUTTON) s |= kDefault;
      // The pressed look is not in the style bits. The button is asked, and ButtonWndProc answers
      // from its pushed flag.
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
      // Left out for plain windows, because the low style bits have a meaning of their own in each
      // window class.
      if (role != Role::Window && (w->style & DS_MODALFRAME)) s |= kModal;
      break;
    default:
      break;
  }
  return s;
}

}  // namespace

// Ignores case, as Windows does for class names, and answers false for a null window or one
// without a class.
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
  return "none";
}

// The table's order fixes the order of the output, whatever the bit values; no states give an
// empty string.
std::string stateNames(unsigned states) {
  static constexpr std::pair<unsigned, const char*> kNames[] = {
      {kVisible, "visible"}, {kShowing, "showing"}, {kEnabled, "enabled"},   {kFocusable, "focusable"},
      {kFocused, "focused"}, {kDefault, "default"}, {kEditable, "editable"}, {kSingleLine, "single-line"},
      {kActive, "active"},   {kModal, "modal"},     {kPressed, "pressed"},
  };
  std::string out;
  for (const auto& [bit, name] : kNames) {
    if (!(states & bit)) continue;
    if (!out.empty()) out += ',';
    out += name;
  }
  return out;
}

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
      n.name = cp::toUtf8(w->text);
      break;
    case Role::Alert: {
      n.name = cp::toUtf8(w->text);
      n.text = alertText(w);
      UINT type = 0;
      // Finds its entry, since the role is Alert only when this same lookup succeeded in roleOf().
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
        // With SS_NOPREFIX an ampersand is plain text: "Fish & Chips" keeps it and gets no key
        // binding.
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
      // Without edit contents the caret, selection and limit keep the defaults of Node.
      if (const auto e = user::editContents(hwnd)) {
        n.caret = e->caret;
        n.selStart = e->selStart;
        n.selEnd = e->selEnd;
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
      n.name = cp::toUtf8(w->text);
      // Empty for a panel of a system class, which has no painted record.
      n.text = joinPainted(paintedOf(hwnd));
      break;
    case Role::Icon:
    case Role::None:
      break;
  }
  return n;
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
      // The children of a window without a node take its place in the order: A, a frame holding B,
      // then C gives A, B, C.
      std::vector<HWND> inner = childrenOf(c);
      out.insert(out.end(), inner.begin(), inner.end());
    }
  }
  return out;
}

// The counterpart of childrenOf(): climbs until an ancestor has a node. A top-level or unknown
// window gives the null handle.
HWND parentOf(HWND hwnd) {
  const Window* w = user::find(hwnd);
  while (w && w->isChild()) {
    w = user::find(w->parent);
    if (w && roleOf(w) != Role::None) return w->hwnd;
  }
  return HWND();
}

// A null type only asks whether the window is an alert. On false the caller's value stays
// untouched, so callers set it beforehand.
bool alertType(HWND hwnd, UINT* type) {
  auto it = alerts().find(hwnd.h);
  if (it == alerts().end()) return false;
  if (type) *type = it->second;
  return true;
}

// Returns the bytes as the program gave them, not UTF-8; empty means that no place is set.
std::string placeOf(HWND hwnd) {
  auto it = places().find(hwnd.h);
  return it == places().end() ? std::string() : it->second;
}

void markAlert(HWND hdlg, UINT type) {
  // An unknown handle must not leave an entry behind, since a later window with that value would
  // be taken for an alert.
  if (!user::find(hdlg)) return;
  alerts()[hdlg.h] = type;
}

void noteGone(HWND hwnd, HWND parent) {
  // Must be asked before the window leaves USER's table; afterwards it is false and no Destroyed
  // event goes out.
  const bool known = user::find(hwnd) && roleOf(user::find(hwnd)) != Role::None;
  if (detail::on && known) {
    // The node above: the parent, or the nearest ancestor with a node.
    HWND above = parent;
    if (const Window* p = user::find(parent); p && roleOf(p) == Role::None) above = parentOf(parent);
    emit(EventKind::Destroyed, hwnd, above);
  }
  // Done even when events are off, because places and alerts are recorded then too. A leftover
  // entry would pass to a later window with the same handle value.
  places().erase(hwnd.h);
  alerts().erase(hwnd.h);
  forgetPainted(hwnd);
}

}  // namespace win16::a11y

BOOL SetAccessiblePlace(HWND hwnd, LPCSTR place) {
  if (!win16::user::find(hwnd)) return FALSE;
  auto& m = win16::a11y::places();
  if (!place || !*place || IS_INTRESOURCE(place))
    m.erase(hwnd.h);
  else
    m[hwnd.h] = place;
  // fieldName() builds on the place, so a change here changes the field's name. The place is kept
  // even while events are off.
  if (win16::a11y::detail::on) win16::a11y::emit(win16::a11y::EventKind::NameChanged, hwnd);
  return TRUE;
}
