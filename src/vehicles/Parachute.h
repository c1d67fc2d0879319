// A paratrooper gliding down to its landing point. On landing the canopy goes
// and, the first time, the paratrooper turns into its ground attack (the
// acid spitter on the same object); without one it stays where it landed.
//
// Scene fields: `parachute` (the canopy), `spawn_pos` (the landing point;
// without it the paratrooper never moves), `speed` (units per second).
#pragma once

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Parachute : public Behaviour {
  BRACK_BEHAVIOUR(Parachute)
 public:
  static void reflect(TypeBuilder<Parachute>& t);

  ObjectRef parachute;
  ObjectRef spawn_pos;
  float speed = 15.0f;
  bool once = true;

  void update() override;
  // Sets the canopy turning as it opens.
  void rotate_para();

 private:
  void land();
};

}  // namespace brack
