// The touch look on the player (tag "Player"): a finger that goes down on the
// left half of the screen turns the view until it lifts. Only one finger owns
// the look at a time, and the finger the zoom slider holds never turns it.
// The turn is smoothed and scaled by the global time scale, so the view holds
// still while paused and slows with slow motion. It acts only while the
// interface is in play mode.
//
// The player's options change it: the aim speed while the scope is up, an
// inverted vertical look, direct look (no smoothing) and the left-handed
// layout, whose look area is the right half. On the desktop the mouse turns
// it while the right button is held (option "mouse_look") and a gamepad's
// right stick always does; both go through the same step as a finger.
//
// Scene fields: none required; the limits (`minimumX` ... `maximumY`) and the
// starting angles (`rotationX`, `rotationY`) may be set. The object it sits on
// is the one it turns.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class MouseLook : public Behaviour {
  BRACK_BEHAVIOUR(MouseLook)
 public:
  static void reflect(TypeBuilder<MouseLook>& t);

  enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

  RotationAxes axes = RotationAxes::MouseXAndY;
  float sensitivityX = 15.0f;
  float sensitivityY = 15.0f;
  float minimumX = -360.0f;
  float maximumX = 360.0f;
  float minimumY = -60.0f;
  float maximumY = 60.0f;
  float rotationX = 0.0f;
  float rotationY = 0.0f;
  float rotationXtemp = 0.0f;
  float rotationYtemp = 0.0f;
  float noiseX = 0.1f;
  float noiseY = 0.1f;
  float noisedeltaX = 0.0f;
  float noisedeltaY = 0.0f;
  float x_min_limit = 0.0f;
  float x_max_limit = 0.0f;
  float y_min_limit = 0.0f;
  float y_max_limit = 0.0f;
  int slider_finger_id = -1;
  int slider_finger_id_not_move = -1;
  bool is_flag_ignore_limit = false;
  float start_x_rot_value = 35.0f;

  // What the options made of the last step (shown in the dump).
  float look_factor = 1.0f;
  bool inverted = false;
  bool direct = false;
  bool look_area_right = false;

  static float sensitivity;  // the player's setting, 1 at program start
  // Screen pixels a finger would move in a second for a stick held fully over.
  static constexpr float kPadLookPixels = 900.0f;
  static constexpr float kPadDeadZone = 0.15f;
  static int id_;

  void start() override;
  void late_update() override;

  // The zoom slider reserves its finger; the look ignores it until released.
  void do_not_move(int id) { slider_finger_id_not_move = id; }
  void now_move() { slider_finger_id_not_move = -1; }

 private:
  void read_options();
  void read_touches();
  void read_desktop();
  void look_step(float dx, float dy);
};

}  // namespace brack
