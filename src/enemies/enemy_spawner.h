// Paces a level: waits until the field is clear of enemies, then tells the
// environment's wave manager to wake the next wave and sends in the level's
// helicopters and humvees, one of each per wave and the rest with the last.
// It also fixes the level's rocket budget from its vehicle count.
//
// Every per-level number is a list indexed by the level number; entry 0 is
// never read because levels count from 1.
#pragma once

#include <vector>

#include "core/level_vehicle_tables.h"
#include "platform/core/asset_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class enemy_spawner : public Behaviour, public level_vehicle_tables {
  BRACK_BEHAVIOUR(enemy_spawner)
 public:
  static void reflect(TypeBuilder<enemy_spawner>& t);

  // Per-level tables (scene data).
  std::vector<int> number_of_waves;
  std::vector<int> number_of_humvees;  // also read by the level context
  std::vector<int> number_of_helis;    // also read by the level context

  const std::vector<int>& humvees_per_level() const override { return number_of_humvees; }
  const std::vector<int>& helis_per_level() const override { return number_of_helis; }
  std::vector<int> max_number_of_waves;

  // The level's rocket budget, read by the HUD and the rocket power-up.
  static int max_rockets;

  TemplateRef humvee_template;
  TemplateRef heli_template;
  int level_no = 1;
  int min_enemies = 0;           // a wave goes out once at most this many enemies remain
  int counter = 0;               // frames seen while waiting; never reset
  bool can_gen_enemies = false;  // a wave is being released
  bool wave_active = false;      // the wave manager still has to be told
  int current_wave = 0;
  int max_waves = 0;
  ObjectRef start_positions_script;  // the environment root carrying its start data
  int max_start_pos = 0;
  int start_rand = 0;
  ObjectRef start_pos_script;  // the humvee spawn points
  int max_humvee_start_pos = 0;
  int humvee_rand_pos = 0;
  int humvee_generated = 0;
  ObjectRef heli_start_pos;  // the helicopter spawn points
  int max_heli_start_pos = 0;
  int ran_heli_start_pos = 0;
  int heli_generated = 0;
  bool waves_completed = false;
  ObjectRef gui_script;  // the in-game interface's object

  void awake() override;
  void start() override;
  void update() override;

  void make_heli();
  void make_humvee();

  // Frames the spawner lets pass before it first looks at the field.
  static constexpr int kSettleFrames = 5;
  // The budget when the level has no vehicle entry.
  static constexpr int kFallbackRockets = 3;
  // Tells the interface the level's own rocket allowance.
  static constexpr const char* kRocketAllowanceMessage = "total_level_rockets_is";

 private:
  void take_level_no();
  // Works out the level's rockets and tells the interface; `report` logs a
  // level the tables do not cover.
  void fix_rocket_budget(bool report);
  bool has_level_tables() const;
  void wait_for_clear_field();
  void release_wave();
  void reinforce();
  // The level's entry of a per-level table, 0 when it has none.
  int level_entry(const std::vector<int>& table) const;
  // Creates `tmpl` at spawn point `index` of `points` and moves the index on.
  GameObject* make_vehicle(const TemplateRef& tmpl, const ObjectRef& points, int& index, int count,
                           const char* spawn_message, const char* kind);

  // Levels whose set-up moved the level number after creation re-fix the budget.
  int budget_level_ = 0;
};

}  // namespace brack
