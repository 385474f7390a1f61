// The program's resources, registered by the generated code at start-up and
// found by type and name. Names compare without regard to case; a name
// "#123" is the number 123; numbers compare by value.
#include "kernel/resources.h"

#include <strings.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace win16::res {
namespace {

// A name or type: a number, or a string.
struct Key {
  bool isNumber = false;
  std::uintptr_t number = 0;
  std::string text;
};

Key keyOf(LPCSTR p) {
  Key k;
  if (IS_INTRESOURCE(p)) {
    k.isNumber = true;
    k.number = reinterpret_cast<std::uintptr_t>(p);
    return k;
  }
  if (p[0] == '#' && p[1]) {
    char* end = nullptr;
    unsigned long v = std::strtoul(p + 1, &end, 10);
    if (end && *end == '\0' && v <= 0xFFFF) {
      k.isNumber = true;
      k.number = v;
      return k;
    }
  }
  k.text = p;
  return k;
}

bool same(const Key& a, const Key& b) {
  if (a.isNumber != b.isNumber) return false;
  return a.isNumber ? a.number == b.number : strcasecmp(a.text.c_str(), b.text.c_str()) == 0;
}

struct Entry {
  Key type, name;
  const std::uint8_t* data;
  std::size_t size;
};

std::vector<Entry>& entries() {
  static std::vector<Entry> e;
  return e;
}

}  // namespace

void add(LPCSTR type, LPCSTR name, const std::uint8_t* data, std::size_t size) {
  if (!type || !name || (!data && size)) return;
  entries().push_back(Entry{keyOf(type), keyOf(name), data, size});
}

std::span<const std::uint8_t> find(HINSTANCE instance, LPCSTR type, LPCSTR name) {
  if (instance != programInstance() || !type || !name) return {};
  Key t = keyOf(type), n = keyOf(name);
  for (const Entry& e : entries())
    if (same(e.type, t) && same(e.name, n)) return {e.data, e.size};
  return {};
}

HINSTANCE programInstance() { return HINSTANCE(0x0A00); }

void forgetAddedResources() {
  static std::optional<std::size_t> startUp;
  if (!startUp) startUp = entries().size();
  entries().resize(*startUp);
}

}  // namespace win16::res
