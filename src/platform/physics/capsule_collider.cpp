/*
 * Gives reflection the capsule's dimensions and returns them raw and unscaled; turning a too-short
 * height into a sphere is left to the code that uses it.
 */
#include "platform/physics/capsule_collider.h"

namespace brack {

void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t) {
  reflect_collider(t);
  t.field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height);
}
BRACK_REGISTER(CapsuleCollider)

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  return s;
}

}  // namespace brack
