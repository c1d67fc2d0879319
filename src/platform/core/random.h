// The engine's one random generator, seedable from the command line.
#pragma once

#include <cstdint>
#include <random>

namespace brack {

class Random {
 public:
  static Random& instance();
  // The seed a fresh generator starts from (tests and harness runs that pass
  // no --seed of their own use it too).
  static constexpr std::uint64_t kDefaultSeed = 20261222u;
  void seed(std::uint64_t seed);
  // Uniform integer in [a, b); a when b <= a.
  int range(int a, int b);
  // Uniform real in [a, b].
  float range(float a, float b);
  // Uniform real in [0, 1].
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937_64 engine_{kDefaultSeed};
};

inline Random& random() { return Random::instance(); }

}  // namespace brack
