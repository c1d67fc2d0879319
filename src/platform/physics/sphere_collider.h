// A sphere of `radius` around `center`; a non-uniform scale uses its largest axis.
#pragma once

#include "platform/physics/collider.h"

namespace brack {

class SphereCollider : public Collider {
  BRACK_BEHAVIOUR(SphereCollider)
 public:
  static void reflect(TypeBuilder<SphereCollider>& t);

  float radius = 0.5f;

  ColliderShape shape() const override;
};

}  // namespace brack
