// The golden bullet leaving the barrel: the flashes stay at the muzzle while
// the bullet sets off, then clear themselves away, at the latest when the
// bullet's flight ends.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class golden_bullet_starter : public Behaviour {
  BRACK_BEHAVIOUR(golden_bullet_starter)
 public:
  static void reflect(TypeBuilder<golden_bullet_starter>& t);

  ObjectRef barrel_obj;    // barrel flash
  ObjectRef muzzle;        // muzzle flash, shown as the bullet leaves
  Vec3 start_point{0.0f};  // "start" in content
  Vec3 end_point{0.0f};    // "end" in content
  float speed = 20.0f;
  bool reached = false;

  void start() override;
  void on_destroy() override;

 private:
  void arrived();
};

}  // namespace brack
