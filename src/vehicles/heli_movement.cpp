/*
 * Flies straight to the second waypoint of the loop, then enables bird_movement_1 and disables
 * itself, so the approach and the loop follow one another.
 */
#include "vehicles/heli_movement.h"

#include "platform/core/world.h"
#include "vehicles/bird_movement_1.h"
#include "vehicles/waypoint_loop.h"

namespace brack {

void heli_movement::reflect(TypeBuilder<heli_movement>& t) {
  t.field("speed", &heli_movement::speed)
      .field("way_points", &heli_movement::way_points)
      .field("target_transform", &heli_movement::target_transform)
      .field("counter", &heli_movement::counter)
      .field("reached", &heli_movement::reached);
}
BRACK_REGISTER(heli_movement)

void heli_movement::start() {
  if (GameObject* container = find_with_tag("heli_wandering_pos")) way_points = waypoint_loop(*container);
  // With fewer than two points the target stays as the scene set it; if that is empty too, update
  // does nothing.
  if (way_points.size() > 1) target_transform = way_points[1];
  if (target_transform && target_transform->transform().position() != transform().position())
    transform().look_at(target_transform->transform().position());
}

void heli_movement::update() {
  if (!target_transform) return;
  const Vec3 goal = target_transform->transform().position();
  transform().set_position(move_towards(transform().position(), goal, speed * delta_time()));
  // The distance is tested only once in kCheckEvery frames. move_towards stops at the goal, so a
  // late test still finds the helicopter there.
  if (++counter < kCheckEvery) return;
  counter = 0;
  if (glm::distance(transform().position(), goal) <= kArrival) hand_over();
}

// Without a bird_movement_1 the approach still ends, and the helicopter is left where it arrived.
void heli_movement::hand_over() {
  reached = true;
  if (auto* loop = game_object().get_component<bird_movement_1>()) loop->set_enabled(true);
  set_enabled(false);
}

}  // namespace brack
