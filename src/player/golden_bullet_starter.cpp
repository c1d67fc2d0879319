#include "player/golden_bullet_starter.h"

#include "platform/core/world.h"

namespace brack {

void golden_bullet_starter::reflect(TypeBuilder<golden_bullet_starter>& t) {
  t.field("barrel_obj", &golden_bullet_starter::barrel_obj)
      .field("muzzle", &golden_bullet_starter::muzzle)
      .field("start", &golden_bullet_starter::start_point)
      .field("end", &golden_bullet_starter::end_point)
      .field("speed", &golden_bullet_starter::speed)
      .field("reached", &golden_bullet_starter::reached);
}
BRACK_REGISTER(golden_bullet_starter)

void golden_bullet_starter::start() {
  // Left behind at the muzzle, not carried along with the bullet.
  if (barrel_obj) barrel_obj->set_parent(nullptr);
  if (muzzle) muzzle->set_parent(nullptr);
  reached = true;
  arrived();
}

void golden_bullet_starter::on_destroy() {
  // The flashes' lifetimes run on the slowed clock: at a tenth of the speed
  // they would outlast the flight and still sit by the gun when the camera
  // comes home. They go with the bullet.
  if (muzzle) destroy(*muzzle);
  if (barrel_obj) destroy(*barrel_obj);
}

void golden_bullet_starter::arrived() {
  if (muzzle) {
    muzzle->set_active(true);
    destroy(*muzzle, 1.0f);
  }
  // Until this message comes, golden_effect_controller::update() returns early, because
  // start_movement is still false.
  send(game_object(), "start_moving");
  if (barrel_obj) destroy(*barrel_obj, 0.5f);
  send(game_object(), "play_moving_sound", None{}, true);
}

}  // namespace brack
