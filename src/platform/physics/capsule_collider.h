// An upright capsule (along the object's Y axis): `height` end to end, caps
// included, and `radius`. A height below twice the radius makes a sphere.
#pragma once

#include "platform/physics/collider.h"

namespace brack {

class CapsuleCollider : public Collider {
  BRACK_BEHAVIOUR(CapsuleCollider)
 public:
  static void reflect(TypeBuilder<CapsuleCollider>& t);

  float radius = 0.5f;
  float height = 2.0f;

  ColliderShape shape() const override;
};

}  // namespace brack
