// A car driving its route back and forth: it steers towards the next point
// (what moves it forward is its own animation or physics), and on reaching
// it (checked every fifth frame, within 0.2) waits a frame and takes the
// next. At the end of the list the list is reversed and it drives back.
//
// Scene fields: `position` (the route's points).
#pragma once

#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class moving_car_script : public Behaviour {
  BRACK_BEHAVIOUR(moving_car_script)
 public:
  static void reflect(TypeBuilder<moving_car_script>& t);

  static constexpr int kCheckEvery = 5;
  static constexpr float kArrived = 0.2f;

  std::vector<ObjectRef> position;
  int i = 0;
  ObjectRef target_transform;
  int counter = 0;
  bool stop_for_seconds = false;

  void start() override;
  void update() override;
  void on_destroy() override;

 private:
  Routine advance();
  RoutineId pending_ = 0;
};

}  // namespace brack
