#include "hud/tut_manager.h"

#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace brack {

void tut_manager::reflect(TypeBuilder<tut_manager>& t) {
  t.field("should_show_help", &tut_manager::should_show_help)
      .field("main_camera_obj", &tut_manager::main_camera_obj)
      .message<&tut_manager::custom_start>("custom_start")
      .message<&tut_manager::stop_help>("stop_help");
}
BRACK_REGISTER(tut_manager)

void tut_manager::custom_start() {
  if (Camera* main = Camera::main(world())) main_camera_obj = main->game_object().ref();
  else if (GameObject* tagged = find_with_tag("MainCamera")) main_camera_obj = tagged->ref();
  // The hint panels are the tutorial's own; the soldiers of the first
  // levels get no pointer of their own.
}

void tut_manager::stop_help() {
  should_show_help = false;
  game_object().set_active(false);
}

}  // namespace brack
