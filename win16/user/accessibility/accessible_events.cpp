// Switching the accessible model on and off, its listeners, and the events
// that USER's changes make.
#include <map>

#include "kernel/no_destructor.h"
#include "user/accessibility/accessible_notes.h"
#include "user/accessibility/accessible_shared.h"
#include "user/windows/window_events.h"

namespace win16::a11y {
namespace {

std::map<int, Listener>& listeners() {
  // Never destroyed: the host ends after the statics of USER and still
  // reports to the model as it goes.
  static NoDestructor<std::map<int, Listener>> m;
  return *m;
}
int nextId = 1;

// Every window of the program's classes paints again, so that the model
// learns what it shows.
void repaintOwnClasses(HWND hwnd) {
  const user::Window* w = user::find(hwnd);
  if (!w) return;
  if (!systemClass(w)) InvalidateRect(hwnd, nullptr, TRUE);
  const std::vector<HWND> kids = w->children;
  for (HWND c : kids) repaintOwnClasses(c);
}

}  // namespace

namespace detail {

bool on = false;

void created(HWND hwnd) {
  if (describe(hwnd)) emit(EventKind::Created, hwnd, parentOf(hwnd));
}

void focus(HWND hwnd) {
  if (describe(hwnd)) emit(EventKind::Focus, hwnd);
}

void text(HWND hwnd) {
  const std::optional<Node> n = describe(hwnd);
  if (!n) return;
  if (n->role == Role::Text) {
    emit(EventKind::TextChanged, hwnd);
    return;
  }
  emit(EventKind::NameChanged, hwnd);
  if (n->role == Role::Alert) emit(EventKind::TextChanged, hwnd);
  // A group box names the fields inside it.
  if (n->role == Role::Grouping)
    for (HWND s : childrenOf(parentOf(hwnd)))
      if (auto f = describe(s); f && f->role == Role::Text) emit(EventKind::NameChanged, s);
}

void state(HWND hwnd) {
  const std::optional<Node> n = describe(hwnd);
  if (!n) return;
  emit(EventKind::StateChanged, hwnd);
  if (n->role == Role::Alert && (n->states & kVisible)) emit(EventKind::Alert, hwnd);
}

void caret(HWND hwnd) {
  const std::optional<Node> n = describe(hwnd);
  if (n && n->role == Role::Text) emit(EventKind::CaretMoved, hwnd);
}

}  // namespace detail

void setActive(bool on) {
  if (on == detail::on) return;
  detail::on = on;
  watchPainting(on);
  if (!on) {
    clearPainted();
    return;
  }
  for (HWND top : user::topLevels()) repaintOwnClasses(top);
}

void emit(EventKind kind, HWND hwnd, HWND parent, std::string text) {
  if (!detail::on || listeners().empty()) return;
  const Event e{kind, hwnd, parent, std::move(text)};
  // A listener may come or go while the others are told.
  std::vector<int> ids;
  for (const auto& [id, l] : listeners()) ids.push_back(id);
  for (int id : ids) {
    auto it = listeners().find(id);
    if (it == listeners().end()) continue;
    Listener l = it->second;
    l(e);
  }
}

int listen(Listener listener) {
  const int id = nextId++;
  listeners()[id] = std::move(listener);
  return id;
}

void unlisten(int id) { listeners().erase(id); }

void resetModel() {
  setActive(false);
  listeners().clear();
  nextId = 1;
}

// The model follows USER's windows from the start of the process: the
// records that outlive the model's being off (what went, the message boxes)
// are kept whether it is on or not. This file holds the switch and the
// events that every other file of the model uses, so any program that can
// ask the model anything links it, and with it this subscription.
namespace {

class Follower final : public user::WindowEvents {
 public:
  void created(HWND hwnd) override { noteCreated(hwnd); }
  void gone(HWND hwnd, HWND parent) override { noteGone(hwnd, parent); }
  void focus(HWND hwnd) override { noteFocus(hwnd); }
  void text(HWND hwnd) override { noteText(hwnd); }
  void state(HWND hwnd) override { noteState(hwnd); }
  void caret(HWND hwnd) override { noteCaret(hwnd); }
  void paintBegins(HWND hwnd, HDC hdc, const RECT& rc) override { notePaintBegins(hwnd, hdc, rc); }
  void paintEnds(HWND hwnd, HDC hdc) override { notePaintEnds(hwnd, hdc); }
  void alert(HWND hdlg, UINT type) override { markAlert(hdlg, type); }
  void reset() override { resetModel(); }
};

constinit Follower follower;
const bool following = (user::followWindows(&follower), true);

}  // namespace

}  // namespace win16::a11y
