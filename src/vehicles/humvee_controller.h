// An enemy humvee: from its spawn point it drives the navmesh to the end
// point of its lane (the same index as its spawn point), stops a random
// 5 to 14 m short of it and tells its mounted gun to open fire. Destroying
// it counts towards the level's humvee target and leaves its burnt-out
// wreck, with an explosion when it was shot to pieces.
//
// Hits arrive as "damage_is" (the player's bullets and rockets, the air
// strike); "explode" destroys it at once without the explosion.
//
// Scene fields: `weapon`, `destroyed_car`, `air_strike_explosion`.
#pragma once

#include "enemies/point_list.h"
#include "platform/core/asset_ref.h"
#include "platform/core/type_registry.h"
#include "platform/nav/nav_mesh_agent.h"

namespace brack {

class humvee_controller : public Behaviour {
  BRACK_BEHAVIOUR(humvee_controller)
 public:
  static void reflect(TypeBuilder<humvee_controller>& t);

  Ref<point_list> start_pos_script;
  Ref<point_list> end_pos_script;
  int max_start_pos = 0;
  int max_end_pos = 0;
  Ref<NavMeshAgent> agent;
  int my_pos_id = -1;
  Vec3 target_point{0.0f};
  bool is_moving = false;
  int counter = 0;
  float stopping_distance = 0.0f;
  int total_health = 100;
  bool is_destroyed = false;
  ObjectRef weapon;
  TemplateRef destroyed_car;
  TemplateRef air_strike_explosion;

  void start() override;
  void update() override;

  void set_spawn_id(int id) { my_pos_id = id; }
  void damage(int damage_amount);
  void damage_is(float amount) { damage(static_cast<int>(amount)); }
  void explode();

  static constexpr int kCheckEvery = 5;
  static constexpr float kMinSpeed = 7.0f;
  static constexpr float kMaxSpeed = 9.0f;
  static constexpr int kMinStop = 5;  // stopping distance, whole metres in [5, 15)
  static constexpr int kMaxStop = 15;

 private:
  int choose_end_index();
  void arrive();
  void count_destruction();
  void leave_wreck();
  void spawn_here(const TemplateRef& what);
};

}  // namespace brack
