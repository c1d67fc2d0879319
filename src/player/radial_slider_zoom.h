// The arc-shaped zoom slider of the HUD. A press on the slider control arms
// it (bind the control's on_pointer_down to "OnPointerDown" on this object);
// the finger that pressed it then drives the scope's field of view by how
// far it has dragged down from the first press of the level, and is kept from
// the touch look while it is down.
//
// Scene fields: `bar` (the arc image, radial fill), `button` (the knob, turned
// along the arc). "Player" and "gun" are found by tag.
#pragma once

#include "platform/core/object_ref.h"
#include "platform/input/input.h"
#include "platform/core/type_registry.h"

namespace brack {

class Image;

class radial_slider_zoom : public Behaviour {
  BRACK_BEHAVIOUR(radial_slider_zoom)
 public:
  static void reflect(TypeBuilder<radial_slider_zoom>& t);

  int slider_finger_id = -1;
  bool can_save_value = false;  // armed by a press on the control
  bool touch_start = false;     // the reference point has been taken
  float start_pos_val = 0.0f;   // screen y of the first press of the level
  float final_change = 0.0f;
  float value = 0.0f;
  Ref<Image> bar;
  ObjectRef button;
  ObjectRef player_obj;
  ObjectRef gun;

  // The arc spans 155 degrees of the knob's turn.
  static constexpr float kArcDegrees = 155.0f;

  void start() override;
  void late_update() override;
  void OnPointerDown();
  // Moves the arc by `amount` (the wheel's drag), as a finger would.
  void nudge(float amount);

 private:
  void release();
  void take_finger(const Touch& touch);
  void drag_to(float y);
  void draw_arc();
  void send_player(std::string_view message, const Value& arg = None{});
};

}  // namespace brack
