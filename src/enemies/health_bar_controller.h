// The little bar over a soldier's head. The foreground shrinks towards its
// left end as health drops, so the bar reads like a fuel gauge.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class Image;

class health_bar_controller : public Behaviour {
  BRACK_BEHAVIOUR(health_bar_controller)
 public:
  static void reflect(TypeBuilder<health_bar_controller>& t);

  float total_health = 100.0f;
  ObjectRef fg_object;      // the bar's foreground
  Ref<Image> fg_image_bar;  // its image, when it has one

  void awake() override;
  void change_health(int health);

  // Half the bar's width: a bar at zero sits this far left of its rest point.
  static constexpr float kHalfWidth = 1.5f;
};

}  // namespace brack
