// Anything that blows up: explosive barrels, buildings that give way, the
// crashing helicopter and the boss's thrown rock. Told to explode, it puts
// its debris and fire in its place, kills the soldiers close by (and hurts
// those a little further), alerts every soldier, plays its blast, switches
// the music to combat and removes its own object.
//
// A barrel goes up at the first bullet; a building (`is_building`) takes 100
// of its `health` per bullet and gives way when none is left. A rocket brings
// either down at once. Each template in `destroy_template` starts one area
// strike a frame later, so a list of two strikes twice.
#pragma once

#include <vector>

#include "platform/core/asset_ref.h"
#include "platform/core/routine.h"
#include "platform/core/type_registry.h"

namespace brack {

class on_barrel_explode : public Behaviour {
  BRACK_BEHAVIOUR(on_barrel_explode)
 public:
  static void reflect(TypeBuilder<on_barrel_explode>& t);

  std::vector<TemplateRef> destroy_template{TemplateRef{}, TemplateRef{}};
  bool is_building = false;
  float health = 1500.0f;
  float min_explode_distance = 6.0f;
  float max_explode_distance = 6.0f;

  void explode_barrel();
  void explode_barrel_rocket();

  static constexpr float kBulletDamage = 100.0f;
  static constexpr float kOuterRingDamage = 50.0f;
  static constexpr int kCombatMusic = 2;

 private:
  void give_way();
  Quat debris_rotation() const;
  Routine area_strikes();
  void area_strike();

  int strikes_due_ = 0;
  bool strikes_running_ = false;
};

}  // namespace brack
