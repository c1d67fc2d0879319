/*
 * Runs the player along a chain of move points. Enabling collects the points and starts the first
 * leg, update moves towards the current point, and arrive either goes straight on to the next or
 * stops for a fight until move_to_next_point is called again. current_point and start_moving carry
 * the state between these calls, and the gun is told of each change by message.
 */
#include "vehicles/Player_move_assult.h"

#include "enemies/enemy_weapon_controller.h"
#include "platform/core/world.h"
#include "vehicles/camera_lookat.h"
#include "vehicles/move_point_chain.h"
#include "vehicles/speed_giver.h"

namespace brack {

void Player_move_assult::reflect(TypeBuilder<Player_move_assult>& t) {
  using P = Player_move_assult;
  t.field("move_points", &P::move_points)
      .field("current_point", &P::current_point)
      .field("start_moving", &P::start_moving)
      .field("gun", &P::gun)
      .message<&P::move_to_next_point>("move_to_next_point");
}
BRACK_REGISTER(Player_move_assult)

void Player_move_assult::take_gun() {
  if (GameObject* g = find_with_tag("gun")) gun = g->ref();
}

void Player_move_assult::tell_gun(const char* message) {
  if (gun) send(*gun, message, None{}, true);
}

void Player_move_assult::on_enable() {
  take_gun();
  // With no tagged object in the level, start_moving keeps its value and no leg begins.
  if (!world().find_with_tag(move_points::kTag)) return;
  move_points = move_points::take(world());
  move_to_next_point();
}

void Player_move_assult::move_to_next_point() {
  // With four points the last index is 3, and a call made there changes nothing. An empty list
  // gives -1 and also returns here.
  if (current_point >= static_cast<int>(move_points.size()) - 1) return;
  // The index advances before the run, so from the initial 0 the first target is point 1.
  ++current_point;
  start_moving = true;
  if (GameObject* camera = find_with_tag("MainCamera"))
    if (auto* look = camera->get_component<camera_lookat>()) look->set_enabled(true);
  // Looked up again for each leg, as a different object may carry the tag by now.
  take_gun();
  tell_gun("run");
}

void Player_move_assult::update() {
  if (!start_moving) return;
  GameObject* point = move_points[static_cast<std::size_t>(current_point)].get();
  if (!point) return;
  const speed_giver* record = point->get_component<speed_giver>();
  // A point without a record uses the default speed of speed_giver.
  const float speed = record ? record->speed : speed_giver{}.speed;
  const Vec3 target = point->transform().position();
  transform().set_position(move_towards(transform().position(), target, speed * delta_time()));
  if (transform().position() == target) arrive(*point);
  // Read again because arrive may have moved current_point on; the distance must be measured to
  // the new target.
  GameObject* ahead = move_points[static_cast<std::size_t>(current_point)].get();
  // Sent on every moving frame within range, not once per point, so the gun must accept repeats.
  if (ahead && glm::distance(transform().position(), ahead->transform().position()) < kGunReadyDistance)
    tell_gun("stop");
}

void Player_move_assult::arrive(GameObject& point) {
  const speed_giver* record = point.get_component<speed_giver>();
  if (!record || !record->interjection_point) {
    move_to_next_point();  // a plain point is run through
    return;
  }
  tell_gun("active_panel");
  // Sent after the player has reached the position, so the weapon reads the new place rather than
  // one on the way.
  if (GameObject* enemy = find_with_tag("Enemy"))
    if (auto* weapon = enemy->get_component_in_children<enemy_weapon_controller>()) weapon->get_player_pos();
  // Ends the movement in update until the next move_to_next_point.
  start_moving = false;
}

}  // namespace brack
