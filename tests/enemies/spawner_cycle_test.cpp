// The spawner's release cycle: when waves go out, which vehicles come with
// them, from which spawn points, and what holds a wave back.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "enemies/enemy_spawner.h"
#include "enemies/point_list.h"
#include "enemies/wave_test_support.h"

namespace brack::test {
namespace {

struct LevelPlan {
  std::vector<int> waves, humvees, helis;
};

class SpawnerCycle : public WavesTest {
 protected:
  // A spawner for level 1 of `plan`, with its vehicle templates and two spawn
  // points of each kind. Built inactive so the tables are in place at awake.
  enemy_spawner& spawner(const LevelPlan& plan) {
    GameObject& o = world->create_object("Spawner");
    o.set_tag("enemy_spawner");
    o.set_active(false);
    auto* s = o.add_component<enemy_spawner>();
    s->number_of_waves = plan.waves;
    s->max_number_of_waves = plan.waves;
    s->number_of_humvees = plan.humvees;
    s->number_of_helis = plan.helis;
    s->heli_template = load("templates/waves_heli");
    s->humvee_template = load("templates/waves_humvee");
    o.set_active(true);
    return *s;
  }
  void level(const LevelPlan& plan) {
    make_world();
    GameManager::level_no = 1;
    environment();
    point_list("HeliSpawns", "heli_spawn_pos", 2);
    point_list("HumveeSpawns", "humvee_spawn_pos", 2);
    s = &spawner(plan);
  }
  std::size_t helis() const { return heard_starting("WavesHeli:").size(); }
  std::size_t humvees() const { return heard_starting("WavesHumvee:").size(); }
  std::size_t releases() const { return heard_starting("Env:enable_next_wave").size(); }

  // Runs frames until the spawner has reinforced `n` more times.
  void run_waves(int n) {
    const int target = s->current_wave + n;
    for (int i = 0; i < 100 && s->current_wave < target; ++i) frames(1);
    ASSERT_EQ(s->current_wave, target);
  }

