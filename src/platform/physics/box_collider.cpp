/*
 * Gives reflection the box's `size` and returns an unscaled box description; the code that uses it
 * applies the object's scale.
 */
#include "platform/physics/box_collider.h"

namespace brack {

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) {
  reflect_collider(t);
  t.field("size", &BoxCollider::size);
}
BRACK_REGISTER(BoxCollider)

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::box;
  s.center = center;
  s.size = size;
  return s;
}

}  // namespace brack
