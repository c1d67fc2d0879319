// Something that breaks: damage wears `health` down and, once it runs out,
// the ModelInstance on the object (or below it) swaps to the wrecked model,
// `wrecked` or else the model's own "wrecked" entry. Health 0 (the default)
// breaks at the first damage. Mesh colliders on the object take the new
// shape.
#pragma once

#include "platform/core/asset_ref.h"
#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"

namespace brack {

class Destructible : public Behaviour {
  BRACK_BEHAVIOUR(Destructible)
 public:
  static void reflect(TypeBuilder<Destructible>& t);

  float health = 0.0f;
  ModelRef wrecked;
  bool is_destroyed = false;

  // Also the message "apply_damage" (float).
  void apply_damage(float amount);
};

}  // namespace brack
