/*
 * Each enabling fetches the points afresh and steps current_point on by one; update then aims at
 * that point until the component disables itself, ready for the next enabling.
 */
#include "vehicles/camera_lookat.h"

#include "platform/core/world.h"
#include "vehicles/move_point_chain.h"

namespace brack {

void camera_lookat::reflect(TypeBuilder<camera_lookat>& t) {
  t.field("move_points", &camera_lookat::move_points)
      .field("current_point", &camera_lookat::current_point)
      .field("moving", &camera_lookat::moving);
}
BRACK_REGISTER(camera_lookat)

void camera_lookat::on_enable() {
  if (!world().find_with_tag(move_points::kTag)) return;
  move_points = move_points::take(world());
  // The index stops at the last point: with 3 points it goes to 1, then 2, and further enablings
  // leave it at 2.
  if (current_point >= static_cast<int>(move_points.size()) - 1) return;
  ++current_point;
  moving = true;
}

void camera_lookat::update() {
  if (!moving || current_point >= static_cast<int>(move_points.size())) return;
  const ObjectRef& point = move_points[static_cast<std::size_t>(current_point)];
  if (!point) return;
  const Vec3 target = point->transform().position();
  // From the same spot there is no direction to look in.
  if (transform().position() != target) transform().look_at(target);
  if (glm::distance(transform().position(), target) < kCloseEnough) set_enabled(false);
}

}  // namespace brack
