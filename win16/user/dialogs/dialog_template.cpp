// Reading a 16-bit dialog template (the layout win16rc writes): a header
// with style, item count, position, size, menu, class, caption and, with
// DS_SETFONT, the point size and face; then one record per control. Every
// read is checked against the end of the bytes.
#include "user/dialogs/dialog_manager.h"

namespace win16::dialog {
namespace {

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> b) : b_(b) {}
  bool ok() const { return ok_; }
  std::uint8_t byte() {
    if (pos_ >= b_.size()) {
      ok_ = false;
      return 0;
    }
    return b_[pos_++];
  }
  WORD word() {
    WORD lo = byte();
    return static_cast<WORD>(lo | (byte() << 8));
  }
  DWORD dword() {
    DWORD lo = word();
    return lo | (static_cast<DWORD>(word()) << 16);
  }
  std::string str() {
    std::string s;
    for (;;) {
      std::uint8_t c = byte();
      if (!ok_ || c == 0) return s;
      s.push_back(static_cast<char>(c));
    }
  }
  // A name that may be a number: 0xFF and a WORD.
  std::string nameOrOrdinal(bool* isOrdinal, WORD* ordinal) {
    if (pos_ < b_.size() && b_[pos_] == 0xFF) {
      ++pos_;
      *isOrdinal = true;
      *ordinal = word();
      return {};
    }
    *isOrdinal = false;
    return str();
  }
  void skip(std::size_t n) {
    if (n > b_.size() - pos_) {
      ok_ = false;
      pos_ = b_.size();
    } else {
      pos_ += n;
    }
  }

 private:
  std::span<const std::uint8_t> b_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

const char* predefinedClass(std::uint8_t code) {
  switch (code) {
    case 0x80:
      return "BUTTON";
    case 0x81:
      return "EDIT";
    case 0x82:
      return "STATIC";
    case 0x83:
      return "LISTBOX";
    case 0x84:
      return "SCROLLBAR";
    case 0x85:
      return "COMBOBOX";
    default:
      return nullptr;
  }
}

}  // namespace

std::optional<Template> parseTemplate(std::span<const std::uint8_t> bytes) {
  Reader r(bytes);
  Template t;
  t.style = r.dword();
  const int count = r.byte();
  t.x = static_cast<INT16>(r.word());
  t.y = static_cast<INT16>(r.word());
  t.cx = static_cast<INT16>(r.word());
  t.cy = static_cast<INT16>(r.word());
  bool menuIsOrdinal = false;
  WORD menuOrdinal = 0;
  t.menu = r.nameOrOrdinal(&menuIsOrdinal, &menuOrdinal);
  if (menuIsOrdinal) t.menu = "#" + std::to_string(menuOrdinal);
  t.className = r.str();
  t.caption = r.str();
  if (t.style & DS_SETFONT) {
    t.hasFont = true;
    t.pointSize = r.word();
    t.face = r.str();
  }
  if (!r.ok()) return std::nullopt;
  for (int i = 0; i < count; ++i) {
    ItemTemplate it;
    it.x = static_cast<INT16>(r.word());
    it.y = static_cast<INT16>(r.word());
    it.cx = static_cast<INT16>(r.word());
    it.cy = static_cast<INT16>(r.word());
    it.id = r.word();
    it.style = r.dword();
    if (!r.ok()) return std::nullopt;
    std::uint8_t first = r.byte();
    if (first & 0x80) {
      const char* name = predefinedClass(first);
      if (!name) return std::nullopt;
      it.className = name;
    } else if (first == 0) {
      return std::nullopt;  // a control needs a class
    } else {
      it.className = std::string(1, static_cast<char>(first)) + r.str();
    }
    it.text = r.nameOrOrdinal(&it.textIsOrdinal, &it.ordinal);
    r.skip(r.byte());  // creation data, not used by these controls
    if (!r.ok()) return std::nullopt;
    t.items.push_back(std::move(it));
  }
  return t;
}

}  // namespace win16::dialog
