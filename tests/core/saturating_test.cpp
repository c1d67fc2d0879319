// Counters that only grow stop at the int's limit.
#include "core/saturating.h"

#include <gtest/gtest.h>

#include <climits>

namespace brack {
namespace {

TEST(Saturating, AddsAndStopsAtTheLimits) {
  struct Case {
    int a, b, want;
  };
  const Case cases[] = {
      {10, 5, 15},
      {INT_MAX - 3, 3, INT_MAX},
      {INT_MAX - 3, 500, INT_MAX},
      {INT_MAX, INT_MAX, INT_MAX},
      {INT_MIN + 1, -5, INT_MIN},
      {INT_MAX, -1, INT_MAX - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(saturating_add(c.a, c.b), c.want) << c.a << " + " << c.b;
}

}  // namespace
}  // namespace brack
