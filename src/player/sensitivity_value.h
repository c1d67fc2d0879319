// The look-sensitivity slider of the settings panel. The slider shows half
// the stored setting; the setting (0.1 to 2.0) multiplies the touch look.
//
// Scene fields: `slider` (the Slider, 0..1; its on_value_changed calls
// "on_slider_change" here).
#pragma once

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Slider;

class sensitivity_value : public Behaviour {
  BRACK_BEHAVIOUR(sensitivity_value)
 public:
  static void reflect(TypeBuilder<sensitivity_value>& t);

  Ref<Slider> slider;

  static constexpr float kLowest = 0.1f;
  static constexpr float kHighest = 2.0f;

  void on_enable() override { show_stored(); }
  void start() override { show_stored(); }
  void on_slider_change();

 private:
  void show_stored();
};

}  // namespace brack
