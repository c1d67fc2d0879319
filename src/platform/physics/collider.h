// The common part of every collider: the shape an object presents to rays,
// contacts and triggers. A collider without a Rigidbody on its object is
// static and simply follows its object (scale included); with one it becomes
// part of that body. Disabling the collider or its object takes it out of the
// physics world, and any contacts it had end.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace brack {

class Collider;
class Physics;
class Rigidbody;

// Hears of colliders joining or leaving the world's geometry, the way the
// navigation keeps its ground up to date without looking at every collider.
// A service that is one is found by the colliders themselves.
class ColliderWatcher {
 public:
  virtual ~ColliderWatcher() = default;
  // Enabled, moved or reshaped, or its body came or went: look at it again
  // (later, at the watcher's own time; it stays alive until collider_gone).
  virtual void collider_changed(Collider& c) = 0;
  // Disabled or destroyed: forget it now, it may be freed next.
  virtual void collider_gone(Collider& c) = 0;
};

// An axis-aligned box in world space.
struct Bounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  Vec3 extents() const { return (max - min) * 0.5f; }
  bool contains(const Vec3& p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y &&
           p.z <= max.z;
  }
  bool intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
  }
  void encapsulate(const Vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
};

// What a collider looks like in its object's frame, before the object's scale.
struct ColliderShape {
  enum class Kind { box, sphere, capsule, mesh };
  Kind kind = Kind::box;
  Vec3 center{0.0f};
  Vec3 size{1.0f};       // box
  float radius = 0.5f;   // sphere, capsule
  float height = 2.0f;   // capsule, end to end, along the object's Y axis
  const std::vector<Vec3>* triangles = nullptr;  // mesh: three corners per triangle
  std::uint64_t mesh_version = 0;                // mesh: changes when the triangles do

  bool same_as(const ColliderShape& o) const {
    return kind == o.kind && center == o.center && size == o.size && radius == o.radius &&
           height == o.height && triangles == o.triangles && mesh_version == o.mesh_version;
  }
};

class Collider : public Behaviour {
 public:
  ~Collider() override;

  bool is_trigger = false;
  Vec3 center{0.0f};

  virtual ColliderShape shape() const = 0;

  // World-space box around the collider as its object stands now.
  Bounds bounds() const;
  // The Rigidbody this collider is part of (on its own object), or null.
  Rigidbody* attached_rigidbody() const;

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;
  // Tells the world's collider watcher to look at this collider again.
  void note_changed();

 protected:
  template <class T>
  static void reflect_collider(TypeBuilder<T>& t) {
    t.field("is_trigger", &T::is_trigger).field("center", &T::center);
  }

 private:
  friend class Physics;
  ColliderWatcher* watcher();
  Physics* physics_ = nullptr;    // set while registered
  ColliderWatcher* watcher_ = nullptr;
  bool watcher_looked_up_ = false;
  std::uint32_t serial_ = 0;      // identity in contact pairs, never reused
};

}  // namespace brack
