// The popup variant whose follow-up objects appear half way while the growth
// runs on to the end, and whose sound-timed mid-point only spawns its effect
// at a fixed place (no second sound, and it stays in sound timing; having
// marked the mid-point done, a sound-timed one never reveals its follow-ups).
#pragma once

#include "menus/popup_scaling.h"

namespace brack {

class popup_scaling_disable : public popup_scaling {
  BRACK_BEHAVIOUR(popup_scaling_disable)
 public:
  static void reflect(TypeBuilder<popup_scaling_disable>& t);

  static constexpr float kRevealStep = 0.5f;

  float instantiate_x_pos = -22.0f;
  float instantiate_y_pos = -22.0f;

 protected:
  float reveal_step() const override { return kRevealStep; }
  bool stops_at_reveal() const override { return false; }
  void mid_point() override;
};

}  // namespace brack
