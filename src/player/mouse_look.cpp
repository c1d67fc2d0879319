/*
 * Turns touch, mouse and stick movement into the rotation of the object it sits on. Each late
 * update in play mode rereads the options, then hands the movement of each source, in pixels, to
 * look_step. That adds it to the target angles rotationXtemp and rotationYtemp, brings rotationX
 * and rotationY towards them or straight onto them, and writes the local rotation. The options
 * must be read before a step, because look_factor, inverted and direct all shape it.
 */
#include "player/mouse_look.h"

#include <algorithm>
#include <cmath>

#include "core/interface_mode.h"
#include "core/player_options.h"
#include "core/stored_keys.h"
#include "player/Gun.h"
#include "platform/core/class_wide.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/services/platform_services.h"

namespace brack {

float MouseLook::sensitivity = 1.0f;
int MouseLook::id_ = -1;
BRACK_CLASS_WIDE(MouseLook, sensitivity);
BRACK_CLASS_WIDE(MouseLook, id_);

void MouseLook::reflect(TypeBuilder<MouseLook>& t) {
  t.field("axes", &MouseLook::axes)
      .field("sensitivityX", &MouseLook::sensitivityX)
      .field("sensitivityY", &MouseLook::sensitivityY)
      .field("minimumX", &MouseLook::minimumX)
      .field("maximumX", &MouseLook::maximumX)
      .field("minimumY", &MouseLook::minimumY)
      .field("maximumY", &MouseLook::maximumY)
      .field("rotationX", &MouseLook::rotationX)
      .field("rotationY", &MouseLook::rotationY)
      .field("rotationXtemp", &MouseLook::rotationXtemp)
      .field("rotationYtemp", &MouseLook::rotationYtemp)
      .field("noiseX", &MouseLook::noiseX)
      .field("noiseY", &MouseLook::noiseY)
      .field("noisedeltaX", &MouseLook::noisedeltaX)
      .field("noisedeltaY", &MouseLook::noisedeltaY)
      .field("x_min_limit", &MouseLook::x_min_limit)
      .field("x_max_limit", &MouseLook::x_max_limit)
      .field("y_min_limit", &MouseLook::y_min_limit)
      .field("y_max_limit", &MouseLook::y_max_limit)
      .field("slider_finger_id", &MouseLook::slider_finger_id)
      .field("slider_finger_id_not_move", &MouseLook::slider_finger_id_not_move)
      .field("is_flag_ignore_limit", &MouseLook::is_flag_ignore_limit)
      .field("start_x_rot_value", &MouseLook::start_x_rot_value)
      .field("look_factor", &MouseLook::look_factor)
      .field("inverted", &MouseLook::inverted)
      .field("direct", &MouseLook::direct)
      .field("look_area_right", &MouseLook::look_area_right)
      .message<&MouseLook::do_not_move>("do_not_move")
      .message<&MouseLook::now_move>("now_move");
}
BRACK_REGISTER(MouseLook)

void MouseLook::start() {
  // The limits set on the component are saved before minimumY and maximumY are overwritten with
  // -60 and 60. Afterwards late_update holds the target pitch to the saved pair, while look_step
  // holds the shown pitch to the fixed pair.
  x_min_limit = minimumX;
  x_max_limit = maximumX;
  y_min_limit = minimumY;
  y_max_limit = maximumY;
  minimumY = -60.0f;
  maximumY = 60.0f;
  read_options();
  // One step with no finger, so the view starts from the stored angles.
  look_step(0.0f, 0.0f);
}

void MouseLook::late_update() {
  if (interface_mode::Mode != interface_mode::playing) return;
  // Read again each frame, so a changed option or a scope going up or down counts from the next
  // step.
  read_options();
  if (world().platform().is_phone()) read_touches();
  read_desktop();
  // std::clamp needs its low bound first, and the limits may have been set in either order.
  // Holding the target as well as the shown pitch stops a long drag from piling up angle beyond
  // the limit that would have to be dragged back first.
  rotationYtemp = std::clamp(rotationYtemp, std::min(y_min_limit, y_max_limit),
                             std::max(y_min_limit, y_max_limit));
}

void MouseLook::read_options() {
  const PlayerOptions o = read_player_options(world().prefs());
  inverted = o.invert_look;
  direct = o.direct_look;
  look_area_right = o.left_handed;
  look_factor = look_speed_factor(o, sensitivity, Gun::Zooming);
}

void MouseLook::read_desktop() {
  const Input& input = world().input();
  if (axes != RotationAxes::MouseXAndY) return;
  if (option_value(world().prefs(), keys::mouse_look) != 0 && input.button("Look")) {
    const float dx = input.axis("Pointer X"), dy = input.axis("Pointer Y");
    // A resting pointer makes no step, because look_step adds its noise drift on every call, even
    // for zero movement.
    if (dx != 0.0f || dy != 0.0f) look_step(dx, dy);
  }
  // Values inside the dead zone become 0 and the rest pass unscaled: 0.14 gives 0, 0.2 stays 0.2.
  const auto stick = [](float v) { return std::abs(v) < kPadDeadZone ? 0.0f : v; };
  const float sx = stick(input.axis("Pad RightX")), sy = stick(input.axis("Pad RightY"));
  if (sx != 0.0f || sy != 0.0f) {
    // A stick reports a position, not a movement, so it is multiplied by the frame length: held
    // fully over for 1/60 s it counts as 900 / 60 = 15 pixels. Unscaled time matches a finger,
    // whose delta does not depend on the time scale either.
    const float step = kPadLookPixels * static_cast<float>(world().time().unscaled_delta_time);
    look_step(sx * step, sy * step);
  }
}

void MouseLook::read_touches() {
  const Input& input = world().input();
  if (input.touch_count() == 0) {
    // With no touch left the owner is dropped even if its end was never seen, for instance because
    // it lifted outside play mode.
    slider_finger_id = -1;
    return;
  }
  const float half_width = world().screen_size().x * 0.5f;
  const auto in_look_area = [&](const Touch& t) {
    return look_area_right ? t.position.x >= half_width : t.position.x < half_width;
  };
  for (const Touch& touch : input.touches()) {
    if (touch.finger_id == slider_finger_id_not_move) continue;
    switch (touch.phase) {
      case TouchPhase::began:
        // The side is tested just once, as the finger goes down. The owner may then cross the
        // middle and still turn the view, while a second finger is ignored until the first lifts.
        if (slider_finger_id == -1 && in_look_area(touch)) slider_finger_id = touch.finger_id;
        break;
      case TouchPhase::moved:
        if (touch.finger_id == slider_finger_id && axes == RotationAxes::MouseXAndY)
          look_step(touch.delta_position.x, touch.delta_position.y);
        break;
      case TouchPhase::ended:
      case TouchPhase::canceled:
        if (touch.finger_id == slider_finger_id) slider_finger_id = -1;
        break;
      case TouchPhase::stationary:
        break;
    }
  }
}

void MouseLook::look_step(float dx, float dy) {
  // Aiming slows down as the view zooms in.
  if (Camera* cam = Camera::main(world())) {
    // At a field of view of 60 a pixel turns the target 0.1 degree before look_factor, at 15 it
    // turns 0.025. Without a main camera both fields keep their earlier values.
    sensitivityX = cam->field_of_view / 600.0f;
    sensitivityY = sensitivityX;
  }
  const float scale = world().time().time_scale;
  const auto t = static_cast<float>(world().time().time);
  const auto r1 = static_cast<float>(Random::instance().range(-10, 10));
  const auto r2 = static_cast<float>(Random::instance().range(-10, 10));
  // The drift closes a hundredth of the gap to a random target per step at normal speed. With
  // noiseX 0.1 and r1 10 that target is at most 0.1 * 10 / 5 = 0.2 degree, so the first step from
  // rest adds at most 0.002.
  noisedeltaX += scale * ((noiseX * (std::cos(t) * r1 / 5.0f) - noisedeltaX) / 100.0f);
  noisedeltaY += scale * ((noiseY * (std::sin(t) * r2 / 5.0f) - noisedeltaY) / 100.0f);

  if (inverted) dy = -dy;
  rotationXtemp += dx * sensitivityX * look_factor + noisedeltaX;
  rotationYtemp += dy * sensitivityY * look_factor + noisedeltaY;

  if (direct) {
    // Direct look: the view is where the finger put it, this frame (still
    // held while paused or frozen in time).
    if (scale > 0.0f) {
      rotationX = rotationXtemp;
      rotationY = std::clamp(rotationYtemp, minimumY, maximumY);
    }
    transform().set_local_rotation(euler_degrees({-rotationY, rotationX, 0.0f}));
    return;
  }
  // At time scale 1 a step covers a third of the gap: from 0 towards 30 the angle goes 10, 16.7,
  // 21.1.
  rotationX += scale * (rotationXtemp - rotationX) / 3.0f;
  rotationY += scale * (rotationYtemp - rotationY) / 3.0f;
  rotationY = std::clamp(rotationY, minimumY, maximumY);
  const Quat target = euler_degrees({-rotationY, rotationX, 0.0f});
  // The slerp smooths a second time, covering 9 / 60 = 0.15 of the remaining turn in a frame of
  // 1/60 s.
  transform().set_local_rotation(slerp(transform().local_rotation(), target, 9.0f * delta_time()));
}

}  // namespace brack
