#include <gtest/gtest.h>

#include "win16.h"

TEST(GdiMulDiv, RoundsHalvesAwayFromZeroAndFailsOnZeroOrOverflow) {
  struct Case {
    INT16 n, m, d, want;
  };
  const Case cases[] = {
      {640, 3, 160, 12},
      {400, 3, 160, 8},  // 7.5 rounds up
      {1, 400, 32, 13},
      {3, 400, 32, 38},  // 12.5 and 37.5 away from zero
      {2, 400, 32, 25},
      {-1, 400, 32, -13},  // -12.5 away from zero
      {1, 400, -32, -13},
      {-1, -400, 32, 13},  // signs of every operand
      {5, 1, 3, 2},
      {4, 1, 3, 1},  // 1.67 and 1.33
      {-5, 1, 3, -2},
      {1, 1, 4, 0},  // -1.67, 0.25
      {300, 300, 3, 30000},
      {1000, 1000, 31, 32258},  // products past 16 bits
      {1, 1, 0, -32768},
      {0, 5, 0, -32768},  // d = 0
      {1000, 1000, 30, -32768},
      {-1000, 1000, 30, -32768},  // 33333: no 16-bit answer
      {-32768, 1, 1, -32768},
      {32767, 1, 1, 32767},
  };
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.n, c.m, c.d), c.want) << c.n << " * " << c.m << " / " << c.d;
}
