// The sun: one directional light shining along its object's forward axis.
#pragma once

#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace brack {

class Light : public Behaviour {
  BRACK_BEHAVIOUR(Light)
 public:
  static void reflect(TypeBuilder<Light>& t);

  Color color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;
  bool shadows = true;           // casts shadows through the shadow map
  float shadow_strength = 0.75f; // how much of the light a shadow takes away
  float shadow_bias = 0.0015f;   // depth bias against shadow acne

  // The direction the light travels (towards the lit surfaces).
  Vec3 direction() const { return transform().forward(); }

  // The first enabled light of the scene, else null.
  static Light* sun(const World& world);
};

}  // namespace brack