  enemy_spawner* s = nullptr;
};

TEST_F(SpawnerCycle, HelicoptersComeOnePerWaveAndTheRestWithTheLast) {
  level({{0, 3}, {0, 0}, {0, 5}});
  std::vector<std::size_t> after_each;
  for (int wave = 0; wave < 4; ++wave) {
    run_waves(1);
    after_each.push_back(helis());
  }
  EXPECT_EQ(after_each, (std::vector<std::size_t>{1, 2, 5, 5}));
  EXPECT_EQ(s->heli_generated, 5);
  EXPECT_EQ(humvees(), 0u);
  EXPECT_EQ(releases(), 4u);  // the spawner keeps releasing after the last wave
}

TEST_F(SpawnerCycle, NoWavesSendsEveryVehicleWithTheFirstRelease) {
  level({{0, 0}, {0, 2}, {0, 3}});
  run_waves(1);
  EXPECT_EQ(helis(), 3u);
  EXPECT_EQ(humvees(), 2u);
  run_waves(1);
  EXPECT_EQ(helis(), 3u);
  EXPECT_EQ(humvees(), 2u);
}

TEST_F(SpawnerCycle, VehiclesUseConsecutiveSpawnPointsFromARandomOne) {
  level({{0, 0}, {0, 3}, {0, 3}});
  run_waves(1);
  const auto ids = heard_starting("WavesHeli:my_spawn_id");
  const auto lanes = heard_starting("WavesHumvee:set_spawn_id");
  ASSERT_EQ(ids.size(), 3u);
  ASSERT_EQ(lanes.size(), 3u);
  const int first = ids[0].back() - '0';
  const int first_lane = lanes[0].back() - '0';
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(ids[static_cast<std::size_t>(k)].back() - '0', (first + k) % 2);
    EXPECT_EQ(lanes[static_cast<std::size_t>(k)].back() - '0', (first_lane + k) % 2);
  }
  // The helicopter stands on the spawn point its id names.
  const auto made = world->find_by_path("WavesHeli");
  ASSERT_NE(made, nullptr);
  EXPECT_FLOAT_EQ(made->transform().position().x, 10.0f * static_cast<float>(first + 1));
}

TEST_F(SpawnerCycle, FirstLookAfterFiveFramesThenTellThenReinforce) {
  level({{0, 2}, {0, 0}, {0, 0}});
  frames(4);
  EXPECT_FALSE(s->can_gen_enemies);
  frames(1);
  EXPECT_TRUE(s->can_gen_enemies);
  EXPECT_TRUE(s->wave_active);
  EXPECT_EQ(releases(), 0u);
  frames(1);
  EXPECT_EQ(releases(), 1u);
  EXPECT_FALSE(s->wave_active);
  EXPECT_EQ(s->start_rand, 1);
  EXPECT_EQ(s->current_wave, 0);
  frames(1);
  EXPECT_FALSE(s->can_gen_enemies);
  EXPECT_EQ(s->current_wave, 1);
  // Counts the frames spent waiting, and is never reset.
  EXPECT_EQ(s->counter, 5);
  frames(1);
  EXPECT_EQ(s->counter, 6);
  EXPECT_TRUE(s->can_gen_enemies);
}

// One live enemy of either kind holds the wave; the dead do not count, and
// `min_enemies` lets that many stay on the field.
TEST_F(SpawnerCycle, LiveEnemiesHoldTheWave) {
  struct Case {
    const char* tag;
    int min_enemies;
    bool held;
  };
  for (const Case c : {Case{"enemy_soldier", 0, true}, Case{"Enemy", 0, true},
                       Case{"dead_soldier", 0, false}, Case{"enemy_soldier", 1, false}}) {
    SCOPED_TRACE(std::string(c.tag) + " min " + std::to_string(c.min_enemies));
    waves_probe::heard().clear();
    level({{0, 2}, {0, 0}, {0, 1}});
    s->min_enemies = c.min_enemies;
    GameObject& enemy = world->create_object("Somebody");
    enemy.set_tag(c.tag);
    frames(60);
    EXPECT_EQ(releases(), c.held ? 0u : 19u);
    EXPECT_EQ(helis(), c.held ? 0u : 1u);
    world->destroy(enemy);
    frames(3);
    EXPECT_GE(releases(), 1u);
  }
}

TEST_F(SpawnerCycle, MissingTemplateOrSpawnPointsStillCountTheVehicle) {
  make_world();
  GameManager::level_no = 1;
  environment();
  // No spawn point objects at all, and no humvee template.
  GameObject& o = world->create_object("Spawner");
  o.set_active(false);
  auto* sp = o.add_component<enemy_spawner>();
  sp->number_of_waves = {0, 1};
  sp->number_of_humvees = {0, 2};
  sp->number_of_helis = {0, 1};
  sp->max_number_of_waves = {0, 1};
  sp->heli_template = load("templates/waves_heli");
  o.transform().set_position(Vec3(0.0f, 5.0f, 0.0f));
  o.set_active(true);
  s = sp;
  LogCapture log;
  run_waves(1);
  EXPECT_EQ(s->humvee_generated, 2);
  EXPECT_EQ(s->heli_generated, 1);
  EXPECT_EQ(humvees(), 0u);
  // The helicopter comes from the spawner and is left to pick its own lane.
  EXPECT_EQ(heard_starting("WavesHeli:my_spawn_id"),
            (std::vector<std::string>{"WavesHeli:my_spawn_id -1"}));
  EXPECT_TRUE(log.contains("no helicopter spawn point"));
  const auto heli = world->find_by_path("WavesHeli");
  ASSERT_NE(heli, nullptr);
  EXPECT_FLOAT_EQ(heli->transform().position().y, 5.0f);
}

TEST_F(SpawnerCycle, NoEnvironmentOnlyLogs) {
  make_world();
  GameManager::level_no = 1;
  LogCapture log;
  GameObject& o = world->create_object("Spawner");
  o.set_active(false);
  auto* sp = o.add_component<enemy_spawner>();
  sp->number_of_waves = {0, 1};
  sp->number_of_humvees = {0, 0};
  sp->number_of_helis = {0, 0};
  sp->max_number_of_waves = {0, 1};
  o.set_active(true);
  s = sp;
  run_waves(2);
  EXPECT_TRUE(log.contains("no level environment"));
}

// Scene files name the spawn-point lists by the game's name for them.
TEST(SpawnPointList, ContentFindsItAsClassOfTrans) {
  EXPECT_EQ(TypeRegistry::instance().find("class_of_trans"), &point_list::static_type());
}

}  // namespace
}  // namespace brack::test
