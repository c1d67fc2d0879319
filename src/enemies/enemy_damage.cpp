/*
 * Keeps a soldier's health and passes orders on to whichever movement or attack behaviour it
 * carries. start() adds the level's bonus and gives the bar its total; each hit then goes through
 * damage_is(), which leads to a flinch or to die(). The special deaths take the same path with
 * kCertainKill, so bleeding, sounds and the kill count stay in one place. ray and parts must be
 * written before the damage message, because die() reads them during that call.
 */
#include "enemies/enemy_damage.h"

#include "core/game_manager.h"
#include "core/saturating.h"
#include "enemies/enemy_attacking_1.h"
#include "enemies/enemy_movement1.h"
#include "enemies/enemy_movement2.h"
#include "enemies/enemy_movement_tower.h"
#include "enemies/health_bar_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/ragdoll.h"

namespace brack {

void enemy_damage::reflect(TypeBuilder<enemy_damage>& t) {
  t.field("is_dead", &enemy_damage::is_dead)
      .field("health_value", &enemy_damage::health_value)
      .field("damage_temp", &enemy_damage::damage_temp)
      .field("ragdoll_force_value", &enemy_damage::ragdoll_force_value)
      .field("ray", &enemy_damage::ray)
      .field("parts", &enemy_damage::parts)
      .field("blood_template", &enemy_damage::blood_template)
      .field("explosion_prefeb", &enemy_damage::explosion_prefeb)
      .field("barrel_explosion", &enemy_damage::barrel_explosion)
      .field("health_dis_contrl", &enemy_damage::health_dis_contrl)
      .field("animator", &enemy_damage::animator)
      .field("navmesh", &enemy_damage::navmesh)
      .field("ragdoll_hum_script", &enemy_damage::ragdoll_hum_script)
      .message<&enemy_damage::damage_is>("damage_is")
      .message<&enemy_damage::die_with_air_strike>("die_with_air_strike")
      .message<&enemy_damage::die_with_barrel_explosion>("die_with_barrel_explosion")
      .message<&enemy_damage::die_with_building>("die_with_building")
      .message<&enemy_damage::start_shooting>("start_shooting")
      .message<&enemy_damage::golden_shot_stop_navmesh_agent>("golden_shot_stop_navmesh_agent")
      .message<&enemy_damage::my_spawn_id>("my_spawn_id");
}
BRACK_REGISTER(enemy_damage)

int enemy_damage::level_bonus(int level) {
  // The steps add up: level 9 gives 10, level 10 gives 20, level 14 gives 30, level 18 gives 60
  // and level 20 gives 85, so a soldier of 100 starts level 20 with 185.
  int bonus = 0;
  if (level > 8) bonus += 10;
  if (level > 9) bonus += 10;
  if (level > 13) bonus += 10;
  if (level > 17) bonus += 30;
  if (level >= 20) bonus += 25;
  return bonus;
}

void enemy_damage::start() {
  // The bonus has to be in before damage_temp and the bar take their totals, or the bar would
  // measure against a smaller full health than the soldier has.
  health_value += level_bonus(GameManager::level_no);
  damage_temp = static_cast<float>(health_value);
  GameObject& self = game_object();
  if (!ragdoll_hum_script)
    ragdoll_hum_script = Ref<Ragdoll>(self.get_component_in_children<Ragdoll>());
  if (!animator) animator = Ref<Animator>(self.get_component_in_children<Animator>());
  if (!navmesh) navmesh = Ref<NavMeshAgent>(self.get_component_in_children<NavMeshAgent>());
  if (auto* bar = self.get_component_in_children<health_bar_controller>()) {
    bar->total_health = static_cast<float>(health_value);
    // A template that forgot to point at its bar still shows one.
    if (!health_dis_contrl) health_dis_contrl = bar->game_object().ref();
  }
}

void enemy_damage::damage_is(float amount) {
  // Hits on a corpse stop here, so a kill is counted once.
  if (is_dead) return;
  // The fraction of the amount is lost: 33.7 takes 33.
  health_value -= static_cast<int>(amount);
  if (blood_template)
    world().instantiate(blood_template, transform().position(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
  GameObject* sound = find_with_tag("interactive_sound");
  if (sound) send(*sound, "play_enemy_hit_sound");
  if (health_dis_contrl) send(*health_dis_contrl, "change_health", health_value);
  if (health_value <= 0) {
    if (sound) send(*sound, "enemy_dead_sound");
    is_dead = true;
    die();
    return;
  }
  react_to_hit();
}

namespace {
// The behaviour of that type on `self` when it is enabled on an active object.
template <class T>
T* active(const GameObject& self) {
  // A variant that is present but switched off is treated by callers as if the soldier did not
  // have it.
  T* b = self.get_component<T>();
  return b && b->is_active_and_enabled() ? b : nullptr;
}
}  // namespace

void enemy_damage::react_to_hit() {
  GameObject& self = game_object();
  // Only these two variants have a flinch; the rest take hits unmoved.
  if (auto* move = active<enemy_movement2>(self)) move->hit_play_2();
  if (auto* attack = active<enemy_attacking_1>(self)) attack->play_hit_2();
}

void enemy_damage::die() {
  // A unit direction and the default force of 20 give a push of length 20. Deaths without a shot
  // use whatever ray and parts hold at that moment.
  if (Ragdoll* ragdoll = ragdoll_hum_script.get())
    ragdoll->start(parts, ray.direction * ragdoll_force_value);
  GameObject& self = game_object();
  self.set_tag("dead_soldier");
  GameManager::soldier_killed = saturating_add(GameManager::soldier_killed, 1);
  if (GameObject* hud = find_with_tag("ingamegui"))
    send(*hud, "update_soldier_killed", None{}, true);
  // Removal waits for kCorpseSeconds, so the transform is still there when the special deaths
  // place their effect after damage_is() returns.
  destroy(self, kCorpseSeconds);
}

void enemy_damage::create_at_soldier(const TemplateRef& effect) {
  if (effect) world().instantiate(effect, transform().position(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void enemy_damage::die_with_air_strike() {
  damage_is(kCertainKill);
  create_at_soldier(explosion_prefeb);
}

void enemy_damage::die_with_barrel_explosion() {
  damage_is(kCertainKill);
  create_at_soldier(barrel_explosion);
}

void enemy_damage::die_with_building() {
  damage_is(kCertainKill);
}

void enemy_damage::start_shooting() {
  GameObject& self = game_object();
  // enemy_movement1 is alerted even when it is disabled, unlike the two below, which go through
  // active().
  if (auto* move1 = self.get_component<enemy_movement1>()) {
    move1->start_firing();
    if (Animator* a = animator.get()) a->set_bool("scared_run", true);
  }
  if (auto* move2 = active<enemy_movement2>(self)) move2->start_action();
  // A tower soldier with is_para set does not take the alarm from here.
  if (auto* tower = active<enemy_movement_tower>(self))
    if (!tower->is_para) tower->start_action();
}

void enemy_damage::golden_shot_stop_navmesh_agent() {
  GameObject& self = game_object();
  // Only flags on the behaviours are changed; the agent held in navmesh is not touched.
  if (auto* move2 = active<enemy_movement2>(self)) {
    move2->is_normal_moving = false;
    move2->golden_bullet_start = true;
  }
  // A running attacker stops where it stands, for good.
  if (auto* attack = active<enemy_attacking_1>(self)) attack->is_running = false;
}

// The message is accepted and its id dropped; nothing in this class depends on a spawn position.
void enemy_damage::my_spawn_id(int) {}

}  // namespace brack
