// Demo: walks a soldier through its animations in a loop (walk, crouch, aim,
// fire, fall, up again) by setting the parameters its graph answers to.
#pragma once

#include "platform/anim/animator.h"
#include "platform/core/type_registry.h"

namespace brack {

class AnimDemoSoldier : public Behaviour {
  BRACK_BEHAVIOUR(AnimDemoSoldier)
 public:
  static void reflect(TypeBuilder<AnimDemoSoldier>& t);
  void start() override;
  void update() override;

  enum Phase { walk, crouch, aim, fire, fall, count };

  Ref<Animator> animator;  // the soldier's; its own or a child's when unset
  float walk_speed = 1.2f;  // metres per second while walking
  std::vector<float> durations{4.0f, 3.0f, 2.0f, 3.0f, 3.5f};  // seconds per phase
  int phase = walk;
  float phase_time = 0.0f;
  Vec3 start_position{0.0f};

 private:
  void enter(int next);
};

}  // namespace brack
