// The baseline for named messages: a plain virtual call that stays one. The
// class that implements it lives in another translation unit, so the
// compiler here knows no target to devirtualise or inline the call into.
#pragma once

#include <memory>

namespace brack {

class HitTaker {
 public:
  virtual ~HitTaker() = default;
  virtual void take_hit(int amount) = 0;
  virtual int hits() const = 0;
};

std::unique_ptr<HitTaker> make_hit_taker();

}  // namespace brack
