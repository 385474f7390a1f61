// The off-screen model: for each window of the program's classes, the
// texts that its last paint drew with TextOut and whether it drew lines.
// A paint that covered only part of the window keeps the older texts that
// lay outside what it painted.
#include <algorithm>
#include <map>

#include "gdi/output_watch.h"
#include "kernel/clamp16.h"
#include "kernel/codepage.h"
#include "user/accessible_notes.h"
#include "user/accessible_shared.h"
#include "user/rect_math.h"

namespace win16::a11y {
namespace {

struct Pending {
  HDC hdc;
  RECT paint{};
  bool lines = false;
  std::vector<PaintedText> texts;
};

std::map<WORD, Painted>& records() {
  // Never destroyed: the host ends after the statics of USER and still
  // reports to the model as it goes.
  static auto& m = *new std::map<WORD, Painted>;
  return m;
}

std::map<WORD, Pending>& pending() {
  // Never destroyed: the host ends after the statics of USER and still
  // reports to the model as it goes.
  static auto& m = *new std::map<WORD, Pending>;
  return m;
}

using user::overlaps;

class Watch final : public gdi::OutputWatch {
 public:
  void textDrawn(HDC hdc, HWND owner, int left, int top, int width, int height, std::string_view bytes, BYTE charset,
                 bool underlined) override {
    auto it = pending().find(owner.h);
    if (it == pending().end() || it->second.hdc != hdc || bytes.empty()) return;
    PaintedText t;
    t.utf8 = cp::toUtf8(bytes, charset);
    t.cell = RECT{clamp16(left), clamp16(top), clamp16(left + width), clamp16(top + height)};
    t.underlined = underlined;
    it->second.texts.push_back(std::move(t));
  }
  void lineDrawn(HDC hdc, HWND owner) override {
    auto it = pending().find(owner.h);
    if (it != pending().end() && it->second.hdc == hdc) it->second.lines = true;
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
  auto it = records().find(hwnd.h);
  return it == records().end() ? nullptr : &it->second;
}

void forgetPainted(HWND hwnd) {
  records().erase(hwnd.h);
  pending().erase(hwnd.h);
}

void clearPainted() {
  records().clear();
  pending().clear();
}

std::vector<PaintedText> paintedTexts(HWND hwnd) {
  const Painted* p = paintedOf(hwnd);
  return p ? p->texts : std::vector<PaintedText>{};
}

namespace detail {

void paintBegins(HWND hwnd, HDC hdc, const RECT& rc) {
  const user::Window* w = user::find(hwnd);
  if (!w || systemClass(w) || !hdc) return;
  pending()[hwnd.h] = Pending{hdc, rc, false, {}};
}

void paintEnds(HWND hwnd, HDC hdc) {
  auto it = pending().find(hwnd.h);
  if (it == pending().end() || it->second.hdc != hdc) return;
  Pending p = std::move(it->second);
  pending().erase(it);
  Painted& r = records()[hwnd.h];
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
