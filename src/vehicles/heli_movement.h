// The approach flight: straight from where the flyer was put to the first
// waypoint of the "heli_wandering_pos" loop, then it hands over to the
// object's bird_movement_1 for good.
#pragma once

#include <vector>

#include "platform/core/type_registry.h"

namespace brack {

class heli_movement : public Behaviour {
  BRACK_BEHAVIOUR(heli_movement)
 public:
  static void reflect(TypeBuilder<heli_movement>& t);

  float speed = 3.5f;
  std::vector<ObjectRef> way_points;
  ObjectRef target_transform;  // waypoint 1
  int counter = 0;
  bool reached = false;

  void start() override;
  void update() override;

  static constexpr float kArrival = 0.2f;
  static constexpr int kCheckEvery = 5;

 private:
  void hand_over();
};

}  // namespace brack
