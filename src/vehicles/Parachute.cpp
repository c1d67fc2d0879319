#include "vehicles/Parachute.h"

#include "enemies/enemy_damage.h"
#include "enemies/enemy_movement_tower.h"
#include "platform/core/behaviour_by_name.h"
#include "platform/core/world.h"

namespace brack {

namespace {
// The ground attack lives with the zombies, above this folder.
constexpr const char* kGroundAttack = "zombie_acid";
// The canopy's spinner, a scenery mover.
constexpr const char* kCanopySpinner = "rotate";
}  // namespace

void Parachute::reflect(TypeBuilder<Parachute>& t) {
  t.field("parachute", &Parachute::parachute)
      .field("spawn_pos", &Parachute::spawn_pos)
      .field("speed", &Parachute::speed)
      .field("once", &Parachute::once)
      .message<&Parachute::rotate_para>("rotate_para");
}
BRACK_REGISTER(Parachute)

void Parachute::update() {
  if (!spawn_pos) return;
  // Shot in the air: the canopy goes and the body falls on its own.
  if (const auto* health = game_object().get_component<enemy_damage>(); health && health->is_dead) {
    if (parachute) parachute->set_active(false);
    set_enabled(false);
    return;
  }
  const Vec3 landing = spawn_pos->transform().position();
  transform().set_position(move_towards(transform().position(), landing, speed * delta_time()));
  if (transform().position() == landing) land();
}

void Parachute::land() {
  if (parachute) parachute->set_active(false);
  if (!once) return;
  once = false;
  // A soldier under the canopy fights from where it landed.
  if (auto* soldier = game_object().get_component<enemy_movement_tower>()) soldier->landed();
  if (!find_behaviour_by_type_name(game_object(), kGroundAttack)) return;
  set_behaviour_enabled(game_object(), kGroundAttack, true);
  set_enabled(false);
}

void Parachute::rotate_para() {
  if (parachute) set_behaviour_enabled(*parachute, kCanopySpinner, true);
}

}  // namespace brack
