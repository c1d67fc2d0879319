// The level's one rocket blast: a player rocket that lands moves it to the
// impact, where it shows the explosion and, a frame later, hits every soldier
// in two rings: 1500 inside `min_explode_distance`, 50 out to
// `max_explode_distance`. It stays for the next rocket.
#pragma once

#include "platform/core/asset_ref.h"
#include "platform/core/routine.h"
#include "platform/core/type_registry.h"

namespace brack {

class rocket_damage_controller : public Behaviour {
  BRACK_BEHAVIOUR(rocket_damage_controller)
 public:
  static void reflect(TypeBuilder<rocket_damage_controller>& t);

  TemplateRef explosion;
  float min_explode_distance = 0.0f;
  float max_explode_distance = 15.0f;
  float damage_is = 0.0f;  // the last inner-ring damage sent

  void rocket_hit(Vec3 pos);

  static constexpr float kInnerDamage = 1500.0f;
  static constexpr float kOuterDamage = 50.0f;

 private:
  Routine rocket_strike();
};

}  // namespace brack
