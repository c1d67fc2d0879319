// What moves a driving car forward: `speed` metres a second along the way it
// faces, never past the point its `moving_car_script` steers it to, so the
// car pulls up on each point of its route instead of circling it.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class car_drive : public Behaviour {
  BRACK_BEHAVIOUR(car_drive)
 public:
  static void reflect(TypeBuilder<car_drive>& t);

  float speed = 6.0f;

  void update() override;
};

}  // namespace brack
