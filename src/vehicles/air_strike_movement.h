// The strike aircraft: put 50 m behind the player, it calls for air support,
// and 1.5 s later sweeps over the player's position at 120 m/s. As it sets
// off it hits every "Enemy" with 4000 and then kills the soldiers one every
// 0.1 s; it leaves 8 s after it came, sparing anyone whose turn had not come.
#pragma once

#include "platform/core/routine.h"
#include "platform/core/type_registry.h"

namespace brack {

class air_strike_movement : public Behaviour {
  BRACK_BEHAVIOUR(air_strike_movement)
 public:
  static void reflect(TypeBuilder<air_strike_movement>& t);

  ObjectRef player_trans;
  Vec3 start_pos{0.0f};
  Vec3 final_pos{0.0f};
  bool can_move = false;
  bool call_destruction = false;
  // The soldier routine's list and where it has got to.
  std::vector<ObjectRef> soldiers;
  int soldier_index = 0;

  void start() override;
  void update() override;

  void make_runable() { can_move = true; }

  static constexpr float kBehind = 50.0f;
  static constexpr float kBeyond = 150.0f;
  static constexpr float kRunUp = 1.5f;       // seconds before the sweep
  static constexpr float kLifetime = 8.0f;    // seconds from the first frame
  static constexpr float kSpeed = 120.0f;     // units per second
  static constexpr int kStrikeDamage = 4000;
  static constexpr float kSoldierGap = 0.1f;  // seconds between soldiers

 private:
  void strike();
  Routine kill_soldiers();
};

}  // namespace brack
