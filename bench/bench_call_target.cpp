/*
 * Implements the hit interface as a running total of the amounts taken, handed out by a factory as
 * a base pointer.
 */
#include "bench_call_target.h"

namespace brack {
namespace {

class CountingHitTaker final : public HitTaker {
 public:
  void take_hit(int amount) override { hits_ += amount; }
  int hits() const override { return hits_; }

 private:
  int hits_ = 0;
};

}  // namespace

std::unique_ptr<HitTaker> make_hit_taker() { return std::make_unique<CountingHitTaker>(); }

}  // namespace brack
