// The binary dialog template of 16-bit Windows, little-endian:
//   DWORD style, BYTE item count, WORD x, y, cx, cy, menu, class, caption
//   (each a zero-terminated string; a menu by number is 0xFF and a WORD),
//   and with DS_SETFONT a WORD point size and the face name;
//   then per item: WORD x, y, cx, cy, id, DWORD style, the class (a byte
//   of 0x80 or more for a predefined class, otherwise a string), the text
//   (a string, or 0xFF and a WORD ordinal), and a BYTE count of creation
//   data (always 0 here).
#include "script.h"

namespace rc {
namespace {

class Writer {
 public:
  void byte(std::uint8_t b) { out.push_back(b); }
  void word(std::uint16_t w) {
    byte(static_cast<std::uint8_t>(w & 0xFF));
    byte(static_cast<std::uint8_t>(w >> 8));
  }
  void dword(std::uint32_t d) {
    word(static_cast<std::uint16_t>(d & 0xFFFF));
    word(static_cast<std::uint16_t>(d >> 16));
  }
  void str(const std::string& s) {
    for (char c : s) byte(static_cast<std::uint8_t>(c));
    byte(0);
  }
  std::vector<std::uint8_t> out;
};

}  // namespace

std::vector<std::uint8_t> dialogTemplate(const DialogRes& d) {
  Writer w;
  w.dword(d.style);
  w.byte(static_cast<std::uint8_t>(d.controls.size()));
  w.word(static_cast<std::uint16_t>(d.x));
  w.word(static_cast<std::uint16_t>(d.y));
  w.word(static_cast<std::uint16_t>(d.cx));
  w.word(static_cast<std::uint16_t>(d.cy));
  if (!d.hasMenu) {
    w.byte(0);
  } else if (d.menu.isNumber) {
    w.byte(0xFF);
    w.word(d.menu.number);
  } else {
    w.str(d.menu.text);
  }
  w.str(d.className);
  w.str(d.caption);
  if (d.style & 0x40) {
    w.word(d.pointSize);
    w.str(d.face);
  }
  for (const ControlItem& c : d.controls) {
    w.word(static_cast<std::uint16_t>(c.x));
    w.word(static_cast<std::uint16_t>(c.y));
    w.word(static_cast<std::uint16_t>(c.cx));
    w.word(static_cast<std::uint16_t>(c.cy));
    w.word(c.id);
    w.dword(c.style);
    if (c.classCode) {
      w.byte(c.classCode);
    } else {
      w.str(c.className);
    }
    if (c.textIsOrdinal) {
      w.byte(0xFF);
      w.word(c.ordinal);
    } else {
      w.str(c.text);
    }
    w.byte(0);
  }
  return w.out;
}

}  // namespace rc
