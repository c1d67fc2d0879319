/*
 * Sways a gun around a stored rest pose, following the carrier's speed and the view's turning.
 * capture_rest() has to run before sway_step(), which reads that pose without changing it, so the
 * offsets do not add up from frame to frame.
 */
#include "player/gun_sway.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "player/camera_controller.h"

namespace brack {

void gun_sway::capture_rest(const Transform& gun) {
  positionTemp = gun.local_position();
  rotationTemp = gun.local_rotation();
}

gun_sway::Bob gun_sway::bob_for_speed(float carrier_speed) {
  // A speed of 3 halves to 1.5 and gets {0.1, 1.0}; 5 halves to 2.5 and gets {0.2, 1.4}. Below 2
  // the frequency is 0, which holds the gun still, 0.05 * 0.3 = 0.015 above its rest.
  const float s = std::clamp(carrier_speed * 0.5f, 0.0f, 10.0f);
  if (s > 2.0f) return {0.2f, 1.4f};
  if (s < 1.0f) return {0.05f, 0.0f};
  return {0.1f, 1.0f};
}

void gun_sway::sway_step(Transform& gun, const camera_controller& controller, float step,
                         double time) const {
  const Bob bob = bob_for_speed(controller.carrier_speed());
  const auto t = static_cast<float>(time);
  // The vertical wave runs at twice the rate of the sideways one, so the gun dips and rises twice
  // in each swing.
  const float c = std::cos(bob.frequency * t * 10.0f);
  const float d = std::sin(bob.frequency * t * 5.0f);
  const Vec3 target_position =
      positionTemp + Vec3{bob.amplitude * d * 0.2f, bob.amplitude * c * 0.3f, 0.0f};
  gun.set_local_position(lerp(gun.local_position(), target_position, 4.0f * step));

  const Vec3 rest = to_euler_degrees(rotationTemp);
  const Quat target_rotation = euler_degrees({rest.x + controller.rotationDif.x,
                                              rest.y + controller.rotationDif.y,
                                              rest.z + controller.direction.x * 7.0f});
  gun.set_local_rotation(slerp(gun.local_rotation(), target_rotation, 3.0f * step));
}

}  // namespace brack
