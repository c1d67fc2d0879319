#include "core/game_manager.h"

#include <optional>
#include <string>

#include "core/level_vehicle_tables.h"
#include "platform/core/class_wide.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace brack {

int GameManager::level_no = 0;
int GameManager::humvee_destroyed = 0;
int GameManager::heli_destroyed = 0;
int GameManager::soldier_killed = 0;
bool GameManager::waves_completed = false;
int GameManager::weapon_upgrade_no = 1;
BRACK_CLASS_WIDE(GameManager, level_no);
BRACK_CLASS_WIDE(GameManager, humvee_destroyed);
BRACK_CLASS_WIDE(GameManager, heli_destroyed);
BRACK_CLASS_WIDE(GameManager, soldier_killed);
BRACK_CLASS_WIDE(GameManager, waves_completed);
BRACK_CLASS_WIDE(GameManager, weapon_upgrade_no);

void GameManager::reflect(TypeBuilder<GameManager>& t) {
  t.field("counter", &GameManager::counter)
      .field("is_game_end", &GameManager::is_game_end)
      .field("max_humvee", &GameManager::max_humvee)
      .field("max_heli", &GameManager::max_heli)
      .field("game_end_called", &GameManager::game_end_called)
      .field("is_game_status", &GameManager::is_game_status)
      .message<&GameManager::player_dead>("player_dead")
      .message<&GameManager::game_lost_called>("game_lost_called")
      .message<&GameManager::call_game_end>("call_game_end")
      .message<&GameManager::send_msg_for_game_end>("send_msg_for_game_end");
}
BRACK_REGISTER(GameManager)

namespace {
// Entry `level` of a per-level table of the spawner, when it has one.
std::optional<int> table_entry(const std::vector<int>& table, int level) {
  if (level < 0 || static_cast<std::size_t>(level) >= table.size()) return std::nullopt;
  return table[static_cast<std::size_t>(level)];
}
}  // namespace

void GameManager::awake() { read_level_targets(true); }

void GameManager::read_level_targets(bool at_creation) {
  GameObject* holder = find_with_tag("enemy_spawner");
  const auto* spawner = holder ? holder->get_component<level_vehicle_tables>() : nullptr;
  if (!spawner) {
    if (at_creation) log().warning("GameManager: enemy_spawner is not found");
    max_humvee = 0;
    max_heli = 0;
    return;
  }
  const auto humvees = table_entry(spawner->humvees_per_level(), level_no);
  const auto helis = table_entry(spawner->helis_per_level(), level_no);
  // At creation the level number may still be out of range: the level set-up
  // moves it in and says so itself. A missing entry is reported for the level
  // actually played, on the first frame.
  if ((!humvees || !helis) && !at_creation)
    log().warning("GameManager: no vehicle count for level " + std::to_string(level_no) +
                  " in enemy_spawner");
  max_humvee = humvees.value_or(0);
  max_heli = helis.value_or(0);
}

void GameManager::start() {
  humvee_destroyed = 0;
  heli_destroyed = 0;
  soldier_killed = 0;
  waves_completed = false;
  is_game_end = false;
  // The level set-up may have moved the level number into range after this
  // behaviour was created; the targets follow the level actually played.
  read_level_targets(false);
}

void GameManager::update() {
  if (is_game_end || !waves_completed) return;
  if (++counter < kFramesPerCheck) return;
  counter = 0;
  const World& w = world();
  if (w.count_with_tag("enemy_soldier") > 0) return;
  if (humvee_destroyed < max_humvee || heli_destroyed < max_heli) return;
  if (w.count_with_tag("Enemy") > 0) return;
  is_game_end = true;
  is_game_status = true;
  call_game_end();
}

void GameManager::player_dead() {
  is_game_status = false;
  call_game_end();
}

void GameManager::game_lost_called() {
  is_game_status = false;
  call_game_end();
}

void GameManager::call_game_end() {
  if (game_end_called) return;
  game_end_called = true;
  invoke("send_msg_for_game_end", kReportDelay);
  if (GameObject* cues = find_with_tag("interactive_sound"))
    send(*cues, is_game_status ? "play_mission_accomplished" : "play_generic_mission_fail");
}

// Reads the outcome now, not when the end was decided: a death in the 0.4 s
// after a victory turns the report into a loss.
void GameManager::send_msg_for_game_end() { send(game_object(), "game_is_ended", is_game_status); }

}  // namespace brack
