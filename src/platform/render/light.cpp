/*
 * Lists Light's fields by name for the type registry and picks the sun: enabled lights are tried
 * in the order the world returns them, and with none the renderer adds no direct light and no
 * shadows.
 */
#include "platform/render/light.h"

#include "platform/core/world.h"

namespace brack {

void Light::reflect(TypeBuilder<Light>& t) {
  t.field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("shadows", &Light::shadows)
      .field("shadow_strength", &Light::shadow_strength)
      .field("shadow_bias", &Light::shadow_bias);
}
BRACK_REGISTER(Light)

Light* Light::sun(const World& world) {
  for (Light* l : world.find_objects_of_type<Light>())
    if (l->enabled()) return l;
  return nullptr;
}

}  // namespace brack
