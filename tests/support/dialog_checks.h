// Assertions on dates shared by the dialog tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/main_dialog.h"

namespace zeph_test {

// A failure prints the actual date first, as in "1.2.1973 is not 2.2.1973".
inline testing::AssertionResult DateIs(const CalDate& d, int day, int month, int year) {
  if (d.day == day && d.month == month && d.year == year) return testing::AssertionSuccess();
  return testing::AssertionFailure() << d.day << "." << d.month << "." << d.year << " is not " << day << "." << month
                                     << "." << year;
}

// Returns what GetTodayDate fills in, so that a test can use it within an expression.
inline CalDate Today() {
  CalDate today{};
  GetTodayDate(today);
  return today;
}

}  // namespace zeph_test
