#include "enemies/Wave_manager.h"

#include <string>

#include "core/game_manager.h"
#include "core/array_start_pos.h"
#include "enemies/enemy_damage.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace brack {

void Wave_manager::reflect(TypeBuilder<Wave_manager>& t) {
  t.field("enemy_template", &Wave_manager::enemy_template)
      .field("wave", &Wave_manager::wave)
      .field("tower", &Wave_manager::tower)
      .field("tower_pos", &Wave_manager::tower_pos)
      .field("player", &Wave_manager::player)
      .field("wave_count", &Wave_manager::wave_count)
      .field("have_wave", &Wave_manager::have_wave)
      .message<&Wave_manager::enable_next_wave>("enable_next_wave");
}
BRACK_REGISTER(Wave_manager)

void Wave_manager::start() {
  place_towers();
  if (GameObject* rig = find_with_tag("Player")) player = rig;
}

// Towers go to consecutive places from a random first one, wrapping round,
// so an environment with fewer places than towers doubles some up.
void Wave_manager::place_towers() {
  const int places = static_cast<int>(tower_pos.size());
  int i = random().range(0, places);
  for (std::size_t k = 0; k < tower.size(); ++k) {
    const TemplateRef& tmpl = tower[k];
    if (tmpl && i >= 0 && i < places) {
      if (const ObjectRef& place = tower_pos[static_cast<std::size_t>(i)]) {
        world().instantiate(tmpl, place->transform().position(), place->transform().rotation());
      } else {
        log().warning("Wave_manager: tower place " + std::to_string(i) + " is not set");
      }
      ++i;
    }
    if (i >= places) i = 0;
  }
}

void Wave_manager::enable_next_wave() {
  if (wave.empty() || wave_count >= static_cast<int>(wave.size())) {
    GameManager::waves_completed = true;
    return;
  }
  const ObjectRef& group = wave[static_cast<std::size_t>(wave_count)];
  // An unset group holds the waves at this entry for good.
  if (!group || !have_wave) return;

  group->set_active(true);
  replace_placeholders();
  // Only assault-mode rigs move on and only moving carriers speed up; a
  // hovering post has nobody to take these.
  if (player) send(*player, "move_to_next_point", None{}, true);
  ++wave_count;
  if (GameObject* cues = find_with_tag("interactive_sound")) send(*cues, "play_wave_sound");
  // The rig rides its carrier: the carrier's movers take the boost.
  if (GameObject* rig = find_with_tag("Player")) world().send_upwards(*rig, "increase_speed", None{}, true);
}

// The spawner wakes a wave only when no soldier is left, so every soldier in
// the field now belongs to the group just woken.
void Wave_manager::replace_placeholders() {
  if (!enemy_template) {
    log().warning("Wave_manager: enemy_template is not set, the placed soldiers stay");
    return;
  }
  // Each new soldier takes the next spawn id of the level, from a random
  // one, so the wave spreads over the routes instead of piling onto one.
  const int routes = spawn_point_count();
  int id = routes > 0 ? random().range(0, routes) : 0;
  for (GameObject* placeholder : world().find_all_with_tag("enemy_soldier")) {
    // A group may bring whole soldiers of its own (paratroopers): only the
    // bare markers are stand-ins.
    if (placeholder->get_component<enemy_damage>()) continue;
    const Vec3 at = placeholder->transform().position();
    const Quat facing = placeholder->transform().rotation();
    GameObject* soldier = world().instantiate(enemy_template, at, facing);
    destroy(*placeholder);
    if (!soldier || routes == 0) continue;
    send(*soldier, "my_spawn_id", id, true);
    id = (id + 1) % routes;
  }
}

int Wave_manager::spawn_point_count() const {
  const auto* start = game_object().get_component<array_start_pos>();
  return start ? static_cast<int>(start->array_enemy_pos.size()) : 0;
}

}  // namespace brack
