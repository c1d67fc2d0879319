/*
 * Stages the moment before an enemy's finishing strike. start_the_effect() records the attacker,
 * turns the player and locks the look, and slows time; update() then polls the fade each frame
 * and, once it is complete, clears effect_running so that the closing messages go out once per
 * start.
 */
#include "enemies/enemy_effect_controller.h"

#include "core/fade_in_progress.h"
#include "platform/core/behaviour_by_name.h"
#include "platform/core/world.h"

namespace brack {

void enemy_effect_controller::reflect(TypeBuilder<enemy_effect_controller>& t) {
  t.field("fade_in_object", &enemy_effect_controller::fade_in_object)
      .field("player_obj", &enemy_effect_controller::player_obj)
      .field("touch_script", &enemy_effect_controller::touch_script)
      .field("fade_inout_script", &enemy_effect_controller::fade_inout_script)
      .field("enemy_anim", &enemy_effect_controller::enemy_anim)
      .field("effect_running", &enemy_effect_controller::effect_running)
      .message<&enemy_effect_controller::start_the_effect>("start_the_effect");
}
BRACK_REGISTER(enemy_effect_controller)

void enemy_effect_controller::start() {
  if (!player_obj)
    if (GameObject* p = find_with_tag("Player")) player_obj = p->ref();
  // player_obj is looked up first because touch_script falls back to it.
  if (!touch_script && player_obj) touch_script = player_obj;
  if (!fade_inout_script && fade_in_object) fade_inout_script = fade_in_object;
}

void enemy_effect_controller::start_the_effect(const ObjectRef& enemy_animation) {
  enemy_anim = enemy_animation;
  if (fade_in_object) fade_in_object->set_active(true);
  if (player_obj && enemy_anim) {
    Vec3 to = enemy_anim->transform().position() - player_obj->transform().position();
    // Turning in the horizontal plane keeps the player upright when the enemy stands higher or
    // lower.
    to.y = 0.0f;
    if (glm::dot(to, to) > 1e-8f)
      player_obj->transform().set_rotation(look_rotation(glm::normalize(to)));
  }
  if (touch_script) set_behaviour_enabled(*touch_script, kPlayerLook, false);
  world().set_time_scale(kCloseCallTimeScale);
  effect_running = true;
}

float enemy_effect_controller::fade_progress() const {
  if (!fade_inout_script) return 1.0f;  // nothing to wait for
  const fade_in_progress* fade = fade_inout_script->get_component<fade_in_progress>();
  // An object without fade_in_progress counts as finished too, so the strike does not wait for a
  // fade that cannot report.
  return fade ? fade->increment_step() : 1.0f;
}

void enemy_effect_controller::update() {
  if (!effect_running || fade_progress() < 1.0f) return;
  effect_running = false;
  // The reference may point at a child that carries the animation, so the order goes to the root.
  if (enemy_anim) send(*enemy_anim->root(), "start_killing_player", None{}, true);
  if (player_obj) send(*player_obj, "hide_gun", None{}, true);
}

}  // namespace brack
