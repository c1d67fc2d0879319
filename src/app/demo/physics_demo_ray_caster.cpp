/*
 * Each repeat of cast_ray counts the cast, tests one ray, logs the outcome and turns the object.
 * The transform carries the direction from one ray to the next, so anything else that rotates the
 * object also steers the rays.
 */
#include "app/demo/physics_demo_ray_caster.h"

#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace brack {

void physics_demo_ray_caster::reflect(TypeBuilder<physics_demo_ray_caster>& t) {
  t.field("interval", &physics_demo_ray_caster::interval)
      .field("reach", &physics_demo_ray_caster::reach)
      .field("turn_degrees", &physics_demo_ray_caster::turn_degrees)
      .field("ignore_layer", &physics_demo_ray_caster::ignore_layer)
      .field("rays_cast", &physics_demo_ray_caster::rays_cast)
      .field("hits", &physics_demo_ray_caster::hits)
      .message<&physics_demo_ray_caster::cast_ray>("cast_ray");
}
BRACK_REGISTER(physics_demo_ray_caster)

void physics_demo_ray_caster::start() { invoke_repeating("cast_ray", interval, interval); }

void physics_demo_ray_caster::cast_ray() {
  ++rays_cast;
  // Inverting the layer's bit leaves every other layer in the mask; a negative number takes the
  // branch that masks nothing out.
  const std::uint32_t mask = ignore_layer >= 0 ? ~layer_bit(ignore_layer) : kAllLayers;
  RaycastHit hit;
  if (Physics::raycast(world(), transform().position(), transform().forward(), reach, hit, mask)) {
    ++hits;
    char at[96];
    std::snprintf(at, sizeof at, "(%.2f, %.2f, %.2f)", hit.point.x, hit.point.y, hit.point.z);
    log().info("ray hit " + hit.object->name() + " at " + at);
  } else {
    log().info("ray hit nothing");
  }
  // Turning after the cast lets the first ray follow the starting direction; at 12 degrees a step,
  // 30 rays make a full circle.
  transform().rotate(Vec3(0.0f, turn_degrees, 0.0f), true);
}

}  // namespace brack
