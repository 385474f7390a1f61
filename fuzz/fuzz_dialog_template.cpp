// Dialog templates from damaged resources: the reader must answer with a
// template or with nothing, never read past the bytes or crash.
#include <cstddef>
#include <cstdint>
#include <span>

#include "user/dialogs/dialog_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto t = win16::dialog::parseTemplate(std::span<const std::uint8_t>(data, size));
  if (t && t->items.size() > 255) __builtin_trap();  // the count is one byte
  return 0;
}
