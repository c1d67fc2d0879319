/*
 * Registers the base popup's fields plus two of its own, and overrides the mid-point, where
 * setting `once` keeps advance_step() from spawning the effect again on every later frame.
 */
#include "menus/popup_scaling_disable.h"

namespace brack {

void popup_scaling_disable::reflect(TypeBuilder<popup_scaling_disable>& t) {
  reflect_common(t);
  t.field("instantiate_x_pos", &popup_scaling_disable::instantiate_x_pos)
      .field("instantiate_y_pos", &popup_scaling_disable::instantiate_y_pos);
}
BRACK_REGISTER(popup_scaling_disable)

void popup_scaling_disable::mid_point() {
  once = true;
  spawn_effect(Vec3(instantiate_x_pos, instantiate_y_pos, instantiate_z_pos));
}

}  // namespace brack
