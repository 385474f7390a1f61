// Rectangle arithmetic for USER's own code: the right and bottom edges are
// outside, as everywhere in the API.
#pragma once

#include <algorithm>

#include "win16/types.h"

namespace win16::user {

inline bool contains(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }
inline bool contains(const RECT& r, POINT p) { return contains(r, p.x, p.y); }
inline bool isEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
inline bool overlaps(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
// The common part of two rectangles; all zero when they do not overlap.
inline RECT intersection(RECT a, RECT b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.right <= r.left || r.bottom <= r.top) return RECT{0, 0, 0, 0};
  return r;
}
// `r` held inside `bounds`; where nothing is left, an empty rectangle at the
// corner where it would start.
inline RECT clippedTo(RECT r, RECT bounds) {
  RECT c{std::max(r.left, bounds.left), std::max(r.top, bounds.top), std::min(r.right, bounds.right),
         std::min(r.bottom, bounds.bottom)};
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  return c;
}

}  // namespace win16::user
