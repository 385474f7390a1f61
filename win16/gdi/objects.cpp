// The handle table, stock objects, and making and deleting pens, brushes,
// fonts and regions.
#include "gdi/objects.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "gdi/screen_fonts.h"
#include "gdi/surface_dc.h"
#include "kernel/handle_slots.h"
#include "kernel/no_destructor.h"

namespace win16::gdi {
namespace {

// Handle values below this stay free: a brush argument of 1..31 is a system
// colour index plus one (FillRect, class backgrounds), never an object.
constexpr WORD kFirstHandle = 32;

struct Table {
  HandleSlots<Object> slots;
  WORD next = kFirstHandle;
  int liveObjects = 0;  // not stock, not DCs
  int liveDCs = 0;
  std::vector<DC*> dcs;
};

Table& table() {
  // Never destroyed: other modules may release DCs during static destruction.
  static NoDestructor<Table> t;
  return *t;
}

bool counted(const Object& o) { return !o.stock && o.kind != Kind::DC; }

struct Stock {
  std::array<HGDIOBJ, 17> handles{};
};

HGDIOBJ makeStockBrush(COLORREF c, bool hollow) {
  auto b = std::make_unique<Brush>();
  b->stock = true;
  b->color = c;
  b->hollow = hollow;
  return addObject(std::move(b));
}

HGDIOBJ makeStockPen(INT16 style, COLORREF c) {
  auto p = std::make_unique<Pen>();
  p->stock = true;
  p->style = style;
  p->color = c;
  return addObject(std::move(p));
}

HGDIOBJ makeStockFont(const char* face, INT16 height, INT16 weight) {
  auto f = std::make_unique<Font>();
  f->stock = true;
  f->lf.lfHeight = height;
  f->lf.lfWeight = weight;
  // The program's whole interface is Russian: the system's own fonts carry
  // the Cyrillic code page, as they do on a Russian system.
  f->lf.lfCharSet = RUSSIAN_CHARSET;
  std::strncpy(f->lf.lfFaceName, face, LF_FACESIZE - 1);
  return addObject(std::move(f));
}

Stock& stock() {
  static Stock* s = [] {
    auto* st = new Stock;
    auto& h = st->handles;
    h[WHITE_BRUSH] = makeStockBrush(RGB(255, 255, 255), false);
    h[LTGRAY_BRUSH] = makeStockBrush(RGB(192, 192, 192), false);
    h[GRAY_BRUSH] = makeStockBrush(RGB(128, 128, 128), false);
    h[DKGRAY_BRUSH] = makeStockBrush(RGB(64, 64, 64), false);
    h[BLACK_BRUSH] = makeStockBrush(RGB(0, 0, 0), false);
    h[NULL_BRUSH] = makeStockBrush(0, true);
    h[WHITE_PEN] = makeStockPen(PS_SOLID, RGB(255, 255, 255));
    h[BLACK_PEN] = makeStockPen(PS_SOLID, RGB(0, 0, 0));
    h[NULL_PEN] = makeStockPen(PS_NULL, 0);
    // Cell heights of the classic display fonts.
    h[OEM_FIXED_FONT] = makeStockFont("Terminal", 12, FW_NORMAL);
    h[ANSI_FIXED_FONT] = makeStockFont("Courier", 13, FW_NORMAL);
    h[ANSI_VAR_FONT] = makeStockFont("MS Sans Serif", 13, FW_NORMAL);
    h[SYSTEM_FONT] = makeStockFont("System", 16, FW_BOLD);
    h[DEVICE_DEFAULT_FONT] = makeStockFont("System", 16, FW_BOLD);
    h[SYSTEM_FIXED_FONT] = makeStockFont("Fixedsys", 15, FW_NORMAL);
    return st;
  }();
  return *s;
}

}  // namespace

Box Box::intersect(const Box& o) const {
  Box r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
  if (r.empty()) r = {};
  return r;
}

HGDIOBJ addObject(std::unique_ptr<Object> obj) {
  Table& t = table();
  for (int tries = 0; tries < 0x10000; ++tries) {
    WORD h = t.next;
    t.next = static_cast<WORD>(t.next == 0xFFFF ? kFirstHandle : t.next + 1);
    if (h < kFirstHandle || t.slots.get(h)) continue;
    if (counted(*obj)) ++t.liveObjects;
    if (obj->kind == Kind::DC) {
      ++t.liveDCs;
      t.dcs.push_back(static_cast<DC*>(obj.get()));
    }
    t.slots.set(h, std::move(obj));
    return HGDIOBJ(h);
  }
  return HGDIOBJ();
}

Object* lookup(WORD handle) { return table().slots.get(handle); }

void removeObject(WORD handle) {
  Table& t = table();
  Object* slot = t.slots.get(handle);
  if (!slot) return;
  if (counted(*slot)) --t.liveObjects;
  if (slot->kind == Kind::DC) {
    --t.liveDCs;
    std::erase(t.dcs, static_cast<DC*>(slot));
  }
  t.slots.reset(handle);
}

std::vector<DC*> allDCs() { return table().dcs; }

void resetObjects() {
  Table& t = table();
  // A document left open is abandoned, as DeleteDC abandons it.
  for (DC* dc : t.dcs)
    if (dc->job && dc->docStarted) dc->job->abortDoc();
  for (std::size_t h = kFirstHandle; h < t.slots.end(); ++h)
    if (const Object* o = t.slots.get(static_cast<WORD>(h)); o && !o->stock) removeObject(static_cast<WORD>(h));
  t.next = kFirstHandle;
}

DCAttributes defaultAttributes() {
  Stock& s = stock();
  DCAttributes a;
  a.pen = HPEN(s.handles[BLACK_PEN]);
  a.brush = HBRUSH(s.handles[WHITE_BRUSH]);
  a.font = HFONT(s.handles[SYSTEM_FONT]);
  a.penObj = penOf(a.pen);
  a.brushObj = brushOf(a.brush);
  a.fontObj = fontOf(a.font);
  return a;
}

int liveObjectCount() { return table().liveObjects; }
int liveDCCount() { return table().liveDCs; }

}  // namespace win16::gdi

