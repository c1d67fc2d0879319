/*
 * Hits lower the health until it is negative, then the destruction steps run once. They end in one
 * of two ways: a helicopter with a parent is destroyed through that parent, and one without has
 * its movers stopped and is removed after a delay.
 */
#include "vehicles/heli_controller.h"

#include "core/game_manager.h"
#include "platform/core/world.h"
#include "platform/physics/destructible.h"
#include "platform/physics/rigidbody.h"
#include "vehicles/heli_movement.h"
#include "vehicles/loop_flyer.h"

namespace brack {

void heli_controller::reflect(TypeBuilder<heli_controller>& t) { reflect_controller(t); }
BRACK_REGISTER(heli_controller)

void heli_controller::start() { enemy_count = static_cast<int>(enemy_in_tower.size()); }

void heli_controller::damage_is(float amount) {
  if (is_destroyed) return;
  // The fraction is cut off: a hit of 10.7 takes 10, and one of 0.9 takes nothing.
  const int damage = static_cast<int>(amount);
  total_health -= damage;
  if (total_health >= 0) return;
  destroy_helicopter(damage);
}

void heli_controller::destroy_helicopter(int amount) {
  before_destruction();
  // Set before the hit is passed on, so damage that comes back from the riders or the wreck cannot
  // count the helicopter twice.
  is_destroyed = true;
  ++GameManager::heli_destroyed;
  pass_hit_to_riders(amount);
  wreck(amount);
  if (GameObject* cues = find_with_tag("interactive_sound")) send(*cues, "building_blast_sound", None{}, true);
  // A wreck that lingers must no longer be found by its old tag.
  game_object().set_tag("Untagged");
  if (GameObject* rig = game_object().parent())
    destroy(*rig);
  else
    drop_wreck();
}

void heli_controller::pass_hit_to_riders(int amount) {
  for (const ObjectRef& rider : enemy_in_tower)
    if (rider) send(*rider, "damage_is", amount, true);
}

void heli_controller::wreck(int amount) {
  if (auto* breakable = game_object().get_component<Destructible>())
    breakable->apply_damage(static_cast<float>(amount));
}

void heli_controller::drop_wreck() {
  for (const auto& b : game_object().behaviours()) {
    // Both movers have to stop: a heli_movement left running would switch the loop on again when
    // it arrives.
    if (dynamic_cast<loop_flyer*>(b.get()) || dynamic_cast<heli_movement*>(b.get())) b->set_enabled(false);
  }
  if (auto* body = game_object().get_component<Rigidbody>()) {
    // Gravity does not move a kinematic body, so both settings change together.
    body->is_kinematic = false;
    body->use_gravity = true;
  }
  destroy(game_object(), kWreckSeconds);
}

}  // namespace brack
