// The engine demo's moving light: circles its centre every frame and blinks
// its lamp child from a routine; "set_speed" changes how fast it goes.
#pragma once

#include "platform/core/object_ref.h"
#include "platform/core/routine.h"
#include "platform/core/type_registry.h"

namespace brack {

class demo_orbiter : public Behaviour {
  BRACK_BEHAVIOUR(demo_orbiter)
 public:
  static void reflect(TypeBuilder<demo_orbiter>& t);

  float radius = 3.0f;
  float degrees_per_second = 45.0f;
  float angle = 0.0f;
  float blink_seconds = 0.5f;
  ObjectRef lamp;
  int blinks = 0;

  void start() override;
  void update() override;
  void set_speed(float speed) { degrees_per_second = speed; }

 private:
  Routine blink();
};

}  // namespace brack
