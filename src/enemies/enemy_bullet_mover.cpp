/*
 * Flies a bullet or rocket in a straight line to a fixed point and sends damage messages to the
 * player it touches. start settles the origin, damage and boat target, then update moves the
 * object frame by frame until it arrives and is destroyed. A zero target means none is set, and
 * the object then stays put until aim_at gives it one or its lifetime ends.
 */
#include "enemies/enemy_bullet_mover.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/player_aim_points.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace brack {

namespace {
// Two points count as the same when closer than this (squared distance).
constexpr float kSamePoint = 1e-10f;

// Comparing squared lengths saves a square root; 1e-10 squared means a distance of 0.00001.
bool same_point(const Vec3& a, const Vec3& b) {
  return glm::dot(a - b, a - b) < kSamePoint;
}
}  // namespace

void enemy_bullet_mover::reflect(TypeBuilder<enemy_bullet_mover>& t) {
  t.field("target", &enemy_bullet_mover::target)
      .field("damage", &enemy_bullet_mover::damage)
      .field("is_rocket", &enemy_bullet_mover::is_rocket)
      .field("on_boat", &enemy_bullet_mover::on_boat)
      .field("origin", &enemy_bullet_mover::origin)
      .field("player", &enemy_bullet_mover::player);
}
BRACK_REGISTER(enemy_bullet_mover)

float enemy_bullet_mover::damage_for_level(int level_no) {
  // The division drops the remainder: level 7 gives 3, which is then held between the two limits.
  return static_cast<float>(std::clamp(level_no / 2, kMinDamage, kMaxDamage));
}

void enemy_bullet_mover::awake() {
  face_target();
}

void enemy_bullet_mover::start() {
  // Taken before the first move, so "damage_from" can report where the shot began.
  origin = transform().position();
  if (GameObject* p = find_with_tag("Player")) player = p->ref();
  if (!is_rocket) damage = damage_for_level(GameManager::level_no);
  // Needs the player found above, and must come before face_target so the turn uses the new
  // target.
  if (on_boat) take_boat_target();
  face_target();
  // No bullet outlives this, whether or not it was ever given a target.
  destroy(game_object(), kLifetime);
}

void enemy_bullet_mover::update() {
  if (!target_set()) return;
  if (same_point(transform().position(), target)) {
    if (is_rocket) {
      send(game_object(), "show_explosion");
      // The upper end is excluded, as the indexing in take_boat_target relies on, so this draws 1
      // to 4 and splashes one arrival in four.
      if (random().range(1, 5) == 3 && player) {
        send(*player, "damage_from", origin, true);
        send(*player, "make_damage", kRocketSplashDamage);
      }
    }
    destroy(game_object());
    return;
  }
  transform().set_position(move_towards(transform().position(), target, kSpeed * delta_time()));
  face_target();
}

void enemy_bullet_mover::on_trigger_enter(const Contact& contact) {
  if (contact.tag != "Player" || !contact.other) return;
  send(*contact.other, "damage_from", origin, true);
  // The boat amount replaces the damage field, for rockets too.
  send(*contact.other, "make_damage", on_boat ? kBoatDamage : damage);
  if (is_rocket) {
    send(game_object(), "show_explosion");
    send(game_object(), "Active");
  }
}

void enemy_bullet_mover::aim_at(const Vec3& point) {
  target = point;
  face_target();
}

bool enemy_bullet_mover::target_set() const {
  return !same_point(target, Vec3(0.0f));
}

void enemy_bullet_mover::face_target() {
  // With no distance to the target there is no direction to look in.
  if (!target_set() || same_point(transform().position(), target)) return;
  transform().look_at(target);
}

void enemy_bullet_mover::take_boat_target() {
  // The player's health keeps the points a boat level's shooters aim at.
  if (!player) return;
  const player_aim_points* health = player->get_component<player_aim_points>();
  if (!health) return;
  const std::vector<ObjectRef>* points = &health->points_to_shoot_at();
  if (points->empty()) return;
  const ObjectRef& pick =
      (*points)[static_cast<std::size_t>(random().range(0, static_cast<int>(points->size())))];
  // An unset slot leaves the earlier target in place.
  if (pick) target = pick->transform().position();
}

}  // namespace brack
