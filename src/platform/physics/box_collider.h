// A box: `size` along the object's axes, centred on `center`.
#pragma once

#include "platform/physics/collider.h"

namespace brack {

class BoxCollider : public Collider {
  BRACK_BEHAVIOUR(BoxCollider)
 public:
  static void reflect(TypeBuilder<BoxCollider>& t);

  Vec3 size{1.0f};

  ColliderShape shape() const override;
};

}  // namespace brack
