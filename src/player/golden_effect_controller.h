// The golden bullet's flight: when the last soldier is shot, time slows, every
// enemy freezes, and a camera rides behind a slow bullet from the gun to the
// target. On arrival the target dies outright, time runs again and the
// camera is sent home to the player.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class golden_effect_controller : public Behaviour {
  BRACK_BEHAVIOUR(golden_effect_controller)
 public:
  static void reflect(TypeBuilder<golden_effect_controller>& t);

  ObjectRef cam_object;  // the kill-cam camera, a child of the bullet
  Vec3 final_target{0.0f};
  ObjectRef final_gb;  // what the shot hit
  Vec3 start_position{0.0f};
  float speed_lerper = 0.0f;    // flight progress 0..1
  float time_of_lerper = 0.0f;  // flight length in scaled seconds
  bool start_movement = false;
  ObjectRef zoom_panel;  // the scope overlay, hidden during the flight

  void awake() override;
  void on_enable() override;
  void start() override;
  void update() override;

  void set_final_target(const Vec3& point);
  void set_final_gb(const ObjectRef& target);
  void start_moving();

  static constexpr const char* kCamClip = "cam_anim1";
  static constexpr float kSlowMotion = 0.5f;
  static constexpr float kSlowestMotion = 0.1f;
  static constexpr float kKillDamage = 10000.0f;

 private:
  void impact();
  void finish();
};

}  // namespace brack
