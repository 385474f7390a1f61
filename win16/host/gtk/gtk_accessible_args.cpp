/*
 * Turns numbers and texts from outside into values the bridge can use. Offsets, ranges and moved
 * positions are clamped to the nearest valid value, while indexes and coordinate types that do not
 * fit come back as nullopt, which the caller must check. The functions share no state.
 */
#include "host/gtk/gtk_accessible_args.h"

#include <algorithm>
#include <cstring>

namespace win16::gtk::atkbridge {

std::string clientText(const gchar* utf8, gint length) {
  if (!utf8) return {};
  const std::size_t n = length < 0 ? std::strlen(utf8) : strnlen(utf8, static_cast<std::size_t>(length));
  std::string out;
  out.reserve(n);
  const gchar* p = utf8;
  const gchar* const end = utf8 + n;
  while (p < end) {
    const gunichar c = g_utf8_get_char_validated(p, static_cast<gssize>(end - p));
    // Skipping a single byte lets decoding pick up again at the next whole character.
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
      ++p;  // not UTF-8, or a character cut short by the length
      continue;
    }
    const auto size = static_cast<std::size_t>(g_unichar_to_utf8(c, nullptr));
    out.append(p, size);
    p += size;
  }
  return out;
}

int clientOffset(gint offset, int count) { return std::clamp<int>(offset, 0, std::max(0, count)); }

CharRange clientRange(gint start, gint end, int count) {
  count = std::max(0, count);
  // The end is settled first, since it bounds the start: with count 10, 7..3 becomes 3..3 and
  // 12..-1 becomes 10..10.
  const int e = end < 0 || end > count ? count : end;
  return CharRange{std::clamp<int>(start, 0, e), e};
}

std::optional<int> clientIndex(gint index, int count) {
  if (index < 0 || index >= count) return std::nullopt;
  return index;
}

std::optional<AtkCoordType> clientCoordType(const AtkCoordType& type) {
  switch (const int raw = clientEnum(type)) {
    case ATK_XY_SCREEN:
    case ATK_XY_WINDOW:
    case ATK_XY_PARENT:
      return static_cast<AtkCoordType>(raw);
    default:
      return std::nullopt;
  }
}

gint advancedBy(gint position, long long by) {
  // The sum is made in the wider type, so it can pass the gint limits before being clamped.
  const long long moved = static_cast<long long>(position) + by;
  return static_cast<gint>(std::clamp<long long>(moved, G_MININT, G_MAXINT));
}

}  // namespace win16::gtk::atkbridge
