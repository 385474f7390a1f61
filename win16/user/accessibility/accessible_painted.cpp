// The off-screen model: for each window of the program's classes, the
// texts that its last paint drew with TextOut and whether it drew lines.
// A paint that covered only part of the window keeps the older texts that
// lay outside what it painted.
#include <algorithm>
#include <optional>

#include "gdi/output_watch.h"
#include "kernel/clamp16.h"
#include "kernel/codepage.h"
#include "user/accessibility/accessible_notes.h"
#include "user/accessibility/accessible_shared.h"
#include "user/windows/rect_math.h"
#include "user/windows/window.h"

namespace win16::a11y {
namespace {

struct Pending {
  HDC hdc;
  RECT paint{};
  bool lines = false;
  std::vector<PaintedText> texts;
};

// On a window of the program's classes: what its last paint drew, and the
// paint under way.
struct PaintRecord final : user::WindowRecord {
  Painted painted;
  std::optional<Pending> pending;
};

PaintRecord* recordOf(HWND hwnd) { return user::recordOf<PaintRecord>(hwnd); }

// The paint under way on the window that owns `hdc`, or null.
Pending* pendingOn(HWND owner, HDC hdc) {
  PaintRecord* r = recordOf(owner);
  if (!r || !r->pending || r->pending->hdc != hdc) return nullptr;
  return &*r->pending;
}

// Every window under `hwnd` and itself.
void forEachWindow(HWND hwnd, void (*f)(HWND)) {
  const user::Window* w = user::find(hwnd);
  if (!w) return;
  f(hwnd);
  const std::vector<HWND> kids = w->children;
  for (HWND c : kids) forEachWindow(c, f);
}

using user::overlaps;

class Watch final : public gdi::OutputWatch {
 public:
  void textDrawn(HDC hdc, HWND owner, int left, int top, int width, int height, std::string_view bytes, BYTE charset,
                 bool underlined) override {
    Pending* p = pendingOn(owner, hdc);
    if (!p || bytes.empty()) return;
    PaintedText t;
    t.utf8 = cp::toUtf8(bytes, charset);
    t.cell = RECT{clamp16(left), clamp16(top), clamp16(left + width), clamp16(top + height)};
    t.underlined = underlined;
    p->texts.push_back(std::move(t));
  }
  void lineDrawn(HDC hdc, HWND owner) override {
    if (Pending* p = pendingOn(owner, hdc)) p->lines = true;
  }
};

Watch& watch() {
  static Watch w;
  return w;
}

void sortForReading(std::vector<PaintedText>& texts) {
  std::stable_sort(texts.begin(), texts.end(), [](const PaintedText& a, const PaintedText& b) {
    return a.cell.top != b.cell.top ? a.cell.top < b.cell.top : a.cell.left < b.cell.left;
  });
}

bool sameTexts(const std::vector<PaintedText>& a, const std::vector<PaintedText>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
           return x.utf8 == y.utf8 && x.underlined == y.underlined && x.cell.left == y.cell.left &&
                  x.cell.top == y.cell.top;
         });
}

}  // namespace

void watchPainting(bool on) { gdi::setOutputWatch(on ? &watch() : nullptr); }

const Painted* paintedOf(HWND hwnd) {
  const PaintRecord* r = recordOf(hwnd);
  return r ? &r->painted : nullptr;
}

void clearPainted() {
  for (HWND top : user::topLevels()) forEachWindow(top, [](HWND h) { user::detachRecord<PaintRecord>(h); });
}

std::vector<PaintedText> paintedTexts(HWND hwnd) {
  const Painted* p = paintedOf(hwnd);
  return p ? p->texts : std::vector<PaintedText>{};
}

namespace detail {

void paintBegins(HWND hwnd, HDC hdc, const RECT& rc) {
  const user::Window* w = user::find(hwnd);
  if (!w || systemClass(w) || !hdc) return;
  PaintRecord* r = recordOf(hwnd);
  if (!r) r = user::attachRecord<PaintRecord>(hwnd);
  if (r) r->pending = Pending{hdc, rc, false, {}};
}

void paintEnds(HWND hwnd, HDC hdc) {
  PaintRecord* record = recordOf(hwnd);
  if (!pendingOn(hwnd, hdc)) return;
  Pending p = std::move(*record->pending);
  record->pending.reset();
  Painted& r = record->painted;
  const bool wasPainted = r.painted;
  const bool hadLines = r.lines;
  std::vector<PaintedText> next;
  for (const PaintedText& t : r.texts)
    if (!overlaps(t.cell, p.paint)) next.push_back(t);
  for (PaintedText& t : p.texts)
    if (overlaps(t.cell, p.paint)) next.push_back(std::move(t));
  sortForReading(next);
  const bool changed = !sameTexts(next, r.texts);
  r.texts = std::move(next);
  r.painted = true;
  r.lines = r.lines || p.lines;
  // A first paint or a first line can change the role: hosts read the node again.
  if (!wasPainted || hadLines != r.lines) emit(EventKind::StateChanged, hwnd);
  if (changed) {
    emit(EventKind::TextChanged, hwnd);
    emit(EventKind::NameChanged, hwnd);
  }
}

}  // namespace detail

}  // namespace win16::a11y
