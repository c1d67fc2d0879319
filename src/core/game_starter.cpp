/*
 * Builds the level being played and holds it frozen until the player starts it. On awake it
 * settles the level number, creates that level's environment, picks the player's mover and spawns
 * the listed enemies from the start data on the environment. Enabling stops the clock; the
 * start_the_game message sets it running, switches the interface to playing and disables this
 * behaviour. The level number is shared through GameManager::level_no, which has to be settled
 * before GameManager::start reads its vehicle targets.
 */
#include "core/game_starter.h"

#include <string>

#include "core/array_start_pos.h"
#include "core/game_manager.h"
#include "core/interface_mode.h"
#include "core/level_vehicle_tables.h"
#include "core/stored_keys.h"
#include "core/vehicle_plan_check.h"
#include "platform/assets/content_library.h"
#include "platform/core/behaviour_by_name.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"

namespace brack {

void game_starter::reflect(TypeBuilder<game_starter>& t) {
  t.field("level_no", &game_starter::level_no)
      .field("play_it_is", &game_starter::play_it_is)
      .field("is_game_started", &game_starter::is_game_started)
      .field("once_called", &game_starter::once_called)
      .field("env_array", &game_starter::env_array)
      .field("env_array_pos", &game_starter::env_array_pos)
      .field("enemy_array", &game_starter::enemy_array)
      .field("start_objs", &game_starter::start_objs)
      .field("start_panel", &game_starter::start_panel)
      .field("tips_panel", &game_starter::tips_panel)
      .field("player", &game_starter::player)
      .field("gui_script", &game_starter::gui_script)
      .message<&game_starter::start_the_game>("start_the_game");
}
BRACK_REGISTER(game_starter)

void game_starter::awake() {
  // The gun plays its run-in once per level.
  world().prefs().set_int(keys::run, 0);
  // With play_it_is set nothing is built, and both level_no and GameManager::level_no keep the
  // values they had.
  if (play_it_is) return;
  set_up_level();
}

void game_starter::set_up_level() {
  level_no = GameManager::level_no;
  if (level_no <= 0) level_no = 1;
  // Levels index env_array directly and entry 0 is never used, so five entries hold levels 1 to 4;
  // a request for level 5 falls back to 1.
  if (static_cast<std::size_t>(level_no) >= env_array.size()) {
    log().warning("level number is greater than what we have made");
    level_no = 1;
  }
  // Written back because GameManager::start looks up its humvee and helicopter targets by this
  // number; a stale one would give the victory check another level's counts.
  GameManager::level_no = level_no;

  const auto index = static_cast<std::size_t>(level_no);
  // Even level 1 may have no environment prepared; that is the same as an
  // empty entry.
  if (index >= env_array.size() || !env_array[index]) return;
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  if (index < env_array_pos.size() && env_array_pos[index]) {
    position = env_array_pos[index]->transform().position();
    rotation = env_array_pos[index]->transform().rotation();
  } else {
    log().warning("game_starter: no placement for level " + std::to_string(level_no) +
                  ", the environment goes to the origin");
  }
  std::string error;
  // A null content library yields an empty template and leaves error empty, which is how the
  // message below tells that case from a failed read.
  const TemplateRef env_template = world().content() ? world().content()->take(env_array[index], error) : TemplateRef{};
  if (!env_template) {
    log().error("game_starter: the environment of level " + std::to_string(level_no) + " cannot be read: " +
                (error.empty() ? "no content library" : error));
    return;
  }
  GameObject* env = world().instantiate(env_template, position, rotation);
  if (!env) return;
  // Runs before the start data is looked up, so vehicle problems are logged even for an
  // environment that lacks array_start_pos.
  check_vehicle_plan(env_array[index].path);
  const array_start_pos* start_data = env->get_component<array_start_pos>();
  if (!start_data) {
    log().warning("game_starter: the environment of level " + std::to_string(level_no) +
                  " has no array_start_pos");
    return;
  }

  const bool is_static = start_data->is_static;
  if (player) {
    // A level with a boat loop sails it; any other flying level flies the
    // helicopter's loop.
    const bool boat = !is_static && find_with_tag("boat_wandering_pos");
    // Exactly one of the three movers ends up enabled: a static level takes heli_static_movement
    // even if it also has a boat loop.
    set_behaviour_enabled(*player, "bird_movement_1", !is_static && !boat);
    set_behaviour_enabled(*player, "bird_movement_Boat", boat);
    set_behaviour_enabled(*player, "heli_static_movement", is_static);
  } else {
    log().warning("game_starter: player is not set");
  }
  place_enemies(*start_data);
}

void game_starter::place_enemies(const array_start_pos& start_data) {
  const std::vector<ObjectRef> points = start_data.array_enemy_pos;
  const std::vector<int> elements = start_data.level_elements;
  if (elements.empty()) return;
  if (points.empty()) {
    log().warning("game_starter: level " + std::to_string(level_no) +
                  " lists enemies but has no spawn points");
    return;
  }
  const int n = static_cast<int>(points.size());
  // A random first point, then round the list in order. With 3 points and d = 2, four valid
  // enemies stand at points 2, 0, 1 and 2, so points are shared once there are more enemies than
  // points.
  int d = random().range(0, n);
  for (int index : elements) {
    if (index < 0 || static_cast<std::size_t>(index) >= enemy_array.size()) {
      log().warning("see your input regarding generation of the enemies");
      // Skips the step of d as well, so a bad template index uses up no spawn point. An empty
      // point further down does use up its turn, and that enemy is not created.
      continue;
    }
    const ObjectRef& point = points[static_cast<std::size_t>(d)];
    if (point) {
      GameObject* enemy = world().instantiate(enemy_array[static_cast<std::size_t>(index)],
                                              point->transform().position(),
                                              Quat(1.0f, 0.0f, 0.0f, 0.0f));
      // Only enemies of template 0 are told the index of the point they stand on.
      if (enemy && index == 0) send(*enemy, "my_spawn_id", d);
    } else {
      log().warning("game_starter: spawn point " + std::to_string(d) + " is empty");
    }
    d = (d + 1) % n;
  }
}

void game_starter::on_enable() {
  interface_mode::Mode = interface_mode::waiting_for_start;
  // The clock is stopped on the first enable only; enabling again later sets the mode but leaves
  // the time scale alone.
  if (!is_game_started) {
    is_game_started = true;
    world().set_time_scale(0.0f);
  }
}

void game_starter::start() {
  GameObject* ads = find_with_tag("ads_obj");
  if (ads) send(*ads, "check_more_inst_images");
  interface_mode::Mode = interface_mode::waiting_for_start;
  GameManager::soldier_killed = 0;
  // Hidden here and shown again by start_the_game, so these objects stay out of sight while the
  // level waits.
  set_start_objs_active(false);
  if (level_no != 1 && ads) send(*ads, "show_default_ad");
}

void game_starter::start_the_game() {
  // A second start message, such as a double tap, must not replay the cues or restart the clock.
  if (once_called) return;
  once_called = true;
  world().set_time_scale(1.0f);
  if (GameObject* banner = find_with_tag("custom_banner_timer")) send(*banner, "close_btn_banner");
  interface_mode::Mode = interface_mode::playing;
  if (GameObject* tut = find_with_tag("tut_manager")) send(*tut, "custom_start");
  // The interface allows fire a moment after start, so the tap on the start
  // button is not taken as a shot.
  if (gui_script) send(*gui_script, "start_fire_permission");
  if (GameObject* cues = find_with_tag("interactive_sound"))
    if (level_no == 1 || random().range(0, 2) == 0) send(*cues, "play_kill_them_all");
  set_start_objs_active(true);
  if (level_no == 1 && tips_panel) tips_panel->set_active(true);
  if (start_panel) start_panel->set_active(false);
  if (GameObject* rig = find_with_tag("Player")) set_behaviour_enabled(*rig, "Player_move_assult", true);
  set_enabled(false);

  if (GameObject* camera = find_with_tag("MainCamera")) send(*camera, "play_click_sound");
  if (GameObject* gui = find_with_tag("ingamegui")) {
    send(*gui, "disbale_ad_panel");
    if (level_no == 1) send(*gui, "activeate_ingame_panel");
  }
}

void game_starter::set_start_objs_active(bool active) {
  for (const ObjectRef& o : start_objs)
    if (o) o->set_active(active);
}

// A level that cannot send the vehicles its tables ask for is a content fault:
// each problem is one error line naming the file and JSON path to mend. The
// level still plays (a vehicle without a spawn point starts at the spawner),
// so a player is never stranded by it.
void game_starter::check_vehicle_plan(const std::string& env_path) {
  GameObject* holder = find_with_tag("enemy_spawner");
  const auto* spawner = holder ? holder->get_component<level_vehicle_tables>() : nullptr;
  ContentLibrary* content = world().content();
  if (!spawner || !content || env_path.empty()) return;
  std::string error;
  const std::string env_file = env_path + ".json";
  const auto env = content->json(env_file, error);
  if (!env) return;  // the environment was built, so its file read once; nothing to say twice
  // The tables point at the spawner's own lists instead of copying them, so they are good only
  // while the spawner lives, here for this call.
  LevelVehicleTables tables{&spawner->humvees_per_level(), &spawner->helis_per_level(), {}};
  const std::string scene_file = "scenes/" + world().active_scene_name() + ".json";
  std::string where;
  if (const auto scene = content->json(scene_file, error)) where = component_path(*scene, "enemy_spawner");
  // Prefers the component's place in the scene file; when the scene cannot be read or does not
  // hold it, the live object's path is named instead.
  tables.where = where.empty() ? "enemy_spawner on \"" + holder->path() + "\""
                               : scene_file + ": " + where;
  for (const std::string& problem : level_vehicle_problems(level_no, tables, *env, env_file))
    log().error("level " + std::to_string(level_no) + " cannot send its vehicles: " + problem);
}

}  // namespace brack
