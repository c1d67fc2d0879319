/*
 * Answers a button press in a fixed order: the click message, the check for a loading object, the
 * reset of the end-of-game flag and time scale, then the load request.
 */
#include "menus/menu_play_button.h"

#include "core/game_data.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace brack {

void menu_play_button::reflect(TypeBuilder<menu_play_button>& t) {
  t.field("loading_obj", &menu_play_button::loading_obj)
      .field("scene_name", &menu_play_button::scene_name)
      .message<&menu_play_button::play_pressed>("play_pressed");
}
BRACK_REGISTER(menu_play_button)

void menu_play_button::play_pressed() {
  if (GameObject* camera = find_with_tag("MainCamera")) send(*camera, "Click", None{}, true);
  if (!loading_obj) {
    log().warning("menu_play_button: no loading object on " + game_object().path());
    return;
  }
  game_data::is_game_end = false;
  world().set_time_scale(1.0f);
  // Activated ahead of the message, so that start_loading reaches an object that is already
  // active.
  loading_obj->set_active(true);
  send(*loading_obj, "start_loading", scene_name);
}

}  // namespace brack
