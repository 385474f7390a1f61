// What a client of the accessibility bus hands the bridge, made safe before
// the model sees it: a text is read no further than its end and keeps only
// valid UTF-8; an offset or a range is held inside the text; an index is
// inside the list it indexes or refused; positions move on without
// overflow. Every entry point of the bridge that takes a number or a text
// from a client passes it through here.
#pragma once

// clang-format off
#include <atk/atk.h>
// clang-format on

#include <cstring>
#include <optional>
#include <string>

namespace win16::gtk::atkbridge {

// `length` bytes of `utf8` (negative: up to its NUL), and never past its
// NUL; bytes that are no part of a whole UTF-8 character are dropped.
std::string clientText(const gchar* utf8, gint length);

// An offset into a text of `count` characters, held to 0..count.
int clientOffset(gint offset, int count);

// Characters start..end-1 of a text of `count` characters. An end that is
// negative or past the text is the text's end; a start past the end is
// the end (an empty range).
struct CharRange {
  int start = 0;
  int end = 0;
};
CharRange clientRange(gint start, gint end, int count);

// An index into `count` items; nothing when it is outside them.
std::optional<int> clientIndex(gint index, int count);

// The number a client sent where ATK takes one of its enumerations. A bus
// client may send any number there, and one that is none of the
// enumeration's values may not be read as the enumeration: so it is taken
// by reference and its bytes are read as the int they are.
template <class Enum>
int clientEnum(const Enum& value) {
  static_assert(sizeof(Enum) == sizeof(int));
  int raw = 0;
  std::memcpy(&raw, &value, sizeof raw);
  return raw;
}

// A coordinate type of ATK's; nothing for any other number.
std::optional<AtkCoordType> clientCoordType(const AtkCoordType& type);

// `position` moved on by `by` characters, held to what a gint holds.
gint advancedBy(gint position, long long by);

}  // namespace win16::gtk::atkbridge
