// Cursors and icons: the system's shared ones (never destroyed) and those
// made from the program's .cur and .ico resources.
#include <map>
#include <memory>

#include "gdi/surface_dc.h"
#include "kernel/resources.h"
#include "user/cursors/cursor_icon.h"
#include "user/cursors/icon_file.h"
#include "user/cursors/system_icons.h"
#include "user/windows/window.h"
#include "win16/kernel.h"

namespace win16::user {
namespace {

using Shape = CursorImage::Shape;

// Keeps icons and cursors in one table keyed by 16-bit handle; callers' handles are looked up
// there, so a stale one is simply not found. System shapes and icons are made on first load and
// remembered by number, while a resource is decoded once and counted per load. SetCursor records
// the current handle, and pushCursorToHost hands its image to the driver when it differs from the
// last one pushed. DestroyIcon gives back one load and drops the entry when none is left.
struct CursorIcon {
  bool system = false;
  Shape shape = Shape::Custom;
  cairo_surface_t* image = nullptr;
  int hotX = 0, hotY = 0;
  int refs = 1;                    // loads of a shared resource icon not yet destroyed
  const void* resource = nullptr;  // the resource bytes it was made from, if shared
  bool resourceIsCursor = false;
  ~CursorIcon() {
    if (image) cairo_surface_destroy(image);
  }
};

struct Table {
  // The table owns each entry: erasing one runs ~CursorIcon, which releases its surface.
  std::map<WORD, std::unique_ptr<CursorIcon>> items;
  std::map<std::uintptr_t, WORD> systemCursors, systemIcons;
  // A resource's icon or cursor is made once and shared by every load of it,
  // as a module's resources are; each DestroyIcon gives back one load.
  std::map<std::pair<const void*, bool>, WORD> fromResources;
  WORD next = 0x2000;
  HCURSOR current;
  HCURSOR pushed;
  // A null handle is a legal value to push, so `pushed` alone cannot tell that nothing was sent
  // yet.
  bool pushedOnce = false;
  int fileMade = 0;
};

Table& table() {
  static Table t;
  return t;
}

CursorIcon* get(HICON h) {
  auto& items = table().items;
  auto it = items.find(h.h);
  return it == items.end() ? nullptr : it->second.get();
}

HICON add(std::unique_ptr<CursorIcon> c) {
  Table& t = table();
  // 0x10000 tries exceed the 0xE000 handles in the range, so a full table ends in a null handle
  // instead of looping on. The entry, still held by c, is then freed with its image.
  for (int tries = 0; tries < 0x10000; ++tries) {
    WORD h = t.next++;
    // After 0xFFFF the counter wraps to 0 and restarts at 0x2000, so new handles stay within
    // 0x2000 to 0xFFFF.
    if (t.next == 0) t.next = 0x2000;
    if (h == 0 || t.items.contains(h)) continue;
    t.items[h] = std::move(c);
    return HICON(h);
  }
  return HICON();
}

// An unknown number also returns Arrow, so callers must look at *known to tell it from a real
// arrow.
Shape shapeFor(std::uintptr_t id, bool* known) {
  *known = true;
  switch (id) {
    case 32512:
      return Shape::Arrow;
    case 32513:
      return Shape::IBeam;
    case 32514:
      return Shape::Wait;
    case 32515:
      return Shape::Cross;
    case 32516:
      return Shape::UpArrow;
    case 32640:
    case 32646:
      return Shape::Size;
    case 32641:
      return Shape::Arrow;
    case 32642:
      return Shape::SizeNWSE;
    case 32643:
      return Shape::SizeNESW;
    case 32644:
      return Shape::SizeWE;
    case 32645:
      return Shape::SizeNS;
    case 32649:
      return Shape::Hand;
    default:
      *known = false;
      return Shape::Arrow;
  }
}

HICON loadFromResources(HINSTANCE instance, LPCSTR name, bool cursor) {
  auto bytes = res::find(instance, cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON, name);
  if (bytes.empty()) bytes = res::find(instance, cursor ? RT_CURSOR : RT_ICON, name);
  if (bytes.empty()) return HICON();
  Table& t = table();
  // The key is the address of the bytes, so sharing depends on res::find giving the same address
  // each time. The flag keeps an icon and a cursor made from the same bytes apart.
  const auto key = std::make_pair(static_cast<const void*>(bytes.data()), cursor);
  if (auto it = t.fromResources.find(key); it != t.fromResources.end()) {
    if (CursorIcon* c = get(HICON(it->second))) {
      ++c->refs;
      return HICON(it->second);
    }
    // The remembered handle no longer has an entry; forget it and decode again.
    t.fromResources.erase(it);
  }
  HICON h = iconFromFile(bytes, cursor);
  // A failed decode finds no entry here and is not remembered. A new entry already has refs at 1,
  // which counts this load.
  if (CursorIcon* c = get(h)) {
    c->resource = bytes.data();
    c->resourceIsCursor = cursor;
    t.fromResources[key] = h.h;
  }
  return h;
}

}  // namespace

// Replacing the table frees the images of the old one. It also clears pushedOnce, so the next push
// reaches the host, and restarts the numbering, so an old handle value may come to name a new
// entry.
void resetCursors() { table() = Table{}; }

HICON iconFromFile(std::span<const std::uint8_t> bytes, bool cursor) {
  DecodedIcon d = decodeIconFile(bytes, 32);
  if (!d.image) return HICON();
  auto c = std::make_unique<CursorIcon>();
  // The surface passes to the entry, whose destructor releases it.
  c->image = d.image;
  c->hotX = d.hotX;
  c->hotY = d.hotY;
  (void)cursor;
  HICON h = add(std::move(c));
  if (h) table().fileMade++;
  return h;
}

int liveIconCount() { return table().fileMade; }

CursorImage cursorImage(HCURSOR h) {
  CursorImage img;
  if (CursorIcon* c = get(h)) {
    img.shape = c->shape;
    // A system shape needs no picture. The image given for Custom is borrowed from the entry and
    // lasts only as long as that does.
    if (c->shape == Shape::Custom) {
      img.image = c->image;
      img.hotX = c->hotX;
      img.hotY = c->hotY;
    }
  }
  return img;
}

cairo_surface_t* iconImage(HICON h) {
  CursorIcon* c = get(h);
  return c ? c->image : nullptr;
}

void pushCursorToHost() {
  Table& t = table();
  if (t.pushedOnce && t.pushed == t.current) return;
  t.pushedOnce = true;
  // Noted before the driver is called, so a nested push of the same cursor would return at once.
  t.pushed = t.current;
  driver().setCursor(cursorImage(t.current));
}

}  // namespace win16::user

