#include "hud/time_controller_for_freez.h"

#include "core/level_state.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"

namespace brack {

void time_controller_for_freez::reflect(TypeBuilder<time_controller_for_freez>& t) {
  using T = time_controller_for_freez;
  t.field("total_time", &T::total_time)
      .field("temp_time", &T::temp_time)
      .field("init_time", &T::init_time)
      .field("end_time", &T::end_time)
      .field("loading_image", &T::loading_image);
}
BRACK_REGISTER(time_controller_for_freez)

float time_controller_for_freez::now() const { return static_cast<float>(time().time); }

void time_controller_for_freez::start() {
  init_time = now();
  end_time = init_time + total_time;
  temp_time = total_time;
}

void time_controller_for_freez::on_enable() {
  // The first showing is timed by start(); each later one runs the full
  // duration again.
  if (!started()) return;
  init_time = now();
  end_time = init_time + temp_time;
}

void time_controller_for_freez::update() {
  const float remaining = end_time - now();
  total_time = remaining;
  if (loading_image && temp_time > 0.0f) loading_image->fill_amount = remaining / temp_time;
  if (remaining <= 0.0f) finish();
}

void time_controller_for_freez::finish() {
  if (GameObject* controller = find_with_tag("store_item_controller")) send(*controller, "make_active");
  for (GameObject* enemy : world().find_all_with_tag("enemy_soldier"))
    send(*enemy, "return_default_speed", None{}, true);
  // Soldiers do not take the message that would clear it; a level without
  // zombies must not leave the next one frozen.
  level_state::is_freez = false;
  game_object().set_active(false);
}

}  // namespace brack