using namespace win16::gdi;

HGDIOBJ GetStockObject(INT16 index) {
  if (index < 0 || index >= static_cast<INT16>(stock().handles.size())) return HGDIOBJ();
  return stock().handles[index];
}

HPEN CreatePen(INT16 style, INT16 width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) return HPEN();
  auto p = std::make_unique<Pen>();
  p->style = style;
  // Styled pens are cosmetic: one pixel whatever width was asked for. A
  // negative width is taken as its size.
  bool styled = style >= PS_DASH && style <= PS_DASHDOTDOT;
  p->width = styled ? 1 : std::abs(static_cast<int>(width));
  p->color = color & 0xFFFFFF;
  stock();  // the stock objects take the first handles
  return HPEN(addObject(std::move(p)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto b = std::make_unique<Brush>();
  b->color = color & 0xFFFFFF;
  stock();
  return HBRUSH(addObject(std::move(b)));
}

HFONT CreateFontIndirect(const LOGFONT* lf) {
  if (!lf) return HFONT();
  auto f = std::make_unique<Font>();
  f->lf = *lf;
  f->lf.lfFaceName[LF_FACESIZE - 1] = '\0';
  stock();
  return HFONT(addObject(std::move(f)));
}

HFONT win16::gdi::createResolutionSizedFont(const LOGFONT& lf) {
  HFONT font = CreateFontIndirect(&lf);
  if (Font* f = fontOf(font)) f->resolutionSized = true;
  return font;
}

HRGN CreateRectRgn(INT16 left, INT16 top, INT16 right, INT16 bottom) {
  auto r = std::make_unique<Region>();
  // The region is the rectangle the two corners span.
  r->box = Box{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  if (r->box.empty()) r->box = {};
  stock();
  return HRGN(addObject(std::move(r)));
}

BOOL DeleteObject(HGDIOBJ obj) {
  stock();
  Object* o = lookup(obj.h);
  if (!o || o->kind == Kind::DC) return FALSE;
  if (o->stock) return TRUE;  // stock objects stay; deleting one is harmless
  // An object still selected into a DC (or kept by its SaveDC) is not
  // deleted: the call fails and the object stays valid.
  auto holds = [o](const DCAttributes& a) { return a.penObj == o || a.brushObj == o || a.fontObj == o; };
  for (DC* dc : allDCs()) {
    if (holds(dc->a)) return FALSE;
    for (const DCAttributes& s : dc->saved)
      if (holds(s)) return FALSE;
  }
  removeObject(obj.h);
  return TRUE;
}
