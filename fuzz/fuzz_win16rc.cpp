// Resource scripts, as the resource compiler reads them: it must answer
// with resources or with an error of its own, never crash or hang, and
// every dialog it accepts must read back through the layer's template
// reader as the very dialog that the script declared.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "tools/rc/lexer.h"
#include "tools/rc/script.h"
#include "user/dialogs/dialog_manager.h"

namespace {

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

void check(bool ok) {
  if (!ok) __builtin_trap();
}

void readsBackAsDeclared(const rc::DialogRes& d) {
  const auto bytes = rc::dialogTemplate(d);
  const auto t = win16::dialog::parseTemplate(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
  check(t.has_value());  // a template the compiler wrote but the layer refuses
  check(t->style == d.style && t->x == d.x && t->y == d.y && t->cx == d.cx && t->cy == d.cy);
  check(t->className == d.className && t->caption == d.caption);
  if (d.hasMenu) check(t->menu == (d.menu.isNumber ? "#" + std::to_string(d.menu.number) : d.menu.text));
  if (d.style & 0x40) check(t->pointSize == d.pointSize && t->face == d.face);
  check(t->items.size() == d.controls.size());
  for (std::size_t i = 0; i < d.controls.size(); ++i) {
    const rc::ControlItem& c = d.controls[i];
    const auto& it = t->items[i];
    check(it.id == c.id && it.style == c.style && it.x == c.x && it.y == c.y && it.cx == c.cx && it.cy == c.cy);
    check(upper(it.className) == upper(c.className));
    check(it.textIsOrdinal == c.textIsOrdinal);
    if (c.textIsOrdinal)
      check(it.ordinal == c.ordinal);
    else
      check(it.text == c.text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string source(reinterpret_cast<const char*>(data), size);
  try {
    // Icon and cursor files are looked for in a folder that does not exist.
    const auto resources = rc::parseScript(source, "/nonexistent-win16rc-fuzz");
    for (const auto& r : resources)
      if (r.type == rc::Resource::Type::Dialog) readsBackAsDeclared(r.dialog);
    const std::string cpp = rc::emitCpp(resources, "fuzz.rc");
    check(!cpp.empty());
  } catch (const rc::Error& e) {
    check(e.line >= 1 && !e.message.empty());
  }
  return 0;
}
