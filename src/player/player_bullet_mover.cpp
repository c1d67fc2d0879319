/*
 * Carries an already decided hit to its aim point and applies it there once. start discards a shot
 * without an aim point, so target must be set before it runs. update moves the bullet, and once it
 * stands on the point resolve_hit chooses the bullet or the rocket rules, which go by the tag of
 * the object hit. Soldiers are damaged through hit_soldier, which also feeds the hit marker, and
 * helicopters through damage_if_helicopter.
 */
#include "player/player_bullet_mover.h"

#include "enemies/enemy_controller.h"
#include "enemies/enemy_damage.h"
#include "platform/core/world.h"
#include "vehicles/heli_controller.h"

namespace brack {

void player_bullet_mover::reflect(TypeBuilder<player_bullet_mover>& t) {
  t.field("target", &player_bullet_mover::target)
      .field("target_object", &player_bullet_mover::target_object)
      .field("damage_is", &player_bullet_mover::damage_is)
      .field("is_rocket", &player_bullet_mover::is_rocket)
      .field("is_call", &player_bullet_mover::is_call)
      .field("head_shot", &player_bullet_mover::head_shot)
      .field("explosion", &player_bullet_mover::explosion)
      .field("sand_effect_template", &player_bullet_mover::sand_effect_template)
      .field("water_effect_template", &player_bullet_mover::water_effect_template)
      .field("wood_effect_template", &player_bullet_mover::wood_effect_template)
      .field("metal_effect_template", &player_bullet_mover::metal_effect_template)
      .field("metal_effect_template_impact", &player_bullet_mover::metal_effect_template_impact)
      .message<&player_bullet_mover::set_target>("set_target")
      .message<&player_bullet_mover::set_target_object>("set_target_object")
      .message<&player_bullet_mover::set_damage>("set_damage");
}
BRACK_REGISTER(player_bullet_mover)

void player_bullet_mover::start() {
  // A zero aim point means the gun had nowhere to send us.
  if (target == Vec3(0.0f)) {
    // Keeps update from moving or resolving the bullet should it still be called after the destroy
    // request.
    resolved_ = true;
    destroy(game_object());
    return;
  }
  // At 500 units per second, 2 s of flight covers 1000 units, so a target farther off is not
  // reached.
  destroy(game_object(), kLifetime);
  // A bullet that starts on its target has no direction to face; update then resolves it at once.
  if (transform().position() != target) transform().look_at(target);
}

void player_bullet_mover::update() {
  if (resolved_) return;
  // The exact comparison relies on move_towards returning the target itself when the step covers
  // the remaining distance. The test comes before the move, so the hit lands one update after
  // arrival: at 60 frames per second a step is 8.3 units, and a target 20 units away takes three
  // moves and resolves on the fourth update.
  if (transform().position() == target) {
    resolve_hit();
    return;
  }
  transform().set_position(move_towards(transform().position(), target, kSpeed * delta_time()));
}

void player_bullet_mover::resolve_hit() {
  resolved_ = true;
  // A target destroyed in flight (by another bullet or the golden bullet)
  // reads as empty here, the same as a shot into nothing.
  if (GameObject* hit = target_object.get()) {
    if (is_rocket) resolve_rocket(*hit);
    else resolve_bullet(*hit);
  }
  destroy(game_object());
}

void player_bullet_mover::resolve_bullet(GameObject& hit) {
  if (hit.compare_tag("body")) {
    // The tag sits on a body part, while the component that takes damage may be on one of its
    // parents.
    damage_receiver_above(hit, damage_is);
  } else if (hit.compare_tag("Enemy") || hit.compare_tag("enemy_soldier")) {
    hit_soldier(hit, damage_is);
  } else if (hit.compare_tag("wall")) {
    // Walls swallow the shot without a mark.
  } else if (hit.compare_tag("explosion_barrel")) {
    world().send(hit, "explode_barrel");
    spawn(sand_effect_template);
  } else if (hit.compare_tag("sand")) {
    spawn(sand_effect_template);
  } else if (hit.compare_tag("water")) {
    spawn(water_effect_template);
  } else if (hit.compare_tag("wood")) {
    spawn(wood_effect_template);
    // A wooden or metal surface may belong to a helicopter, which takes a fixed 100 in place of
    // the gun's damage. On other objects the call does nothing.
    damage_if_helicopter(hit, 100.0f);
  } else if (hit.compare_tag("metal")) {
    spawn(metal_effect_template);
    if (metal_effect_template_impact) {
      // The hole stays on the part it was shot into and moves with it.
      world().instantiate(metal_effect_template_impact,
                          transform().position() + Vec3(0.08f, 0.0f, 0.0f),
                          euler_degrees(Vec3(0.0f, 0.0f, 90.0f)), &hit);
    }
    damage_if_helicopter(hit, 100.0f);
  }
}

// A blocker, barrel, wood or sand also asks for area damage. A direct hit on a soldier or on metal
// does not, and water shows just its splash. A tag not listed here gives no effect at all.
void player_bullet_mover::resolve_rocket(GameObject& hit) {
  if (hit.compare_tag("blocker") || hit.compare_tag("explosion_barrel")) {
    spawn(explosion);
    area_request();
    if (hit.compare_tag("explosion_barrel")) world().send(hit, "explode_barrel_rocket");
  } else if (hit.compare_tag("body")) {
    spawn(explosion);
    damage_is = 5000.0f;
    damage_receiver_above(hit, damage_is);
  } else if (hit.compare_tag("Enemy") || hit.compare_tag("enemy_soldier")) {
    spawn(explosion);
    damage_is = 5000.0f;
    hit_soldier(hit, damage_is);
  } else if (hit.compare_tag("wood")) {
    spawn(explosion);
    area_request();
    damage_if_helicopter(hit, 5010.0f);
  } else if (hit.compare_tag("metal")) {
    spawn(explosion);
    damage_if_helicopter(hit, 5001.0f);
  } else if (hit.compare_tag("water")) {
    spawn(water_effect_template);
  } else if (hit.compare_tag("sand")) {
    spawn(explosion);
    area_request();
    damage_if_helicopter(hit, 5010.0f);
  }
}

void player_bullet_mover::spawn(const TemplateRef& effect) {
  if (!effect) return;
  world().instantiate(effect, transform().position(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void player_bullet_mover::area_request() {
  if (is_call) return;
  // Set before looking for the controller, so one rocket asks for area damage at most once.
  is_call = true;
  if (GameObject* controller = find_with_tag("rocket_damage_controller"))
    world().send(*controller, "rocket_hit", transform().position());
}

void player_bullet_mover::damage_receiver_above(GameObject& hit, float damage) {
  // The search starts at the object itself and stops at the nearest enemy_damage, so one receiver
  // is hurt once. If no parent has one, the shot does no damage.
  for (GameObject* o = &hit; o; o = o->parent()) {
    if (o->get_component<enemy_damage>()) {
      hit_soldier(*o, damage);
      return;
    }
  }
}

namespace {
// Whether the soldier on `o` is down (either build of soldier); false for
// anything that is not a soldier.
bool soldier_down(const GameObject& o) {
  // An object with both components is judged by enemy_damage alone.
  if (const auto* d = o.get_component<enemy_damage>()) return d->is_dead;
  if (const auto* c = o.get_component<enemy_controller>()) return c->is_dead || c->is_soldier_dead;
  return false;
}
bool is_soldier(const GameObject& o) {
  return o.get_component<enemy_damage>() || o.get_component<enemy_controller>();
}
}  // namespace

void player_bullet_mover::hit_soldier(GameObject& receiver, float damage) {
  // A corpse, or a soldier already down, is no hit to mark.
  const bool alive = is_soldier(receiver) && !soldier_down(receiver);
  // The damage message may destroy the receiver, so it is looked at afterwards through this
  // reference and not through `receiver`. Whether it was alive has to be read before the message,
  // or the killing shot would look like a hit on a corpse.
  ObjectRef keep(&receiver);
  world().send(receiver, "damage_is", damage);
  if (!alive) return;
  // The empty test must stay first, since the other two follow the reference. A receiver that is
  // gone counts as killed.
  const bool killed = !keep || keep->destroyed() || soldier_down(*keep);
  // A kill outranks a head shot: a deadly shot to the head reports 3, one that is survived reports
  // 2.
  const int kind = killed ? 3 : head_shot ? 2 : 1;  // hit_kill, hit_head, hit_body
  if (GameObject* marker = find_with_tag("hit_marker")) world().send(*marker, "show_hit", kind, true);
}

void player_bullet_mover::damage_if_helicopter(GameObject& hit, float damage) {
  // Both helicopter controllers (heli_controller_1 is a heli_controller).
  if (!hit.get_component<heli_controller>()) return;
  damage_is = damage;
  world().send(hit, "damage_is", damage_is);
}

}  // namespace brack
