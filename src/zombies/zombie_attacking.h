// The zombie's melee attack: it chases the player over the navmesh, stops
// within reach, and claws once per attack animation cycle for as long as it
// lives. Its kind decides the damage per cycle; the acid variant also
// splashes an acid effect with each blow and holds its next blow until that
// effect has gone. Under the freeze power-up it crawls.
//
// Disabled in the templates: the zombie's entrance movement enables it when
// the zombie starts acting. Health and death are the soldier's own
// (enemy_damage) on the same object.
//
// Scene fields: `zombie_type_selected`, `is_acid`, `anim_controller` (found
// among the children when empty), `animtor_obj` (the model turned to the
// player while attacking), `acid_particles` and `pos_to_spawn_acid` (acid
// variant). The agent and the player are found at run time.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/asset_ref.h"
#include "platform/core/type_registry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "zombies/zombie_type.h"

namespace brack {

class zombie_attacking : public Behaviour {
  BRACK_BEHAVIOUR(zombie_attacking)
 public:
  static void reflect(TypeBuilder<zombie_attacking>& t);

  zombie_type zombie_type_selected = zombie_type::regular;
  bool is_acid = false;
  Ref<Animator> anim_controller;
  ObjectRef animtor_obj;
  TemplateRef acid_particles;
  ObjectRef pos_to_spawn_acid;
  Ref<NavMeshAgent> agent;
  std::vector<std::string> states{"attacking", "walk", "hit"};
  std::string current_state_name;
  bool waiting_end_state = false;
  bool wait_for_anim_start = false;
  int counter = 0;
  bool is_running = false;
  bool attacking = false;
  float distance_to_attack = zombie_kind::kMeleeReach;
  bool can_throw_acid = false;
  bool is_freez_local_var = false;
  float previous_speed_animator = 0.0f;
  float previous_speed_animation = 1.0f;
  bool golden_bullet_start = false;
  ObjectRef player_transform;
  ObjectRef player_obj;
  ObjectRef target_transform;

  void awake() override;
  void start() override;
  void update() override;

  void freez_called();
  void return_default_speed();
  void make_hit_false();
  void play_hit_2();
  void stop_movement();
  void stop_every_thing();
  void start_movement();

  // Indexes into `states`.
  static constexpr int kAttackingState = 0;
  static constexpr int kWalkState = 1;
  static constexpr int kHitState = 2;

  static constexpr int kCounterWrap = 5;      // step 1 of the frame
  static constexpr int kDistanceCheck = 4;    // step 2, while chasing
  static constexpr float kFrozenSpeed = 0.2f; // agent and animation under the freeze
  static constexpr float kFastWalkSpeed = 2.0f;
  static constexpr float kSlowWalkSpeed = 0.7f;

 private:
  void chase();
  void track_animation();
  void begin_attack();
  void state_ended();
  void attack_cycle_done();
  void walk_done();
  void hit_done();
  void deal_damage();
  void spawn_acid();
  void await(int state_index);
  const std::string& state(int index) const;
  void face_player();
  Vec3 player_position() const;
  void set_bool(const char* name, bool value);
  void set_float(const char* name, float value);
};

}  // namespace brack
