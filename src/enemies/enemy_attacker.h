// The fighting half of an enemy soldier, shared by the four attack
// behaviours (enemy_attacking_1, _tower, _active_sol, _wave): run in a
// straight line to an attack position, turn to the player, fire volleys at
// the player's camera, crouch between volleys. Nothing here keeps time: the
// soldier's animator is driven through bools, and the behaviour waits frame
// by frame for the animator to enter and then leave the state it expects
// ("shooting_state", "crouch_state", "hit_state").
//
// Scene fields: `anim_controller` (the soldier's Animator; found among the
// children when left empty), `bullet_template`, `bullet_fire_pos` (where
// bullets leave), `muzzle` (flash object, hidden between shots). The rest is
// found at run time: the "dest_pos" registry, the "Player" object and the
// "MainCamera".
#pragma once

#include <string>
#include <vector>

#include "enemies/dest_positions.h"
#include "platform/anim/animator.h"
#include "platform/core/asset_ref.h"
#include "platform/core/routine.h"
#include "platform/core/type_registry.h"

namespace brack {

class enemy_attacker : public Behaviour {
 public:
  // What sets one attack behaviour apart from the others.
  struct Variant {
    bool runs_first = true;  // first frame: run to the attack route, else attack at once
    bool registry_at_creation = true;
    bool detaches_when_enabled = false;
    bool stops_at_level_end = true;
    int volley_min = 5;  // volley size, both ends included
    int volley_max = 7;
    bool simple_shots = false;     // one bullet per shooting state, fixed spread
    float muzzle_seconds = 0.01f;  // 0: no flash
    bool slows_animation = true;   // playback speed 0.7 with each shot
  };

  float speed = 5.0f;
  Ref<Animator> anim_controller;
  TemplateRef bullet_template;
  ObjectRef bullet_fire_pos;
  ObjectRef muzzle;
  ObjectRef cam_transform;
  int bullet_count = 0;
  ObjectRef target_transform;
  std::vector<std::string> states{"shooting_state", "crouch_state", "hit_state"};
  std::string current_state_name;
  bool waiting_end_state = false;
  bool wait_for_anim_start = false;
  int counter = 0;
  Ref<dest_positions> attacking_pos_class;  // on the object tagged "dest_pos"
  int my_spawn_id_is = -1;
  bool is_running = false;
  int shoot_counter = 0;
  int max_shooting_allowed = 5;
  ObjectRef player_transform;
  Vec3 temp_pos{0.0f};
  bool pos_bool = true;
  int temp = 0;
  bool wait_ = false;

  void awake() override;
  void on_enable() override;
  void start() override;
  void update() override;

  virtual void request_for_next_attacking_pos();
  virtual void move_to_next_pos();
  void next_pos_is(ObjectRef target_transform_is, int next_pos_number);
  void start_attack();
  void check_end_state();
  void true_bool();
  Routine flash_the_muzzel();
  void stop_movement() { is_running = false; }
  void my_spawn_id(int id) { my_spawn_id_is = id; }
  void start_movement() {}
  void release_position() {}
  void make_shoot_true() {}

  // The clip of that name among the animator's clips, or null (logged).
  static const AnimClip* GetAnimationClipFromAnimatorByName(const Animator* animator,
                                                            const std::string& name);

  // Indexes into `states`.
  static constexpr int kShootingState = 0;
  static constexpr int kCrouchState = 1;
  static constexpr int kHitState = 2;

  static constexpr int kFramesPerArrivalCheck = 5;
  static constexpr float kArrivalDistance = 0.2f;
  static constexpr float kShotAnimationSpeed = 0.7f;
  static constexpr float kTrueBoolDelay = 0.005f;

 protected:
  explicit enemy_attacker(Variant v) : variant_(v) {}

  template <class T>
  static void reflect_attacker(TypeBuilder<T>& t) {
    t.field("speed", &T::speed)
        .field("anim_controller", &T::anim_controller)
        .field("bullet_template", &T::bullet_template)
        .field("bullet_fire_pos", &T::bullet_fire_pos)
        .field("muzzle", &T::muzzle)
        .field("cam_transform", &T::cam_transform)
        .field("bullet_count", &T::bullet_count)
        .field("target_transform", &T::target_transform)
        .field("states", &T::states)
        .check("states", [](const T& a) {
          return a.states.size() > static_cast<std::size_t>(kHitState)
                     ? std::string()
                     : "needs three state names (shooting, crouch, hit), has " +
                           std::to_string(a.states.size());
        })
        .field("current_state_name", &T::current_state_name)
        .field("waiting_end_state", &T::waiting_end_state)
        .field("wait_for_anim_start", &T::wait_for_anim_start)
        .field("counter", &T::counter)
        .field("attacking_pos_class", &T::attacking_pos_class)
        .field("my_spawn_id_is", &T::my_spawn_id_is)
        .field("is_running", &T::is_running)
        .field("shoot_counter", &T::shoot_counter)
        .field("max_shooting_allowed", &T::max_shooting_allowed)
        .field("player_transform", &T::player_transform)
        .field("temp_pos", &T::temp_pos)
        .field("pos_bool", &T::pos_bool)
        .field("temp", &T::temp)
        .field("wait_", &T::wait_)
        .template message<&T::request_for_next_attacking_pos>("request_for_next_attacking_pos")
        .template message<&T::move_to_next_pos>("move_to_next_pos")
        .template message<&T::start_attack>("start_attack")
        .template message<&T::check_end_state>("check_end_state")
        .template message<&T::true_bool>("true_bool")
        .template message<&T::flash_the_muzzel>("flash_the_muzzel")
        .template message<&T::stop_movement>("stop_movement")
        .template message<&T::my_spawn_id>("my_spawn_id")
        .template message<&T::start_movement>("start_movement")
        .template message<&T::release_position>("release_position")
        .template message<&T::make_shoot_true>("make_shoot_true");
  }

  // Variant hooks for what happens at the end of a volley and of a crouch.
  virtual void after_full_volley() {}
  virtual void after_crouch() { start_attack(); }

  // Animator helpers that tolerate a soldier without one.
  void set_bool(const char* name, bool value);
  void set_float(const char* name, float value);
  bool get_bool(const char* name) const;
  bool in_state(const std::string& name) const;

  void await(int state_index);
  void face(const Vec3& point);
  void face_player();
  Vec3 player_position() const;
  Vec3 camera_position() const;
  // Step D: scatter around the camera, as wide as the volley is long.
  Vec3 volley_aim_point() const;
  // The fixed scatter of the simple shooters.
  Vec3 simple_aim_point() const;
  // Creates one bullet aimed at `aim`; every fifth bullet of the soldier's
  // life goes to the player's exact position instead.
  GameObject* fire_bullet(const Vec3& aim);
  void play_fire_sound();

  const Variant& variant() const { return variant_; }
  bool frozen() const;

 private:
  void run_to_target();
  void entry_phase();
  void entry_phase_simple();
  void find_registry();
  ObjectRef attack_route_start() const;

  Variant variant_;
};

}  // namespace brack
