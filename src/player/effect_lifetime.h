// Removes an effect (impact puff, decal, muzzle flash, explosion) a fixed
// time after it appears, so templates clean up after themselves.
//
// Scene field: `lifetime` (seconds of scaled time; 0 or less keeps it).
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class effect_lifetime : public Behaviour {
  BRACK_BEHAVIOUR(effect_lifetime)
 public:
  static void reflect(TypeBuilder<effect_lifetime>& t);

  float lifetime = 1.0f;

  void start() override;
};

}  // namespace brack
