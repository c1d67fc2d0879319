// An object thrown in a high arc onto a target point: the boss zombie's rock,
// which blows up where it lands and hurts the player by how close it fell,
// and the player's grenade, which on landing calls the strike down on every
// enemy soldier.
//
// Scene fields: `is_player_gernade`, `target` (the rock's landing point; the
// grenade takes the position of the object tagged "gernade_pos"), `height`,
// `min_explode_distance`, `max_explode_distance`.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class zombie_boss_throw : public Behaviour {
  BRACK_BEHAVIOUR(zombie_boss_throw)
 public:
  static void reflect(TypeBuilder<zombie_boss_throw>& t);

  bool is_player_gernade = false;
  Vec3 startPos{0.0f};
  Vec3 target{0.0f};
  float height = 2.0f;
  float inc = 0.0f;
  int counter = 0;
  bool move = false;
  ObjectRef player_obj;
  float min_explode_distance = 6.0f;
  float max_explode_distance = 15.0f;

  void start() override;
  void update() override;

  void set_target();

  static constexpr float kFlightStep = 0.01f;  // per frame: 100 frames a throw
  static constexpr int kLandingCheck = 5;
  static constexpr float kGrenadeLanded = 0.5f;
  static constexpr float kRockLanded = 0.1f;
  static constexpr int kNearBlast = 20;
  static constexpr int kFarBlast = 10;

 private:
  void fly();
  void grenade_landed();
  void rock_landed();
  bool target_told_ = false;
};

}  // namespace brack
