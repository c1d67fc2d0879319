/*
 * Shows health as the foreground's horizontal scale, shifting it by half of the lost width so its
 * left end stays put.
 */
#include "enemies/health_bar_controller.h"

#include <algorithm>

#include "platform/ui/image.h"

namespace brack {

void health_bar_controller::reflect(TypeBuilder<health_bar_controller>& t) {
  t.field("total_health", &health_bar_controller::total_health)
      .field("fg_object", &health_bar_controller::fg_object)
      .field("fg_image_bar", &health_bar_controller::fg_image_bar)
      .message<&health_bar_controller::change_health>("change_health");
}
BRACK_REGISTER(health_bar_controller)

void health_bar_controller::awake() {
  if (fg_object && !fg_image_bar) fg_image_bar = Ref<Image>(fg_object->get_component<Image>());
}

void health_bar_controller::change_health(int health) {
  if (!fg_object) return;
  // A bar whose full value was never set must not divide by zero.
  const float f = total_health > 0.0f
                      ? std::clamp(static_cast<float>(health) / total_health, 0.0f, 1.0f)
                      : 0.0f;
  Transform& t = fg_object->transform();
  t.set_local_scale({f, 1.0f, 1.0f});
  // At 50 of 100, f is 0.5: the bar is centred at -0.75 with a half-width of 0.75, so its left end
  // stays at -1.5. The rest point must be the parent's origin, since all three coordinates are
  // overwritten.
  t.set_local_position({-kHalfWidth * (1.0f - f), 0.0f, 0.0f});
}

}  // namespace brack
