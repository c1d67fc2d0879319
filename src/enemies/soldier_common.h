// Small things every soldier movement needs: turning to face a point, and
// handing the soldier over to one of its attack behaviours.
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace brack {

class Transform;

namespace soldier {

// Turns about the vertical axis only, so a soldier looking up at a
// helicopter stays upright.
void face(Transform& self, const Vec3& target);

// Where a quick shot at the player lands: the camera's position moved by a
// whole number from -2 to 1 (both ends included) sideways and -1.5 to 0.5
// up or down. The soldiers' simple volleys and the older soldier's shot
// share this one rule.
Vec3 quick_shot_aim(const Vec3& camera);

// The line logged when a soldier lacks the behaviour it hands itself to.
void report_missing(const GameObject& soldier, const std::string& type_name);

// Gives `spawn_id` to the `Attacker` on `soldier` ("my_spawn_id") and enables
// it. Logs one line and returns null when the soldier has none.
template <class Attacker>
Attacker* hand_over(GameObject& soldier, int spawn_id) {
  Attacker* b = soldier.get_component<Attacker>();
  if (!b) {
    report_missing(soldier, Attacker::static_type().name);
    return nullptr;
  }
  // The id goes in first, so the attacker's first frame already knows its route.
  b->my_spawn_id(spawn_id);
  b->set_enabled(true);
  return b;
}

}  // namespace soldier
}  // namespace brack
