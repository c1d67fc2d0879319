// A puff of blood where a soldier was hit: it swells a little, then clears
// itself away so a long fight leaves no litter.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class blood_splash : public Behaviour {
  BRACK_BEHAVIOUR(blood_splash)
 public:
  static void reflect(TypeBuilder<blood_splash>& t);

  float life_time = 0.6f;  // seconds of scaled time
  float grow = 1.5f;       // scale reached at the end of its life
  float age = 0.0f;

  void start() override;
  void update() override;
};

}  // namespace brack
