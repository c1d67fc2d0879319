// Counters that only grow (coins, packs, kills) stop at the int's limit
// instead of wrapping round to a negative balance.
#pragma once

#include <limits>

namespace brack {

constexpr int saturating_add(int a, int b) {
  int sum = 0;
  if (__builtin_add_overflow(a, b, &sum))
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  return sum;
}

}  // namespace brack
