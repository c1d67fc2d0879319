// The level's rocket budget and the spawner's level number: one rocket per
// vehicle plus the saved ones, and the fallbacks for levels the tables do
// not cover.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "enemies/enemy_spawner.h"
#include "enemies/wave_test_support.h"
#include "hud/InGameGUI.h"

namespace brack::test {
namespace {

class SpawnerBudget : public WavesTest {
 protected:
  enemy_spawner& spawner() {
    GameObject& o = world->create_object("Spawner");
    o.set_tag("enemy_spawner");
    o.set_active(false);
    auto* s = o.add_component<enemy_spawner>();
    // Levels 1 and 2; entry 0 is never read.
    s->number_of_waves = {9, 1, 3};
    s->max_number_of_waves = {9, 1, 3};
    s->number_of_humvees = {9, 0, 2};
    s->number_of_helis = {9, 0, 1};
    o.set_active(true);
    return *s;
  }
  InGameGUI& hud() {
    GameObject& gui = world->create_object("Gui");
    gui.set_tag("ingamegui");
    return *gui.add_component<InGameGUI>();
  }
};

TEST_F(SpawnerBudget, RocketsPerLevel) {
  struct Case {
    int level_no;  // the level context's
    int saved;     // stored "saved_missiles"; -1 for a fresh install
    int spawner_level;
    int rockets;
    int shown;  // the HUD's total_level_rockets
    bool table_problem;
  };
  const Case cases[] = {
      {2, 2, 2, 5, 3, false},                          // 3 vehicles and 2 saved missiles
      {2, -1, 2, 3, 3, false},                         // a fresh install saves none
      {1, 0, 1, 0, 0, false},                          // a level with no vehicles has no rockets
      {0, 0, 1, 0, 0, false},                          // level 0 plays as level 1
      {-4, 1, 1, 1, 0, false}, {3, 2, 3, 5, 3, true},  // beyond the tables: 3 rockets
      {40, 0, 40, 3, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level_no) + " saved " + std::to_string(c.saved));
    ClassWide::instance().reset_all();
    prefs = PrefStore::open_in_memory();
    if (c.saved >= 0) prefs->set_int("saved_missiles", c.saved);
    make_world();
    GameManager::level_no = c.level_no;
    InGameGUI& shown = hud();
    LogCapture log;
    enemy_spawner& s = spawner();
    EXPECT_EQ(s.level_no, c.spawner_level);
    EXPECT_EQ(enemy_spawner::max_rockets, c.rockets);
    EXPECT_EQ(shown.total_level_rockets, c.shown);
    EXPECT_TRUE(prefs->has("saved_missiles"));
    EXPECT_FALSE(log.contains("issue in finding ingamegui script"));
    // A level the tables miss is reported for the level played, on the
    // first frame, after the level set-up had its chance to move it.
    EXPECT_FALSE(log.contains("problem is with the level number and array in enemy_spawner"));
    frames(1);
    EXPECT_EQ(log.contains("problem is with the level number and array in enemy_spawner"),
              c.table_problem);
    EXPECT_EQ(log.contains("maximum number of waves is not defined in aray"), c.table_problem);
  }
}

TEST_F(SpawnerBudget, MissingHudOnlyLogs) {
  struct Case {
    const char* what;
    bool gui_object;
  };
  for (const Case c : {Case{"no ingamegui object", false}, Case{"no InGameGUI on it", true}}) {
    SCOPED_TRACE(c.what);
    prefs = PrefStore::open_in_memory();
    prefs->set_int("saved_missiles", 4);
    make_world();
    GameManager::level_no = 2;
    if (c.gui_object) world->create_object("Gui").set_tag("ingamegui");
    LogCapture log;
    spawner();
    EXPECT_TRUE(log.contains("enemy spawner::: issue in finding ingamegui script"));
    EXPECT_EQ(enemy_spawner::max_rockets, 7);
  }
}

// A level past the tables still runs: waves go out, no vehicle comes.
TEST_F(SpawnerBudget, LevelBeyondTheTablesReleasesWavesWithoutVehicles) {
  make_world();
  GameManager::level_no = 12;
  environment();
  point_list("HeliSpawns", "heli_spawn_pos", 2);
  enemy_spawner& s = spawner();
  s.heli_template = load("templates/waves_heli");
  frames(30);
  EXPECT_EQ(s.max_waves, 0);
  EXPECT_GE(s.current_wave, 5);
  EXPECT_EQ(s.heli_generated, 0);
  EXPECT_EQ(heard_starting("WavesHeli:").size(), 0u);
  EXPECT_GE(heard_starting("Env:enable_next_wave").size(), 5u);
}

// The level set-up may move the level number after the spawner was made:
// the spawner follows the level actually played.
TEST_F(SpawnerBudget, FollowsALevelNumberMovedBeforeTheFirstFrame) {
  prefs->set_int("saved_missiles", 1);
  make_world();
  GameManager::level_no = 30;
  InGameGUI& shown = hud();
  enemy_spawner& s = spawner();
  EXPECT_EQ(enemy_spawner::max_rockets, 4);
  GameManager::level_no = 1;
  frames(1);
  EXPECT_EQ(s.level_no, 1);
  EXPECT_EQ(s.max_waves, 1);
  EXPECT_EQ(enemy_spawner::max_rockets, 1);
  EXPECT_EQ(shown.total_level_rockets, 0);
}

}  // namespace
}  // namespace brack::test

namespace brack::test {
namespace {

// The level context takes its vehicle targets from these tables by name.
TEST_F(SpawnerBudget, LevelContextReadsTheVehicleTables) {
  make_world();
  GameManager::level_no = 2;
  spawner();
  GameObject& gui = world->create_object("Gui");
  gui.set_tag("ingamegui");
  auto* manager = gui.add_component<GameManager>();
  EXPECT_EQ(manager->max_humvee, 2);
  EXPECT_EQ(manager->max_heli, 1);
}

}  // namespace
}  // namespace brack::test
