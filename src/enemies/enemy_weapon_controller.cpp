/*
 * Turns a gun towards the player's stored position and, once can_fire is set, lets shoot pace the
 * shots that fire creates. On guns with rockets, can_fire_change ends each turn and has pick_mode
 * draw the next, which changes both the ammunition and fire_rate. Outside playing mode update does
 * nothing.
 */
#include "enemies/enemy_weapon_controller.h"

#include "core/interface_mode.h"
#include "enemies/enemy_bullet_mover.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace brack {

void enemy_weapon_controller::reflect(TypeBuilder<enemy_weapon_controller>& t) {
  using W = enemy_weapon_controller;
  t.field("fire_rate", &W::fire_rate)
      .field("min_distance", &W::min_distance)
      .field("bullet_template", &W::bullet_template)
      .field("rocket_template", &W::rocket_template)
      .field("bullet_pos", &W::bullet_pos)
      .field("has_rocket", &W::has_rocket)
      .field("player", &W::player)
      .field("player_pos", &W::player_pos)
      .field("counter", &W::counter)
      .field("can_fire", &W::can_fire)
      .field("next_fire_time", &W::next_fire_time)
      .field("simple_fire_rate", &W::simple_fire_rate)
      .field("rocket_fire_rate", &W::rocket_fire_rate)
      .field("fire_rocket_on", &W::fire_rocket_on)
      .field("number_of_fire", &W::number_of_fire)
      .field("bullet_counter", &W::bullet_counter)
      .field("gui_script", &W::gui_script)
      .message<&W::start_firing>("start_firing")
      .message<&W::get_player_pos>("get_player_pos")
      .message<&W::shoot>("shoot")
      .message<&W::can_fire_change>("can_fire_change");
}
BRACK_REGISTER(enemy_weapon_controller)

void enemy_weapon_controller::start() {
  get_player_pos();
  if (has_rocket) {
    // Saved before pick_mode overwrites fire_rate, or the bullet interval would be lost.
    simple_fire_rate = fire_rate;
    rocket_fire_rate = kRocketInterval;
    pick_mode();
  }
  if (GameObject* gui = find_with_tag("ingamegui")) gui_script = gui->ref();
}

// Takes a snapshot that facing and aim use until the next call; the range check in update reads
// the live position instead.
void enemy_weapon_controller::get_player_pos() {
  if (GameObject* p = find_with_tag("Player")) {
    player = p->ref();
    player_pos = p->transform().position();
  }
}

void enemy_weapon_controller::update() {
  if (interface_mode::Mode != interface_mode::playing) return;
  if (glm::dot(player_pos - transform().position(), player_pos - transform().position()) > 1e-10f)
    transform().look_at(player_pos);
  if (can_fire) {
    shoot();
    return;
  }
  // Measures the range on every fifth waiting frame, from the vehicle's root rather than the gun.
  if (++counter < kFramesPerRangeCheck) return;
  counter = 0;
  if (!player) return;
  GameObject* vehicle = game_object().root();
  if (glm::distance(player->transform().position(), vehicle->transform().position()) < min_distance)
    can_fire = true;
}

void enemy_weapon_controller::shoot() {
  const float now = static_cast<float>(time().time);
  // next_fire_time holds the last shot's time: with 10.0 stored and a fire_rate of 0.04, the next
  // shot needs a time past 10.04. Each call fires at most once, so longer frames slow the gun.
  if (now <= next_fire_time + fire_rate) return;
  next_fire_time = now;
  if (!has_rocket) {
    fire(bullet_template);
    return;
  }
  if (fire_rocket_on) {
    fire(rocket_template);
    ++number_of_fire;
    can_fire_change(kRocketsPerTurn);
    return;
  }
  fire(bullet_template);
  ++number_of_fire;
  can_fire_change(kBulletsPerTurn);
  ++bullet_counter;
  // bullet_counter rises only on guns with rockets and is not reset between turns, so the camera
  // gets this message once, with the first bullet.
  if (bullet_counter == 1)
    if (GameObject* camera = find_with_tag("MainCamera"))
      send(*camera, "play_under_heavy_fire", None{}, true);
}

void enemy_weapon_controller::can_fire_change(int max) {
  if (number_of_fire < max) return;
  number_of_fire = 0;
  pick_mode();
}

void enemy_weapon_controller::pick_mode() {
  // Draws 0 or 1, as the upper bound is excluded; the same mode can come up twice running.
  fire_rocket_on = random().range(0, 2) == 1;
  fire_rate = fire_rocket_on ? rocket_fire_rate : simple_fire_rate;
}

GameObject* enemy_weapon_controller::fire(const TemplateRef& what) {
  if (bullet_pos.empty()) {
    log().warning(game_object().path() + ": enemy_weapon_controller has no bullet_pos");
    return nullptr;
  }
  const ObjectRef& muzzle =
      bullet_pos[static_cast<std::size_t>(random().range(0, static_cast<int>(bullet_pos.size())))];
  const Vec3 from = muzzle ? muzzle->transform().position() : transform().position();
  // Both offsets are zero or positive: from (10, 2, 5), draws of 3 and 1 aim at (13, 3, 5).
  const Vec3 aim = player_pos + Vec3(static_cast<float>(random().range(0, kScatter)),
                                     static_cast<float>(random().range(0, kScatter)), 0.0f);
  GameObject* shot = world().instantiate(what, from, Quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!shot) return nullptr;
  if (auto* mover = shot->get_component<enemy_bullet_mover>()) mover->aim_at(aim);
  return shot;
}

}  // namespace brack
