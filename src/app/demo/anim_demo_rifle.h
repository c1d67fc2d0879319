// Demo: a rifle that idles, fires, works its bolt after each shot and
// reloads after every third, using its plain clips the way a gun does:
// it moves on when a clip passes 0.9 of its length.
#pragma once

#include "platform/anim/animation.h"
#include "platform/core/type_registry.h"

namespace brack {

class AnimDemoRifle : public Behaviour {
  BRACK_BEHAVIOUR(AnimDemoRifle)
 public:
  static void reflect(TypeBuilder<AnimDemoRifle>& t);
  void start() override;
  void update() override;

  enum Step { idle, shoot, bolt, reload };

  Ref<Animation> animation;  // its own or a child's when unset
  float idle_time = 1.2f;   // seconds between shots
  int shots_per_clip = 3;
  int step = idle;
  float step_time = 0.0f;
  int shots = 0;
};

}  // namespace brack
