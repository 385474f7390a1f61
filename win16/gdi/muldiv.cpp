// MulDiv: a 32-bit product divided with rounding. A zero divisor, or a
// result that does not fit 16 bits, gives -32768 (the 16-bit MulDiv's
// overflow answer).
#include <cstdint>

#include "win16/gdi.h"

INT16 MulDiv(INT16 n, INT16 m, INT16 d) {
  if (d == 0) return -32768;
  std::int64_t p = static_cast<std::int64_t>(n) * m;
  std::int64_t ad = d < 0 ? -static_cast<std::int64_t>(d) : d;
  std::int64_t ap = p < 0 ? -p : p;
  // Halves go away from zero.
  std::int64_t q = (ap + ad / 2) / ad;
  if ((p < 0) != (d < 0)) q = -q;
  if (q < -32768 || q > 32767) return -32768;
  return static_cast<INT16>(q);
}
