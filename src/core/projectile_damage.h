// The damage a projectile carries into what it hits. A projectile's damage
// component offers it through this face; a projectile without one deals the
// receiver's default.
#pragma once

namespace brack {

class projectile_damage {
 public:
  virtual ~projectile_damage() = default;
  virtual float damage_value() const = 0;  // the component's `Damage`
};

}  // namespace brack