using namespace win16;
using namespace win16::user;

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  if (instance) return loadFromResources(instance, name, true);
  if (!name || !IS_INTRESOURCE(name)) return HCURSOR();
  // For a numbered name the pointer value is the number itself.
  auto id = reinterpret_cast<std::uintptr_t>(name);
  Table& t = table();
  if (auto it = t.systemCursors.find(id); it != t.systemCursors.end()) return HCURSOR(it->second);
  bool known;
  Shape shape = shapeFor(id, &known);
  if (!known) return HCURSOR();
  auto c = std::make_unique<CursorIcon>();
  c->system = true;
  c->shape = shape;
  HCURSOR h = add(std::move(c));
  if (h) t.systemCursors[id] = h.h;
  return h;
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
  if (instance) return loadFromResources(instance, name, false);
  if (!name || !IS_INTRESOURCE(name)) return HICON();
  auto id = reinterpret_cast<std::uintptr_t>(name);
  if (id < 32512 || id > 32516) return HICON();
  Table& t = table();
  if (auto it = t.systemIcons.find(id); it != t.systemIcons.end()) return HICON(it->second);
  auto c = std::make_unique<CursorIcon>();
  // The shape stays Custom, so a system icon used as a cursor shows its picture with the hot spot
  // at 0,0.
  c->system = true;
  c->image = drawSystemIcon(id);
  HICON h = add(std::move(c));
  if (h) t.systemIcons[id] = h.h;
  return h;
}

HCURSOR SetCursor(HCURSOR cursor) {
  Table& t = table();
  HCURSOR old = get(t.current) ? t.current : HCURSOR();
  // A stale handle changes nothing; a null one is accepted and becomes the current cursor.
  if (cursor && !get(cursor)) return old;
  t.current = cursor;
  if (cursor != old) pushCursorToHost();
  return old;
}

HCURSOR GetCursor() {
  Table& t = table();
  return get(t.current) ? t.current : HCURSOR();
}

BOOL DestroyIcon(HICON icon) {
  CursorIcon* c = get(icon);
  if (!c) return FALSE;
  if (c->system) return TRUE;  // shared: it stays
  // Two loads of one resource give refs 2: the first destroy leaves 1 and keeps the entry, the
  // second goes on to remove it.
  if (--c->refs > 0) return TRUE;
  Table& t = table();
  // This must come before items.erase, which frees c. A later load of the resource then decodes it
  // anew.
  if (c->resource) t.fromResources.erase(std::make_pair(c->resource, c->resourceIsCursor));
  if (t.current == icon) t.current = HCURSOR();
  t.items.erase(icon.h);
  t.fileMade--;
  return TRUE;
}

BOOL DestroyCursor(HCURSOR cursor) { return DestroyIcon(cursor); }

BOOL DrawIcon(HDC hdc, INT16 x, INT16 y, HICON icon) {
  CursorIcon* c = get(icon);
  // System cursors carry only a shape and no image, so they cannot be drawn.
  if (!c || !c->image || !hdc) return FALSE;
  return gdi::drawImage(hdc, x, y, c->image) ? TRUE : FALSE;
}

void GetCursorPos(POINT* pt) {
  if (pt) *pt = driver().cursorPos();
}
