/*
 * Draws from one shared 64-bit Mersenne Twister, so each draw advances the sequence for every
 * user.
 */
#include "platform/core/random.h"

namespace brack {

Random& Random::instance() {
  static Random r;
  return r;
}

void Random::seed(std::uint64_t seed) { engine_.seed(seed); }

int Random::range(int a, int b) {
  if (b <= a) return a;
  // The distribution includes both ends, hence b - 1: range(0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(a, b - 1)(engine_);
}

float Random::range(float a, float b) {
  if (b <= a) return a;
  // Closed range: draw on [0, 1] inclusive.
  const double u = static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740991.0);
  return static_cast<float>(a + (b - a) * u);
}

}  // namespace brack
