// Health of the animator-driven soldiers: takes hits as named messages,
// bleeds, updates the bar over the head, makes the movement and attack
// behaviours flinch, and at death turns the soldier into a ragdoll pushed
// along the killing shot, counts the kill and clears the body away.
#pragma once

#include <vector>

#include "platform/core/type_registry.h"

namespace brack {

class Animator;
class NavMeshAgent;
class Ragdoll;

// The shot that last hit the soldier, as the gun saw it.
struct ShotRay : Ray {
  ShotRay() = default;
  ShotRay(const Ray& r) : Ray(r) {}  // NOLINT: a camera ray is a shot ray
  static void reflect(StructFields<ShotRay>& f) {
    f.field("origin", static_cast<Vec3 ShotRay::*>(&Ray::origin))
        .field("direction", static_cast<Vec3 ShotRay::*>(&Ray::direction));
  }
};

class enemy_damage : public Behaviour {
  BRACK_BEHAVIOUR(enemy_damage)
 public:
  static void reflect(TypeBuilder<enemy_damage>& t);

  bool is_dead = false;
  int health_value = 100;
  float damage_temp = 0.0f;  // starting health after the level's bonus
  float ragdoll_force_value = 20.0f;
  ShotRay ray;             // written by the gun before it sends damage
  std::vector<int> parts;  // ragdoll parts that shot hit; written by the gun
  TemplateRef blood_template;
  TemplateRef explosion_prefeb;
  TemplateRef barrel_explosion;
  ObjectRef health_dis_contrl;
  Ref<Animator> animator;
  Ref<NavMeshAgent> navmesh;
  Ref<Ragdoll> ragdoll_hum_script;

  void start() override;

  void damage_is(float amount);
  void die_with_air_strike();
  void die_with_barrel_explosion();
  void die_with_building();
  void start_shooting();
  void golden_shot_stop_navmesh_agent();
  void my_spawn_id(int id);

  // Seconds a corpse lies before it is removed.
  static constexpr float kCorpseSeconds = 1.0f;
  // Enough to kill any soldier at any level.
  static constexpr float kCertainKill = 1000.0f;

  // What the level adds to a soldier's starting health.
  static int level_bonus(int level);

 private:
  void die();
  void react_to_hit();
  void create_at_soldier(const TemplateRef& effect);
};

}  // namespace brack
