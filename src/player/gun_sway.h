// The weapon sway and bob of a firearm, run each physics step while the gun
// is active: the gun bobs with the carrier's speed and leans after the look
// and the direction of travel, around the pose it was created in. A gun
// derives from gun_sway, captures its rest pose when created and calls
// sway_step from its fixed step.
#pragma once

#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace brack {

class camera_controller;
class Transform;

class gun_sway {
 public:
  virtual ~gun_sway() = default;

  Vec3 positionTemp{0.0f};                     // rest local position
  Quat rotationTemp{1.0f, 0.0f, 0.0f, 0.0f};   // rest local rotation

  template <class T>
  static void reflect_sway(TypeBuilder<T>& t) {
    t.field("positionTemp", &gun_sway::positionTemp).field("rotationTemp", &gun_sway::rotationTemp);
  }

  void capture_rest(const Transform& gun);
  // One physics step of `step` seconds at clock `time`.
  void sway_step(Transform& gun, const camera_controller& controller, float step, double time) const;

  // Amplitude and frequency of the bob at a carrier speed.
  struct Bob {
    float amplitude;
    float frequency;
  };
  static Bob bob_for_speed(float carrier_speed);
};

}  // namespace brack
