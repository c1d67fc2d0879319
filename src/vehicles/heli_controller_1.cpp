/*
 * Extends the base controller through three hooks: start for the gun, before_destruction for the
 * path and on_destroy for the tutorial.
 */
#include "vehicles/heli_controller_1.h"

#include "core/stored_keys.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"

namespace brack {

void heli_controller_1::reflect(TypeBuilder<heli_controller_1>& t) {
  reflect_controller(t);
  t.field("weapon", &heli_controller_1::weapon)
      .field("wandering_points_to_destroy", &heli_controller_1::wandering_points_to_destroy);
}
BRACK_REGISTER(heli_controller_1)

void heli_controller_1::start() {
  // The override replaces the base start, so the rider count is taken only through this call.
  heli_controller::start();
  if (weapon) send(*weapon, "start_firing");
}

void heli_controller_1::before_destruction() {
  if (wandering_points_to_destroy) destroy(*wandering_points_to_destroy);
}

// With no stored step the default 0 differs from kTutorialStep, and nothing is sent.
void heli_controller_1::on_destroy() {
  // However the helicopter goes: shot down with its rig, or with the scene.
  if (world().prefs().get_int(keys::tut, 0) != kTutorialStep) return;
  if (GameObject* tutorial = find_with_tag("tutorial")) send(*tutorial, "complete_tut");
}

}  // namespace brack
