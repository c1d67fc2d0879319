// The helicopter with its own gun and path: as heli_controller, and besides
// it tells its `weapon` to open fire on the first frame, destroys
// `wandering_points_to_destroy` with the helicopter, and, when it leaves
// the scene while the tutorial is at step 5 ("tut"), tells the tutorial
// that step is done.
#pragma once

#include "vehicles/heli_controller.h"

namespace brack {

class heli_controller_1 : public heli_controller {
  BRACK_BEHAVIOUR(heli_controller_1)
 public:
  static void reflect(TypeBuilder<heli_controller_1>& t);

  ObjectRef weapon;
  ObjectRef wandering_points_to_destroy;

  void start() override;
  void on_destroy() override;

  static constexpr int kTutorialStep = 5;

 protected:
  void before_destruction() override;
};

}  // namespace brack
