// Small things every soldier movement needs: the kill-cam's class-wide flag
// (read by its registered name, so soldiers do not depend on the kill-cam's
// code), turning to face a point, and handing the soldier over to another of
// its behaviours known only by type name.
#pragma once

#include <string_view>

#include "platform/core/math.h"

namespace brack {

class Behaviour;
class GameObject;
class Transform;

namespace soldier {

// golden_effect_controller.is_golden_bullet; false while no kill-cam exists.
bool golden_bullet_active();

// Turns about the vertical axis only, so a soldier looking up at a
// helicopter stays upright.
void face(Transform& self, const Vec3& target);

// Copies `spawn_id` into the behaviour named `type_name` on `soldier`
// ("my_spawn_id") and enables it. Logs one line and returns null when the
// soldier has no such behaviour.
Behaviour* hand_over(GameObject& soldier, std::string_view type_name, int spawn_id);

}  // namespace soldier
}  // namespace brack
