// The slowly turning sky: "_Rotation" of the scene's sky follows the level's
// clock at a speed drawn once between -3.5 and 3.5 degrees a second.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class sky_box_rotation : public Behaviour {
  BRACK_BEHAVIOUR(sky_box_rotation)
 public:
  static void reflect(TypeBuilder<sky_box_rotation>& t);

  static constexpr float kMaxSpeed = 3.5f;

  float speed = 0.0f;
  float start_time = 0.0f;  // the level clock when the sky started turning

  void start() override;
  void update() override;
};

}  // namespace brack
