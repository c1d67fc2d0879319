// The physics demo's eye: every `interval` seconds it casts a ray along its
// object's forward axis and logs what it hit, then turns a little so the next
// ray looks somewhere else.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class physics_demo_ray_caster : public Behaviour {
  BRACK_BEHAVIOUR(physics_demo_ray_caster)
 public:
  static void reflect(TypeBuilder<physics_demo_ray_caster>& t);

  float interval = 1.0f;
  float reach = 100.0f;
  float turn_degrees = 12.0f;  // yaw added after every ray
  int ignore_layer = -1;       // a layer the rays pass through, -1 for none
  int rays_cast = 0;
  int hits = 0;

  void start() override;
  void cast_ray();
};

}  // namespace brack
