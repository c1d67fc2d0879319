/*
 * Describes a sphere to the physics through the shared collider interface, building the shape
 * afresh from the current fields on every call.
 */
#include "platform/physics/sphere_collider.h"

namespace brack {

void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) {
  reflect_collider(t);
  t.field("radius", &SphereCollider::radius);
}
BRACK_REGISTER(SphereCollider)

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

}  // namespace brack
