// The "head shot" marker of the HUD: the gun shows it on a head hit and it
// puts itself away again a moment later, ready for the next one. A second
// head hit while it is up keeps it up for the full time again.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class head_shot_blip : public Behaviour {
  BRACK_BEHAVIOUR(head_shot_blip)
 public:
  static void reflect(TypeBuilder<head_shot_blip>& t);

  float seconds = 1.0f;  // scaled time it stays up

  void on_enable() override;
  void on_disable() override;
  void hide();
};

}  // namespace brack
