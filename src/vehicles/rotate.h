// A spinning prop (a radar dish, a fan, a rotor on the ground) about one of
// its own axes: "y" turns `speed` degrees every frame, "x" and "z" (and
// "-x", "-z" the other way) `speed` degrees a second.
#pragma once

#include <string>

#include "platform/core/type_registry.h"

namespace brack {

class rotate : public Behaviour {
  BRACK_BEHAVIOUR(rotate)
 public:
  static void reflect(TypeBuilder<rotate>& t);

  std::string rotate_along = "y";
  float speed = 10.0f;

  void update() override;
};

}  // namespace brack
