// The jumper's entrance: the zombie idles, then leaps in a high arc onto a
// fixed landing spot (the first point under the object tagged
// "for_jummping"), and stands there. Alerted ("start_action") while standing,
// or after the reaction to a hit, it hands itself to the soldier attack
// behaviour on the same object (enemy_attacking_1).
//
// Scene field: `anim_controller` (found among the children when empty); its
// object turns to the landing spot during the jump.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/type_registry.h"

namespace brack {

class zombie_movement : public Behaviour {
  BRACK_BEHAVIOUR(zombie_movement)
 public:
  static void reflect(TypeBuilder<zombie_movement>& t);

  Ref<Animator> anim_controller;
  std::vector<ObjectRef> positions_to_jump;
  std::vector<std::string> states{"idle", "hit_state", "jumpandfall", "Throwing_rock"};
  std::string current_state_name;
  bool waiting_end_state = false;
  bool wait_for_anim_start = false;
  Vec3 startPos{0.0f};
  float height = 4.0f;
  float inc = 0.0f;
  bool can_jump = false;
  int counter = 0;
  bool is_hitted = false;

  void awake() override;
  void start() override;
  void update() override;

  void start_action();
  void hit_play_2();

  // Indexes into `states`.
  static constexpr int kIdleState = 0;
  static constexpr int kHitState = 1;
  static constexpr int kJumpState = 2;
  static constexpr int kThrowState = 3;

  static constexpr float kJumpStep = 0.01f;      // per frame: 100 frames a jump
  static constexpr float kJumpAnimFrom = 0.025f; // "jump" goes on from here
  static constexpr int kLandingCheck = 5;
  static constexpr float kLanded = 0.1f;
  static constexpr float kIdleBelow = 0.11f;     // "mover_speed" of a standing zombie
  static constexpr float kMoving = 0.2f;

 private:
  void find_landing_spots();
  void jump_step();
  void landing_check();
  void track_animation();
  void hand_over();
  bool standing() const;
  void await(int state_index);
  const std::string& state(int index) const;
  void set_bool(const char* name, bool value);
  void set_float(const char* name, float value);
  Vec3 landing_spot() const;
  ObjectRef landing_;
};

}  // namespace brack
