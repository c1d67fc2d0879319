// The freeze countdown: a ring on the HUD that empties over the freeze's
// duration on the scaled clock (so it stands still while paused and lasts
// longer in slow motion). When it runs out the power-up controller may freeze
// again, every enemy gets its speed back and the ring hides itself.
#pragma once

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Image;

class time_controller_for_freez : public Behaviour {
  BRACK_BEHAVIOUR(time_controller_for_freez)
 public:
  static void reflect(TypeBuilder<time_controller_for_freez>& t);

  float total_time = 10.0f;  // the duration, then the time remaining
  float temp_time = 0.0f;    // the duration
  float init_time = 0.0f;
  float end_time = 0.0f;
  Ref<Image> loading_image;

  void on_enable() override;
  void start() override;
  void update() override;

 private:
  float now() const;
  void finish();
};

}  // namespace brack
