// A crate of the engine demo: falls in a routine, tells its spawner (upwards,
// it is the spawner's child) that it landed, then goes after a delay.
#pragma once

#include "platform/core/routine.h"
#include "platform/core/type_registry.h"

namespace brack {

class demo_crate : public Behaviour {
  BRACK_BEHAVIOUR(demo_crate)
 public:
  static void reflect(TypeBuilder<demo_crate>& t);

  float drop_height = 6.0f;
  float fall_seconds = 1.5f;
  float linger_seconds = 2.0f;
  int number = 0;
  bool has_landed = false;

  void start() override;
  void set_number(int n) { number = n; }

 private:
  Routine fall();
};

}  // namespace brack
