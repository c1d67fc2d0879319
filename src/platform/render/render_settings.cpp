/*
 * Lists the fields of RenderSettings by name for the type registry and finds the settings a scene
 * is drawn with. With no enabled one the renderer falls back to a grey ambient light, no fog, no
 * sky and a shadow distance of 60.
 */
#include "platform/render/render_settings.h"

#include "platform/core/world.h"

namespace brack {

void RenderSettings::reflect(TypeBuilder<RenderSettings>& t) {
  t.field("ambient_light", &RenderSettings::ambient_light)
      .field("fog", &RenderSettings::fog)
      .field("fog_mode", &RenderSettings::fog_mode)
      .field("fog_color", &RenderSettings::fog_color)
      .field("fog_density", &RenderSettings::fog_density)
      .field("use_skybox", &RenderSettings::use_skybox)
      .field("skybox", &RenderSettings::skybox)
      .field("shadow_distance", &RenderSettings::shadow_distance);
}
BRACK_REGISTER(RenderSettings)

RenderSettings* RenderSettings::active(const World& world) {
  for (RenderSettings* s : world.find_objects_of_type<RenderSettings>())
    if (s->enabled()) return s;
  return nullptr;
}

}  // namespace brack
