// Knocks the demo figure over: after `delay` seconds its Ragdoll starts with
// `push` on part `hit_part`.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class physics_demo_ragdoll_starter : public Behaviour {
  BRACK_BEHAVIOUR(physics_demo_ragdoll_starter)
 public:
  static void reflect(TypeBuilder<physics_demo_ragdoll_starter>& t);

  float delay = 0.5f;
  Vec3 push{0.0f, 0.0f, 40.0f};
  int hit_part = 1;
  bool fallen = false;

  void start() override;
  void knock_over();
};

}  // namespace brack
