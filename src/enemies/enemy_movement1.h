// The foot soldier that patrols wander positions until the player opens
// fire, then runs from one firing position to the next for as long as it
// lives. It moves on the navmesh and learns when an animation has started or
// ended only from the tags of its animator's current state; it fires nothing
// itself.
#pragma once

#include "platform/anim/animator.h"
#include "platform/core/type_registry.h"
#include "platform/nav/nav_mesh_agent.h"

namespace brack {

class position_distributor;
class dest_positions;
class enemy_damage;
class target_properties;

class enemy_movement1 : public Behaviour {
  BRACK_BEHAVIOUR(enemy_movement1)
 public:
  static void reflect(TypeBuilder<enemy_movement1>& t);
  void start() override;
  void update() override;

  // Called by the soldier's health behaviour on every "start_shooting".
  void start_firing();
  // Pool answers.
  void set_next_firing_pos(ObjectRef next_position, int next_point_index);
  void set_next_firing_pos_for_firing(ObjectRef next_position, int next_point_index);
  void move_next_target();
  void move_firing_positions();
  void stop_nav_mesh();
  void get_destination_position_script();
  void golden_shot_stop_navmesh_agent();
  // Delayed calls that ask a pool again after it had nothing free.
  void ask_wander_again();
  void ask_firing_again();

  // --- set-up ---------------------------------------------------------------
  Ref<Animator> anim;
  ObjectRef player_look_pos;
  Ref<position_distributor> pos_dest;
  Ref<dest_positions> dest_positions_script;
  ObjectRef en_dam;  // the object whose enemy_damage reports death
  // en_dam's enemy_damage as last found, read each frame without a search.
  mutable Ref<enemy_damage> en_dam_health_;
  Ref<NavMeshAgent> navmesh;

  // --- running state ----------------------------------------------------------
  Vec3 target_point_wand{0.0f};
  Vec3 target_point_firing{0.0f};
  int recieve_pos_wand = -1;
  int recieve_pos_firing = -1;
  bool stop_next_pos = false;
  int counter = 0;
  int counter_firing_mode = 0;
  int counter_pillar = 0;
  bool seeing_around = false;
  bool is_soldier_dead = false;
  bool is_firing_mode_already_on = true;
  bool crouching = false;
  int fifteen_times = 0;
  bool firing_mode_activated = false;
  int altering_look_here_there = 0;
  ObjectRef target_transform;
  ObjectRef target_transform_for_firing;
  bool pillar_bool = false;
  Ref<target_properties> target_pro_script;
  int fifteen_times_pillar = 0;
  bool one_time = false;
  bool pillar_check = false;
  ObjectRef rec_pos_pillar;
  bool firsttime_look_towards_player_bool = true;
  // move_firing_positions has given target_point_firing; until then the
  // point is still the origin and must not count as reached.
  bool firing_point_given = false;
  // A pool had nothing free; a delayed call asks it again.
  bool waiting_for_wander_pos = false;
  bool waiting_for_firing_pos = false;

 private:
  bool en_dam_is_dead() const;
  bool tag_is(const char* tag) const { return anim && anim->is_tag(tag); }
  void set_bool(const char* name, bool v) {
    if (anim) anim->set_bool(name, v);
  }
  void halt();  // clears the path and stops the agent
  void face_player();
  void ask_for_wander_position();
  void ask_for_firing_position();
  float distance_to(const Vec3& p) const;

  void check_wander_arrival();
  void check_look_around_end();
  void check_firing_arrival();
  void pillar_side_step();
  void check_pillar_side_position();
  void count_pillar_firing();
  void leave_pillar();
  void count_firing_cycles();
  void leave_firing_position();
};

}  // namespace brack
