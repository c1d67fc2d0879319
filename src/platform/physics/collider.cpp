/*
 * Ties a collider's life to the physics world and to an optional watcher. Enabling registers it
 * with both; disabling or destroying it unregisters it and has the watcher forget it. The service
 * pointers are kept after the first lookup. bounds() works from shape() and the current transform
 * rather than from Bullet, so it also serves a collider that is not registered.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace brack {

Collider::~Collider() {
  // forget() delivers no exit events, unlike remove(), because the derived collider is already
  // gone here. watcher_ is read directly so that no world lookup happens during destruction.
  if (physics_) physics_->forget(*this);
  if (watcher_) watcher_->collider_gone(*this);
}

ColliderWatcher* Collider::watcher() {
  // The flag records the lookup rather than its result, so a null answer is kept too.
  if (!watcher_looked_up_) {
    watcher_looked_up_ = true;
    watcher_ = world().service<ColliderWatcher>();
  }
  return watcher_;
}

void Collider::note_changed() {
  if (ColliderWatcher* w = watcher()) w->collider_changed(*this);
}

void Collider::on_enable() {
  if (!physics_) physics_ = world().service<Physics>();
  if (physics_) physics_->add(*this);
  note_changed();
}

void Collider::on_disable() {
  if (physics_) physics_->remove(*this);
  if (ColliderWatcher* w = watcher()) w->collider_gone(*this);
}

void Collider::on_destroy() {
  if (physics_) physics_->remove(*this);
  if (ColliderWatcher* w = watcher()) w->collider_gone(*this);
}

Rigidbody* Collider::attached_rigidbody() const {
  Rigidbody* rb = game_object().get_component<Rigidbody>();
  return rb && rb->enabled() && !rb->destroyed() ? rb : nullptr;
}

Bounds Collider::bounds() const {
  const ColliderShape s = shape();
  const Mat4 m = transform().local_to_world();
  auto world_point = [&](const Vec3& p) { return Vec3(m * Vec4(p, 1.0f)); };
  Bounds b;
  bool first = true;
  auto add = [&](const Vec3& p) {
    if (first) {
      // The first point sets both corners; starting from the default box would pull in the world
      // origin.
      b.min = b.max = p;
      first = false;
    } else {
      b.encapsulate(p);
    }
  };
  auto add_box = [&](const Vec3& c, const Vec3& half) {
    for (int i = 0; i < 8; ++i)
      add(world_point(c + Vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                               (i & 4) ? half.z : -half.z)));
  };
  const Vec3 scale = glm::abs(transform().lossy_scale());
  const float max_scale = std::max({scale.x, scale.y, scale.z});
  switch (s.kind) {
    case ColliderShape::Kind::box:
      add_box(s.center, glm::abs(s.size) * 0.5f);
      break;
    case ColliderShape::Kind::sphere: {
      const Vec3 c = world_point(s.center);
      const float r = std::abs(s.radius) * max_scale;
      add(c - Vec3(r));
      add(c + Vec3(r));
      break;
    }
    case ColliderShape::Kind::capsule: {
      // The caps' centres, then the radius around them in world units.
      const float r = std::abs(s.radius);
      // Height 2 and radius 0.5 put the cap centres 0.5 either side of the middle; height 0.8
      // clamps to 0, a sphere.
      const float half = std::max(0.0f, std::abs(s.height) * 0.5f - r);
      const float rw = r * std::max(scale.x, scale.z);
      for (float dy : {-half, half}) {
        const Vec3 c = world_point(s.center + Vec3(0.0f, dy, 0.0f));
        add(c - Vec3(rw));
        add(c + Vec3(rw));
      }
      break;
    }
    case ColliderShape::Kind::mesh:
      if (s.triangles)
        for (const Vec3& v : *s.triangles) add(world_point(v));
      // A mesh without triangles gives a box of zero size at the object's origin.
      if (first) add(world_point(Vec3(0.0f)));
      break;
  }
  return b;
}

}  // namespace brack
