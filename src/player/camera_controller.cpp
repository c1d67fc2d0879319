/*
 * Composes recoil, bolt roll, breathing sway and a short shake into one local rotation for its
 * object, rebuilt every late update. Each pass measures how the carrier moved and the look turned,
 * then applies the mouse off the phone, then writes the view. Other code does not turn the object
 * directly but sets inputs, through kick or fields such as localCameraRotationOffset, and
 * apply_view lets them settle. A rotation written to this object from elsewhere is lost at the
 * next pass.
 */
#include "player/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/services/platform_services.h"

namespace brack {

void camera_controller::reflect(TypeBuilder<camera_controller>& t) {
  t.field("sensitivityXMult", &camera_controller::sensitivityXMult)
      .field("sensitivityYMult", &camera_controller::sensitivityYMult)
      .field("Noise", &camera_controller::Noise)
      .field("stunY", &camera_controller::stunY)
      .field("localCameraRotationOffset", &camera_controller::localCameraRotationOffset)
      .field("rotationDif", &camera_controller::rotationDif)
      .field("direction", &camera_controller::direction)
      .field("velocity", &camera_controller::velocity)
      .field("breath", &camera_controller::breath)
      .field("breath_target", &camera_controller::breath_target)
      .field("sway_scale", &camera_controller::sway_scale)
      .field("kick_scale", &camera_controller::kick_scale)
      .field("shake", &camera_controller::shake)
      .field("shake_seconds", &camera_controller::shake_seconds)
      .field("shake_scale", &camera_controller::shake_scale)
      .field("shake_strength", &camera_controller::shake_strength)
      .field("shake_side", &camera_controller::shake_side)
      .field("shake_offset", &camera_controller::shake_offset)
      .field("noise", &camera_controller::noise)
      .field("gun_camera", &camera_controller::gun_camera)
      .field("look", &camera_controller::look)
      .field("carrier", &camera_controller::carrier)
      .message<&camera_controller::HideGun>("HideGun")
      .message<&camera_controller::HoldBreath>("HoldBreath");
}
BRACK_REGISTER(camera_controller)

void camera_controller::awake() {
  // Objects set by the scene are kept. Without a parent, look stays null, and the code below then
  // measures no turn and skips the mouse.
  if (!look && game_object().parent()) look = game_object().parent()->ref();
  if (!carrier) carrier = game_object().root()->ref();
}

// The argument is the visibility wanted, so false is what hides the gun. The gun object stays
// active; just its camera stops drawing.
void camera_controller::HideGun(bool visible) {
  if (!gun_camera) return;
  if (auto* cam = gun_camera->get_component<Camera>()) cam->set_enabled(visible);
}

// A new kick replaces what is left of the last one and does not add to it, so rapid fire cannot
// pile up recoil beyond one shot's power.
void camera_controller::kick(float power) {
  stunY = power;
  shake = shake_seconds;
  shake_strength = power * shake_scale;
  // Alternate sides, so a burst jitters rather than walks off one way.
  shake_side = -shake_side;
}

float camera_controller::carrier_speed() const { return glm::length(velocity); }

void camera_controller::late_update() {
  // Measuring comes first, so a mouse turn made in this frame shows up in rotationDif in the next
  // one.
  measure_motion();
  desktop_look();
  apply_view();
}

void camera_controller::measure_motion() {
  const float dt = delta_time();
  const Vec3 position = carrier ? carrier->transform().position() : transform().position();
  const Quat look_rotation = look ? look->transform().local_rotation() : Quat{1.0f, 0.0f, 0.0f, 0.0f};
  // The first pass has nothing to compare with; without this the distance from the origin would
  // count as one frame's travel.
  if (!measured_) {
    last_carrier_position_ = position;
    last_look_rotation_ = look_rotation;
    measured_ = true;
    return;
  }
  // A paused frame keeps the last measures: the sway holds still with time.
  if (dt <= 0.0f) return;
  velocity = (position - last_carrier_position_) / dt;
  const float speed = glm::length(velocity);
  // Below this speed the direction is zero, which avoids dividing by a length near zero when the
  // carrier stands still.
  const Vec3 travel = speed > 1e-4f ? velocity / speed : Vec3{0.0f};
  direction = look ? look->transform().inverse_transform_direction(travel) : travel;

  const Vec3 before = to_euler_degrees(last_look_rotation_);
  const Vec3 after = to_euler_degrees(look_rotation);
  // Euler angles wrap, so the differences go through delta_angle: plain subtraction would turn a
  // step from 359 to 1 degrees into -358.
  rotationDif = {delta_angle(before.x, after.x), delta_angle(before.y, after.y),
                 delta_angle(before.z, after.z)};
  last_carrier_position_ = position;
  last_look_rotation_ = look_rotation;
}

// Off the phone the mouse axes turn the look; on the phone MouseLook does.
void camera_controller::desktop_look() {
  if (world().platform().is_phone() || !look) return;
  const float dx = world().input().axis("Mouse X") * sensitivityXMult;
  if (dx != 0.0f) look->transform().rotate({0.0f, dx, 0.0f}, true);
}

void camera_controller::apply_view() {
  // A time scale of 0 freezes the sway and the roll where they are.
  const float scale = world().time().time_scale;
  // Breath eases over a second or so rather than snapping.
  breath += (breath_target - breath) * std::min(1.0f, delta_time() * 2.0f);
  if (Noise) {
    // The same slow drift as the touch look, scaled by the breath.
    const auto t = static_cast<float>(world().time().time);
    const float r1 = static_cast<float>(Random::instance().range(-10, 10));
    const float r2 = static_cast<float>(Random::instance().range(-10, 10));
    // The target is at most 0.1 x 10 / 5 = 0.2 before sway_scale and breath, and each frame covers
    // a hundredth of the gap at normal speed, so the random values blur into a drift.
    noise.x += scale * ((0.1f * sway_scale * (std::cos(t) * r1 / 5.0f) * breath - noise.x) / 100.0f);
    noise.y += scale * ((0.1f * sway_scale * (std::sin(t) * r2 / 5.0f) * breath - noise.y) / 100.0f);
  } else {
    noise += (Vec2{0.0f} - noise) * std::min(1.0f, scale * 0.1f);
  }

  // The roll follows its offset, and the offset itself settles back level,
  // so a bolt's tilt passes instead of staying on the view.
  roll_ += (localCameraRotationOffset - roll_) * std::min(1.0f, scale * 0.25f);
  // With an offset of 4 at normal speed, the roll goes to 1 and the offset to 3.8, then the roll
  // to 1.7 and the offset to 3.61.
  localCameraRotationOffset -= localCameraRotationOffset * std::min(1.0f, scale * 0.05f);

  // The shake: one quick swing and back, fading to nothing as it ends.
  if (shake > 0.0f) {
    shake = std::max(0.0f, shake - delta_time());
    // left falls from 1 to 0. At 0.75 the swing is 0.75, at 0.5 it crosses zero, and at 0.25 it is
    // -0.25 on the other side.
    const float left = shake_seconds > 0.0f ? shake / shake_seconds : 0.0f;
    const float swing = std::sin((1.0f - left) * 3.14159265f * 2.0f) * left;
    shake_offset = {shake_side * shake_strength * swing, -shake_side * 1.5f * shake_strength * swing};
  } else {
    shake_offset = Vec2{0.0f};
  }

  transform().set_local_rotation(euler_degrees({-stunY * kick_scale + roll_.x + noise.y,
                                                roll_.y + noise.x + shake_offset.x, roll_.z + shake_offset.y}));
  // Recoil fades by a twentieth per pass: 10, 9.5, 9.025.
  stunY -= stunY / 20.0f;
}

}  // namespace brack
