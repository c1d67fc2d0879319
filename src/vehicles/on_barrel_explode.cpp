#include "vehicles/on_barrel_explode.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace brack {

namespace {
// Barrel debris and fire stand up from the ground whatever way it faced.
const Vec3 kBarrelDebrisEuler{-90.0f, 0.0f, 0.0f};
}  // namespace

void on_barrel_explode::reflect(TypeBuilder<on_barrel_explode>& t) {
  using B = on_barrel_explode;
  t.field("destroy_template", &B::destroy_template)
      .field("is_building", &B::is_building)
      .field("health", &B::health)
      .field("min_explode_distance", &B::min_explode_distance)
      .field("max_explode_distance", &B::max_explode_distance)
      .message<&B::explode_barrel>("explode_barrel")
      .message<&B::explode_barrel_rocket>("explode_barrel_rocket");
}
BRACK_REGISTER(on_barrel_explode)

void on_barrel_explode::explode_barrel() {
  health -= kBulletDamage;
  if (is_building && health > 0.0f) return;  // the building still stands
  give_way();
}

void on_barrel_explode::explode_barrel_rocket() { give_way(); }

Quat on_barrel_explode::debris_rotation() const {
  return is_building ? transform().rotation() : euler_degrees(kBarrelDebrisEuler);
}

void on_barrel_explode::give_way() {
  const Vec3 at = transform().position();
  const Quat rotation = debris_rotation();
  bool any_effect = false;
  for (const TemplateRef& effect : destroy_template) {
    if (effect) world().instantiate(effect, at, rotation);
    any_effect = any_effect || static_cast<bool>(effect);
    ++strikes_due_;
  }
  // Content that forgot the debris and fire: it still blows up (one strike)
  // and goes, and says what is missing.
  if (!any_effect && !strikes_running_) {
    log().error("on_barrel_explode on \"" + game_object().path() +
                "\": no destroy_template set; it blows up without debris or fire");
    if (strikes_due_ == 0) strikes_due_ = 1;
  }
  // The strikes run a frame later, one after another, and the object goes
  // after the last: each strike must still find the explosive where it was.
  if (!strikes_running_ && strikes_due_ > 0) {
    strikes_running_ = true;
    start_routine(area_strikes());
  }
}

Routine on_barrel_explode::area_strikes() {
  co_await next_frame();
  while (strikes_due_ > 0) {
    --strikes_due_;
    area_strike();
  }
  destroy(game_object());
}

void on_barrel_explode::area_strike() {
  const Vec3 at = transform().position();
  const char* death = is_building ? "die_with_building" : "die_with_barrel_explosion";
  for (GameObject* soldier : world().find_all_with_tag("enemy_soldier")) {
    const float d = glm::distance(soldier->transform().position(), at);
    if (d < min_explode_distance) send(*soldier, death, None{}, true);
    else if (d < max_explode_distance) send(*soldier, "damage_is", kOuterRingDamage, true);
    // Every soldier hears the blast; zombies have no alert to take it.
    send(*soldier, "start_shooting", None{}, true);
  }
  if (GameObject* cues = find_with_tag("interactive_sound"))
    send(*cues, is_building ? "building_blast_sound" : "barrel_shot_sound", None{}, true);
  if (GameObject* music = find_with_tag("ingame_music")) send(*music, "change_music", kCombatMusic, true);
}

}  // namespace brack
