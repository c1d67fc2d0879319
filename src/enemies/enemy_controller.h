// The older soldier build: plays named clips instead of an animator graph.
// It stands where it was placed (or drops from the sky under a parachute),
// turns to the player, fires in place once the alarm is raised, and dies by
// a death clip. It keeps its own health.
#pragma once

#include <string>
#include <vector>

#include "platform/core/type_registry.h"

namespace brack {

class Animation;
class Rigidbody;

class enemy_controller : public Behaviour {
  BRACK_BEHAVIOUR(enemy_controller)
 public:
  static void reflect(TypeBuilder<enemy_controller>& t);

  int health_value = 100;
  bool is_dead = false;
  bool is_soldier_dead = false;  // death handled
  bool is_running = false;       // not yet shooting
  bool is_paratrooper = false;
  ObjectRef parachute_obj;
  std::vector<std::string> animations;  // 4 death, 5 shooting, 6 death by blast, 7 first
  std::string current_animation;
  Ref<Animation> anim;
  TemplateRef bullet_template;
  ObjectRef bullet_fire_pos;
  TemplateRef blood_template;
  ObjectRef blood_ins_pos;
  TemplateRef air_strike_explosion;
  ObjectRef arrow_ptr;
  ObjectRef health_dis_contrl;
  ObjectRef player;
  Vec3 player_pos{0.0f};
  ObjectRef cam_transform;
  Vec3 target_point{0.0f};  // where a paratrooper lands
  int counter = 0;
  int bullet_count = 0;
  int my_pos_id = -1;
  ObjectRef gui_script;  // the in-game interface
  Ref<Rigidbody> gameobject_rigid;

  void awake() override;
  void start() override;
  void update() override;
  void on_trigger_enter(const Contact& contact) override;

  void damage_is(float amount);
  void damage();
  void die_with_air_strike();
  void explode(const Vec3& blast_point);
  void start_shooting();
  void my_spawn_id(int id);

  // Clip slots in `animations`.
  static constexpr int kDeathClip = 4;
  static constexpr int kShootClip = 5;
  static constexpr int kBlastDeathClip = 6;
  static constexpr int kFirstClip = 7;
  static constexpr float kCorpseSeconds = 4.0f;
  static constexpr float kBlastReach = 15.0f;

 private:
  const std::string& clip(int slot) const;
  void face(const Vec3& point);
  void run_descent();
  Routine start_shooting_paraTrooper();
  void fire_bullet();
  void after_hit();
  void fall_dead(int death_slot, float fade, float speed = 1.0f);
  void die();
  void make_body_fall();
  bool landing_ = false;
};

}  // namespace brack
