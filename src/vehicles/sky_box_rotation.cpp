#include "vehicles/sky_box_rotation.h"

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/render_settings.h"

namespace brack {

void sky_box_rotation::reflect(TypeBuilder<sky_box_rotation>& t) {
  t.field("speed", &sky_box_rotation::speed).field("start_time", &sky_box_rotation::start_time);
}
BRACK_REGISTER(sky_box_rotation)

void sky_box_rotation::start() {
  speed = random().range(-kMaxSpeed, kMaxSpeed);
  start_time = static_cast<float>(time().time);
}

void sky_box_rotation::update() {
  // The scene's sky, looked up each frame: the level's set-up may choose another.
  if (RenderSettings* settings = RenderSettings::active(world()))
    settings->skybox.set_float("_Rotation", (static_cast<float>(time().time) - start_time) * speed);
}

}  // namespace brack
