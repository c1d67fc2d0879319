// What the four route-walking soldier movements share: a soldier that walks
// its spawn id's patrol route point to point in straight lines, idles at each
// point, reacts when hit or alarmed and then hands itself to an attack
// behaviour. The concrete movements (enemy_movement2, enemy_movement_wave,
// enemy_movement_tower_island, enemy_movement_tower) differ in a few hooks.
//
// This base is no behaviour type of its own: a search for enemy_movement2
// must never find a tower soldier.
#pragma once

#include <string>
#include <vector>

#include "enemies/array_class_of_trans.h"
#include "enemies/soldier_common.h"
#include "platform/anim/animator.h"
#include "platform/core/type_registry.h"

namespace brack {

class enemy_movement_route : public Behaviour {
 public:
  void start() override;
  void update() override;

  void my_spawn_id(int id) { my_spawn_id_is = id; }
  void request_for_next_pos();
  void next_pos_is(ObjectRef target_transform_is, int next_pos_number);
  void move_to_next_pos();
  void start_movement() { is_normal_moving = true; }
  void play_idle_anim();
  void start_action();
  void hit_play_2();
  void stop_movement();
  void release_position() {}

  // --- fields ---------------------------------------------------------------------
  float speed = 15.0f;
  Ref<Animator> anim_controller;
  Ref<array_class_of_trans> wandering_class_trans;
  ObjectRef target_transform;
  bool is_normal_moving = false;
  std::vector<std::string> states{"idle_state", "hit_state", "first_reaction_state",
                                  "hit_state_2"};
  std::string current_state_name;
  bool waiting_end_state = false;
  bool wait_for_anim_start = false;
  bool is_chukanna = false;
  bool is_hitted = false;
  int switcher = -1;
  int counter = 0;
  bool golden_bullet_start = false;
  int my_spawn_id_is = -1;
  bool no_route_logged = false;

  template <class T>
  static void reflect_common(TypeBuilder<T>& t);

 protected:
  // Hooks of the variants.
  // The first frame after set-up: by default the first route request, a
  // little later for each soldier so that soldiers placed together do not
  // walk in step.
  virtual void first_frame();
  // The alarm after the reaction part: by default only an idle soldier is
  // handed to enemy_attacking_1.
  virtual void after_alarm_reaction(bool was_walking);
  // End of "first_reaction_state" and "hit_state_2".
  virtual void hand_over_after_reaction();
  // Runs before everything else each frame, also during the golden bullet.
  virtual void before_frame() {}

  // Hands the soldier to its `Attacker` (given this soldier's spawn id).
  template <class Attacker>
  void hand_to(bool disable_self) {
    if (disable_self) set_enabled(false);
    soldier::hand_over<Attacker>(game_object(), my_spawn_id_is);
  }
  void set_bool(const char* name, bool v) {
    if (anim_controller) anim_controller->set_bool(name, v);
  }
  void set_float(const char* name, float v) {
    if (anim_controller) anim_controller->set_float(name, v);
  }
  float get_float(const char* name) const {
    return anim_controller ? anim_controller->get_float(name) : 0.0f;
  }
  bool is_idle() const { return get_float("mover_speed") < 0.11f; }
  void await(int state);
  const std::string& state_name(int state) const;
  void choose_reaction();
  void check_end_state();
  void walk();
};

template <class T>
void enemy_movement_route::reflect_common(TypeBuilder<T>& t) {
  using B = enemy_movement_route;
  t.field("speed", &B::speed)
      .field("anim_controller", &B::anim_controller)
      .field("wandering_class_trans", &B::wandering_class_trans)
      .field("target_transform", &B::target_transform)
      .field("is_normal_moving", &B::is_normal_moving)
      .field("states", &B::states)
      .field("current_state_name", &B::current_state_name)
      .field("waiting_end_state", &B::waiting_end_state)
      .field("wait_for_anim_start", &B::wait_for_anim_start)
      .field("is_chukanna", &B::is_chukanna)
      .field("is_hitted", &B::is_hitted)
      .field("switcher", &B::switcher)
      .field("counter", &B::counter)
      .field("golden_bullet_start", &B::golden_bullet_start)
      .field("my_spawn_id_is", &B::my_spawn_id_is)
      .field("no_route_logged", &B::no_route_logged)
      .template message<&B::my_spawn_id>("my_spawn_id")
      .template message<&B::request_for_next_pos>("request_for_next_pos")
      .template message<&B::move_to_next_pos>("move_to_next_pos")
      .template message<&B::start_movement>("start_movement")
      .template message<&B::play_idle_anim>("play_idle_anim")
      .template message<&B::start_action>("start_action")
      .template message<&B::hit_play_2>("hit_play_2")
      .template message<&B::stop_movement>("stop_movement")
      .template message<&B::release_position>("release_position");
}

}  // namespace brack
