/*
 * Chooses the crosshair colour from one physics ray per call. update_crosshair() judges a hit by
 * the tag of the object's root, so a collider anywhere below a soldier counts as the soldier.
 * Without a crosshair, a main camera or a hit, the colour stays as it was.
 */
#include "player/gun_crosshair.h"

#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"

namespace brack {

float crosshair_reach(bool semi_auto) { return semi_auto ? 250.0f : 1500.0f; }

Vec2 screen_centre(const World& world) {
  const Vec2 size = world.screen_size();
  // Casting to int before halving drops the fraction: a width of 1365 gives 682, not 682.5.
  return {static_cast<float>(static_cast<int>(size.x) / 2), static_cast<float>(static_cast<int>(size.y) / 2)};
}

void update_crosshair(World& world, Image* crosshair, bool semi_auto) {
  if (!crosshair) return;
  Camera* cam = Camera::main(world);
  if (!cam) return;
  const Vec2 centre = screen_centre(world);
  const Ray ray = cam->screen_point_to_ray({centre.x, centre.y, 0.0f});
  RaycastHit hit;
  if (!Physics::raycast(world, ray.origin, ray.direction, crosshair_reach(semi_auto), hit,
                        ~layer_bit(kPlayerLayer)))
    return;
  const bool enemy = hit.object && hit.object->root()->compare_tag("enemy_soldier");
  crosshair->color = enemy ? kCrosshairEnemy : kCrosshairOther;
}

}  // namespace brack
