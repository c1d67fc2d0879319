/*
 * Derives the sky's angle from the world clock every frame and writes it to the skybox of the
 * active render settings, if there are any.
 */
#include "app/demo/render_demo_sky_spin.h"

#include "platform/core/world.h"
#include "platform/render/render_settings.h"

namespace brack {

void render_demo_sky_spin::reflect(TypeBuilder<render_demo_sky_spin>& t) {
  t.field("speed", &render_demo_sky_spin::speed).field("rotation", &render_demo_sky_spin::rotation);
}
BRACK_REGISTER(render_demo_sky_spin)

void render_demo_sky_spin::update() {
  RenderSettings* settings = RenderSettings::active(world());
  if (!settings) return;
  // Computed from total time, not summed, so frames without settings do not set the sky back: at
  // 10 s and speed 3 it is 30.
  rotation = static_cast<float>(time().time) * speed;
  settings->skybox.set_float("_Rotation", rotation);
}

}  // namespace brack
