// On the main camera of an assault level: turns the view towards each new
// move point while the player runs to it, and switches itself off once the
// camera is close; the player's mover switches it on at every advance.
#pragma once

#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class camera_lookat : public Behaviour {
  BRACK_BEHAVIOUR(camera_lookat)
 public:
  static void reflect(TypeBuilder<camera_lookat>& t);

  std::vector<ObjectRef> move_points;
  int current_point = 0;
  bool moving = false;

  void on_enable() override;
  void update() override;

  static constexpr float kCloseEnough = 4.0f;
};

}  // namespace brack
