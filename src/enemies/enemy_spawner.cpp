/*
 * Paces a level's enemy waves and sends its vehicles. awake() works out the rocket budget, start()
 * reads the level's counts and spawn points, and update() then cycles through three steps, one per
 * frame at most: wait until few enough enemies are left, tell the level environment to enable the
 * next wave, then add vehicles and go back to waiting. can_gen_enemies and wave_active together
 * hold the current step. level_no picks the entry in each per-level table, so it has to be settled
 * before any count is read.
 */
#include "enemies/enemy_spawner.h"

#include <climits>
#include <optional>
#include <string>

#include "core/array_start_pos.h"
#include "core/game_manager.h"
#include "core/stored_keys.h"
#include "enemies/point_list.h"
#include "platform/core/class_wide.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"

namespace brack {

// Shared by the whole class rather than kept per spawner. Once fix_rocket_budget() has run it
// holds the level's own rockets plus the saved missiles.
int enemy_spawner::max_rockets = 0;
BRACK_CLASS_WIDE(enemy_spawner, max_rockets);

namespace {

// Far beyond any level of the design sheet; a larger count is a typo.
constexpr int kMostWaves = 100;
constexpr int kMostVehicles = 50;

// A per-level table that can work: one entry per level from 0, each a count
// in [0, most]. Returns the problem, or "".
std::string table_problem(const std::vector<int>& table, int most, const char* what) {
  // An empty table is an error here, while vehicle_problem() accepts one before it gets this far.
  if (table.empty()) return std::string("is empty: no level has ") + what;
  for (std::size_t k = 0; k < table.size(); ++k)
    if (table[k] < 0 || table[k] > most)
      return "entry " + std::to_string(k) + " is " + std::to_string(table[k]) + ": " + what +
             " must be 0 to " + std::to_string(most);
  return {};
}

// Vehicles a level asks for need a template to send.
std::string vehicle_problem(const std::vector<int>& table, const TemplateRef& tmpl, const char* what) {
  if (table.empty()) return {};  // no level sends any
  std::string p = table_problem(table, kMostVehicles, what);
  if (!p.empty()) return p;
  // Only a count above 0 needs the template: {0, 2} without one is reported for level 1, and {0,
  // 0} passes.
  for (std::size_t k = 0; k < table.size(); ++k)
    if (table[k] > 0 && !tmpl)
      return "level " + std::to_string(k) + " sends " + std::to_string(table[k]) + " " + what +
             " but no template is set for them";
  return {};
}

}  // namespace

void enemy_spawner::reflect(TypeBuilder<enemy_spawner>& t) {
  t.field("number_of_waves", &enemy_spawner::number_of_waves)
      .check("number_of_waves",
             [](const enemy_spawner& s) { return table_problem(s.number_of_waves, kMostWaves, "wave groups"); })
      .field("number_of_humvees", &enemy_spawner::number_of_humvees)
      .check("number_of_humvees",
             [](const enemy_spawner& s) { return vehicle_problem(s.number_of_humvees, s.humvee_template, "humvees"); })
      .field("number_of_helis", &enemy_spawner::number_of_helis)
      .check("number_of_helis",
             [](const enemy_spawner& s) { return vehicle_problem(s.number_of_helis, s.heli_template, "helicopters"); })
      .field("max_number_of_waves", &enemy_spawner::max_number_of_waves)
      .check("max_number_of_waves", [](const enemy_spawner& s) {
        return table_problem(s.max_number_of_waves, kMostWaves, "wave groups");
      })
      .field("humvee_template", &enemy_spawner::humvee_template)
      .field("heli_template", &enemy_spawner::heli_template)
      .field("level_no", &enemy_spawner::level_no)
      .field("min_enemies", &enemy_spawner::min_enemies)
      .field("counter", &enemy_spawner::counter)
      .field("can_gen_enemies", &enemy_spawner::can_gen_enemies)
      .field("wave_active", &enemy_spawner::wave_active)
      .field("current_wave", &enemy_spawner::current_wave)
      .field("max_waves", &enemy_spawner::max_waves)
      .field("start_positions_script", &enemy_spawner::start_positions_script)
      .field("max_start_pos", &enemy_spawner::max_start_pos)
      .field("start_rand", &enemy_spawner::start_rand)
      .field("start_pos_script", &enemy_spawner::start_pos_script)
      .field("max_humvee_start_pos", &enemy_spawner::max_humvee_start_pos)
      .field("humvee_rand_pos", &enemy_spawner::humvee_rand_pos)
      .field("humvee_generated", &enemy_spawner::humvee_generated)
      .field("heli_start_pos", &enemy_spawner::heli_start_pos)
      .field("max_heli_start_pos", &enemy_spawner::max_heli_start_pos)
      .field("ran_heli_start_pos", &enemy_spawner::ran_heli_start_pos)
      .field("heli_generated", &enemy_spawner::heli_generated)
      .field("waves_completed", &enemy_spawner::waves_completed)
      .field("gui_script", &enemy_spawner::gui_script)
      .message<&enemy_spawner::make_heli>("make_heli")
      .message<&enemy_spawner::make_humvee>("make_humvee");
}
BRACK_REGISTER(enemy_spawner)

namespace {

// The spawn points of the point list on `holder`; none without one.
std::vector<ObjectRef> points_of(const ObjectRef& holder) {
  // Callers get an empty list both for a null holder and for one without a point_list, so checking
  // the size is enough.
  if (!holder) return {};
  const point_list* list = holder->get_component<point_list>();
  return list ? list->trasn : std::vector<ObjectRef>{};
}

int stored_saved_missiles(World& w) {
  PrefStore& prefs = w.prefs();
  // The first call creates the key with 0, so it exists in the store from then on.
  if (!prefs.has(keys::saved_missiles)) prefs.set_int(keys::saved_missiles, 0);
  return prefs.get_int(keys::saved_missiles, 0);
}

// A table with three entries serves levels 0 to 2; level 3 or a negative level has no entry.
bool has_entry(const std::vector<int>& table, int level) {
  return level >= 0 && static_cast<std::size_t>(level) < table.size();
}

}  // namespace

void enemy_spawner::awake() {
  // Must come first, as the budget is looked up by level_no.
  take_level_no();
  // The level set-up may still move the level number into range; a missing
  // table entry is reported for the level played, on the first frame.
  fix_rocket_budget(false);
}

void enemy_spawner::take_level_no() {
  // Any level number below 1 is played as level 1.
  level_no = GameManager::level_no >= 1 ? GameManager::level_no : 1;
}

bool enemy_spawner::has_level_tables() const {
  return has_entry(number_of_helis, level_no) && has_entry(number_of_humvees, level_no);
}

void enemy_spawner::fix_rocket_budget(bool report) {
  // Remembered so that start() can tell whether the level has changed since.
  budget_level_ = level_no;
  if (has_level_tables()) {
    // One rocket per vehicle: 2 helicopters and 1 humvee give 3. With 4 saved missiles the HUD is
    // still sent 3, and max_rockets ends at 7.
    max_rockets = level_entry(number_of_helis) + level_entry(number_of_humvees);
  } else {
    max_rockets = kFallbackRockets;
    if (report) log().warning("problem is with the level number and array in enemy_spawner");
  }
  const int saved = stored_saved_missiles(world());

  // The HUD shows the level's own rockets; the saved ones come on top.
  GameObject* gui = find_with_tag("ingamegui");
  if (gui) gui_script = gui;
  if (!gui || !send(*gui, kRocketAllowanceMessage, max_rockets, true))
    log().warning("enemy spawner::: issue in finding ingamegui script");

  // Added after the message has gone out. Both branches above assign max_rockets afresh, so a
  // second call from start() does not count the saved missiles twice.
  max_rockets += saved;
}

void enemy_spawner::start() {
  waves_completed = false;
  can_gen_enemies = false;

  // The level set-up may have moved the level number into range after this
  // behaviour was created; the vehicles and the budget follow the level played.
  take_level_no();
  // A missing table entry also repeats the work, because awake() held its warning back.
  if (level_no != budget_level_ || !has_level_tables()) fix_rocket_budget(true);

  if (GameObject* env = find_with_tag("env")) {
    start_positions_script = env;
    const array_start_pos* start_data = env->get_component<array_start_pos>();
    max_start_pos = start_data ? static_cast<int>(start_data->array_enemy_pos.size()) : 0;
  }

  // A level without an entry gets 0, which makes reinforce() send all its vehicles with the first
  // wave.
  max_waves = level_entry(number_of_waves);
  current_wave = 0;

  // A tagged object replaces the holder set in the content; if there is none, the one already set
  // stays.
  if (GameObject* holder = find_with_tag("humvee_spawn_pos")) start_pos_script = holder;
  max_humvee_start_pos = static_cast<int>(points_of(start_pos_script).size());
  // Only the first point is random; make_vehicle() steps through the rest in order.
  humvee_rand_pos = random().range(0, max_humvee_start_pos);
  if (GameObject* holder = find_with_tag("heli_spawn_pos")) heli_start_pos = holder;
  max_heli_start_pos = static_cast<int>(points_of(heli_start_pos).size());
  ran_heli_start_pos = random().range(0, max_heli_start_pos);

  if (!has_entry(max_number_of_waves, level_no))
    log().warning("maximum number of waves is not defined in aray");
}

void enemy_spawner::update() {
  if (!can_gen_enemies)
    wait_for_clear_field();
  else if (wave_active)
    release_wave();
  else
    reinforce();
}

void enemy_spawner::wait_for_clear_field() {
  // The wave steps do not reset this counter, so the settling time delays only the first wave.
  // Stopping at INT_MAX keeps the count from overflowing.
  if (counter < INT_MAX) ++counter;
  if (counter < kSettleFrames) return;
  const World& w = world();
  // A negative min_enemies counts as 0; cast directly it would become a huge limit that never
  // holds a wave back.
  const auto limit = static_cast<std::size_t>(min_enemies < 0 ? 0 : min_enemies);
  // The tags are counted separately: with min_enemies at 2, two of each let the wave start, and
  // three of either hold it.
  if (w.count_with_tag("enemy_soldier") > limit || w.count_with_tag("Enemy") > limit) return;
  wave_active = true;
  can_gen_enemies = true;
  start_rand = 0;
}

void enemy_spawner::release_wave() {
  // Looked up again here in case the environment was not there yet in start().
  if (!start_positions_script) {
    if (GameObject* env = find_with_tag("env")) start_positions_script = env;
  }
  if (start_positions_script)
    send(*start_positions_script->root(), "enable_next_wave");
  else
    log().warning("enemy spawner: no level environment (env) to tell about the next wave");
  // Cleared even when there was no environment to tell, so the next frame moves on to reinforce()
  // either way.
  wave_active = false;
  if (++start_rand >= max_start_pos) start_rand = 0;
}

void enemy_spawner::reinforce() {
  // Sends the next frame back to wait_for_clear_field().
  can_gen_enemies = false;
  ++current_wave;
  const int helis = level_entry(number_of_helis);
  const int humvees = level_entry(number_of_humvees);
  // Each wave brings at most one of each kind until the last, which brings all that remain. With 3
  // helicopters and 2 waves, the first wave sends 1 and the second sends 2.
  if (heli_generated < helis) make_heli();
  if (humvee_generated < humvees) make_humvee();
  // These loops end because make_humvee() and make_heli() raise their counts even when no vehicle
  // was made.
  if (current_wave >= max_waves) {
    while (humvee_generated < humvees) make_humvee();
    while (heli_generated < helis) make_heli();
  }
}

void enemy_spawner::make_heli() {
  make_vehicle(heli_template, heli_start_pos, ran_heli_start_pos, max_heli_start_pos, "my_spawn_id",
               "helicopter");
  ++heli_generated;
}

void enemy_spawner::make_humvee() {
  make_vehicle(humvee_template, start_pos_script, humvee_rand_pos, max_humvee_start_pos,
               "set_spawn_id", "humvee");
  ++humvee_generated;
}

// index is the caller's own field, passed by reference, so the next vehicle of that kind starts
// from the following point.
GameObject* enemy_spawner::make_vehicle(const TemplateRef& tmpl, const ObjectRef& points,
                                        int& index, int count, const char* spawn_message,
                                        const char* kind) {
  // A missing template makes nothing, but the vehicle still counts as made.
  if (!tmpl) return nullptr;
  const std::vector<ObjectRef> spawn_points = points_of(points);
  const bool have_point = index >= 0 && static_cast<std::size_t>(index) < spawn_points.size() &&
                          spawn_points[static_cast<std::size_t>(index)];
  // Without a spawn point the vehicle still comes, from the spawner, and
  // picks its own lane; a level that asked for it can still be won.
  Vec3 at = transform().position();
  // Stays -1 when there is no usable point, which is how the vehicle is told so.
  int spawn_id = -1;
  if (have_point) {
    at = spawn_points[static_cast<std::size_t>(index)]->transform().position();
    spawn_id = index;
  } else {
    log().warning(std::string("enemy spawner: no ") + kind + " spawn point " +
                  std::to_string(index) + ", it starts at the spawner");
  }
  GameObject* vehicle = world().instantiate(tmpl, at, Quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (vehicle) send(*vehicle, spawn_message, spawn_id);
  // Moves on even if this point was unusable. With 3 points and a start at 2 the order is 2, 0, 1;
  // with no points the index stays at 0.
  if (++index >= count) index = 0;
  return vehicle;
}

// A missing entry reads as 0, so a level outside a table asks for nothing from it.
int enemy_spawner::level_entry(const std::vector<int>& table) const {
  return has_entry(table, level_no) ? table[static_cast<std::size_t>(level_no)] : 0;
}

}  // namespace brack
