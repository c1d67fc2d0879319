// Health and destruction of an enemy helicopter. Damage ("damage_is") wears
// `total_health` down; once it goes below zero (exactly 0 still flies) the
// helicopter counts towards the level's target, passes the final hit to the
// soldiers riding it, breaks into its wreck, blasts and takes its rig with
// it. Everything after that is ignored.
//
// A helicopter the spawner sends in has no rig: its wreck stops flying,
// drops when it has a body, and goes a few seconds later with its riders,
// so nobody is left aboard a wreck the player can no longer hit.
//
// Scene fields: `total_health`, `enemy_in_tower` (the riders).
#pragma once

#include <vector>

#include "platform/core/type_registry.h"

namespace brack {

class heli_controller : public Behaviour {
  BRACK_BEHAVIOUR(heli_controller)
 public:
  static void reflect(TypeBuilder<heli_controller>& t);

  int total_health = 999;
  bool is_destroyed = false;
  std::vector<ObjectRef> enemy_in_tower;
  int enemy_count = 0;
  int my_pos_id = -1;

  void start() override;

  void my_spawn_id(int id) { my_pos_id = id; }
  // Amounts arrive as floats from some senders; they are whole numbers.
  void damage_is(float amount);

  // How long a wreck without a rig stays in the scene.
  static constexpr float kWreckSeconds = 3.0f;

 protected:
  template <class T>
  static void reflect_controller(TypeBuilder<T>& t);
  // The variant's own step before the helicopter counts as destroyed.
  virtual void before_destruction() {}

 private:
  void destroy_helicopter(int amount);
  void pass_hit_to_riders(int amount);
  void wreck(int amount);
  void drop_wreck();
};

template <class T>
void heli_controller::reflect_controller(TypeBuilder<T>& t) {
  t.field("total_health", &heli_controller::total_health)
      .field("is_destroyed", &heli_controller::is_destroyed)
      .field("enemy_in_tower", &heli_controller::enemy_in_tower)
      .field("enemy_count", &heli_controller::enemy_count)
      .field("my_pos_id", &heli_controller::my_pos_id)
      .template message<&heli_controller::my_spawn_id>("my_spawn_id")
      .template message<&heli_controller::damage_is>("damage_is");
}

}  // namespace brack
