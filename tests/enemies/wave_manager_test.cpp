// The wave manager: groups woken one at a time with fresh soldiers, the end
// of the waves, and the watch towers.
#include "enemies/Wave_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_manager.h"
#include "enemies/enemy_spawner.h"
#include "enemies/wave_test_support.h"

namespace brack::test {
namespace {

class WaveManager : public WavesTest {
 protected:
  void SetUp() override {
    WavesTest::SetUp();
    make_world();
  }
  // The environment root with its wave manager; `groups` inactive groups of
  // `per_group` placeholder soldiers each, at x = 100 * group + soldier.
  Wave_manager& env_with_groups(int groups, int per_group) {
    GameObject& env = environment();
    env.set_active(false);
    auto* w = env.add_component<Wave_manager>();
    w->enemy_template = load("templates/waves_soldier");
    for (int g = 0; g < groups; ++g) {
      GameObject& group = world->create_object("Group" + std::to_string(g), &env);
      for (int k = 0; k < per_group; ++k) {
        GameObject& p = world->create_object("Placeholder", &group);
        p.set_tag("enemy_soldier");
        p.transform().set_position(
            Vec3(100.0f * static_cast<float>(g) + static_cast<float>(k), 0, 0));
        p.transform().set_rotation(euler_degrees(Vec3(0.0f, 90.0f, 0.0f)));
      }
      group.set_active(false);
      w->wave.push_back(group.ref());
    }
    env.set_active(true);
    return *w;
  }
  void kill_all() {
    for (GameObject* s : world->find_all_with_tag("enemy_soldier")) world->destroy(*s);
    frames(1);
  }
  std::vector<float> soldier_xs() const {
    std::vector<float> xs;
    for (GameObject* s : world->find_all_with_tag("enemy_soldier")) {
      EXPECT_EQ(s->name(), "WavesSoldier");
      xs.push_back(s->transform().position().x);
    }
    std::sort(xs.begin(), xs.end());
    return xs;
  }
};

TEST_F(WaveManager, NoGroupsCompletesAtOnce) {
  Wave_manager& w = env_with_groups(0, 0);
  frames(1);
  EXPECT_FALSE(GameManager::waves_completed);
  w.enable_next_wave();
  EXPECT_TRUE(GameManager::waves_completed);
  EXPECT_EQ(w.wave_count, 0);
}

TEST_F(WaveManager, EachReleaseWakesTheNextGroupWithFreshSoldiers) {
  probe("Rig", "Player");
  probe("Voice", "interactive_sound");
  Wave_manager& w = env_with_groups(2, 2);
  frames(1);
  EXPECT_EQ(world->count_with_tag("enemy_soldier"), 0u);

  world->send(w.game_object(), "enable_next_wave");
  EXPECT_EQ(w.wave_count, 1);
  EXPECT_EQ(soldier_xs(), (std::vector<float>{0.0f, 1.0f}));
  const GameObject* fresh = world->find_with_tag("enemy_soldier");
  EXPECT_NEAR(to_euler_degrees(fresh->transform().rotation()).y, 90.0f, 1e-3f);
  EXPECT_TRUE(world->find_by_path("Env/Group0")->active_self());
  EXPECT_FALSE(world->find_by_path("Env/Group1")->active_self());
  EXPECT_EQ(heard_starting("Rig:"),
            (std::vector<std::string>{"Rig:move_to_next_point", "Rig:increase_speed"}));
  EXPECT_EQ(heard_starting("Voice:"), (std::vector<std::string>{"Voice:play_wave_sound"}));
  EXPECT_FALSE(GameManager::waves_completed);

  kill_all();
  w.enable_next_wave();
  EXPECT_EQ(w.wave_count, 2);
  EXPECT_EQ(soldier_xs(), (std::vector<float>{100.0f, 101.0f}));
  EXPECT_FALSE(GameManager::waves_completed);

  // The field clear after the last wave: every wave is out.
  kill_all();
  w.enable_next_wave();
  EXPECT_TRUE(GameManager::waves_completed);
  EXPECT_EQ(w.wave_count, 2);
  EXPECT_EQ(heard_starting("Voice:").size(), 2u);
}

// The fresh soldiers take consecutive spawn ids of the level's three spawn
// points from a random first one, so a wave spreads over the routes.
TEST_F(WaveManager, FreshSoldiersTakeConsecutiveSpawnIdsWrappingRound) {
  for (int seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    SetUp();
    Random::instance().seed(static_cast<std::uint64_t>(seed));
    Wave_manager& w = env_with_groups(1, 5);
    frames(1);
    w.enable_next_wave();
    const auto ids = heard_starting("WavesSoldier:my_spawn_id");
    ASSERT_EQ(ids.size(), 5u);
    const int first = std::stoi(ids[0].substr(ids[0].rfind(' ') + 1));
    for (std::size_t k = 0; k < ids.size(); ++k)
      EXPECT_EQ(ids[k], "WavesSoldier:my_spawn_id " + std::to_string((first + static_cast<int>(k)) % 3));
  }
}

// The rig rides its carrier: the boost of a new wave reaches the carrier's
// movers on the rig's parent.
TEST_F(WaveManager, TheBoostReachesTheCarrierTheRigRides) {
  GameObject& carrier = probe("Carrier");
  GameObject& rig = probe("Rig", "Player");
  rig.set_parent(&carrier);
  Wave_manager& w = env_with_groups(1, 1);
  frames(1);
  w.enable_next_wave();
  EXPECT_EQ(heard_starting("Carrier:"), std::vector<std::string>{"Carrier:increase_speed"});
}

TEST_F(WaveManager, UnsetGroupStopsTheWavesForGood) {
  Wave_manager& w = env_with_groups(2, 1);
  w.wave.insert(w.wave.begin() + 1, ObjectRef());
  frames(1);
  w.enable_next_wave();
  kill_all();
  for (int i = 0; i < 5; ++i) w.enable_next_wave();
  EXPECT_EQ(w.wave_count, 1);
  EXPECT_FALSE(world->find_by_path("Env/Group1")->active_self());
  EXPECT_FALSE(GameManager::waves_completed);
}

TEST_F(WaveManager, ClearedHaveWaveHoldsTheGroups) {
  Wave_manager& w = env_with_groups(1, 1);
  frames(1);
  w.have_wave = false;
  w.enable_next_wave();
  EXPECT_EQ(w.wave_count, 0);
  EXPECT_FALSE(world->find_by_path("Env/Group0")->active_self());
}

TEST_F(WaveManager, WithoutSoldierTemplateThePlacedSoldiersStay) {
  Wave_manager& w = env_with_groups(1, 2);
  w.enemy_template = TemplateRef();
  frames(1);
  LogCapture log;
  w.enable_next_wave();
  EXPECT_EQ(w.wave_count, 1);
  EXPECT_EQ(world->count_with_tag("enemy_soldier"), 2u);
  EXPECT_EQ(world->find_with_tag("enemy_soldier")->name(), "Placeholder");
  EXPECT_TRUE(log.contains("enemy_template is not set"));
}

// Towers go to consecutive places from a random first one; an unset tower
// uses no place.
TEST_F(WaveManager, TowersTakeConsecutivePlacesWrappingRound) {
  struct Case {
    int places;
    std::vector<bool> towers;  // set or unset template
    int first;
    std::vector<float> at;  // x of each tower made, in order
  };
  const Case cases[] = {
      {3, {true, true, true, true}, 2, {2, 0, 1, 2}},
      {3, {true, false, true}, 0, {0, 1}},
      {2, {false, true}, 1, {1}},
      {0, {true, true}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("places " + std::to_string(c.places) + " first " + std::to_string(c.first));
    waves_probe::heard().clear();
    make_world();
    // Find a seed whose first draw is the wanted start place.
    for (std::uint64_t seed = 1; c.places > 0; ++seed) {
      Random::instance().seed(seed);
      if (Random::instance().range(0, c.places) == c.first) {
        Random::instance().seed(seed);
        break;
      }
    }
    GameObject& env = world->create_object("Env");
    env.set_active(false);
    auto* w = env.add_component<Wave_manager>();
    w->tower_pos.clear();
    for (int i = 0; i < c.places; ++i) {
      GameObject& place = world->create_object("Place" + std::to_string(i));
      place.transform().set_position(Vec3(static_cast<float>(i), 0.0f, 0.0f));
      w->tower_pos.push_back(place.ref());
    }
    for (bool set : c.towers)
      w->tower.push_back(set ? load("templates/waves_tower") : TemplateRef());
    env.set_active(true);
    frames(1);
    std::vector<float> at;
    for (GameObject* o : world->roots())
      if (o->name() == "WavesTower") at.push_back(o->transform().position().x);
    EXPECT_EQ(at, c.at);
  }
}

TEST_F(WaveManager, EmptyTowerPlaceIsSkippedWithALogLine) {
  GameObject& env = world->create_object("Env");
  env.set_active(false);
  auto* w = env.add_component<Wave_manager>();  // three empty places by default
  w->tower.push_back(load("templates/waves_tower"));
  LogCapture log;
  env.set_active(true);
  frames(1);
  EXPECT_EQ(world->find_by_path("WavesTower"), nullptr);
  EXPECT_TRUE(log.contains("tower place"));
}

// Spawner and wave manager together: the waves go out as the field clears,
// and the level context hears that all are out only once the last group is
// dead.
TEST_F(WaveManager, SpawnerDrivesTheGroupsToTheEnd) {
  GameManager::level_no = 1;
  Wave_manager& w = env_with_groups(3, 2);
  GameObject& o = world->create_object("Spawner");
  o.set_active(false);
  auto* s = o.add_component<enemy_spawner>();
  s->number_of_waves = {0, 3};
  s->max_number_of_waves = {0, 3};
  s->number_of_humvees = {0, 0};
  s->number_of_helis = {0, 0};
  o.set_active(true);

  for (int wave = 1; wave <= 3; ++wave) {
    frames(10);
    EXPECT_EQ(w.wave_count, wave);
    EXPECT_EQ(world->count_with_tag("enemy_soldier"), 2u);
    frames(30);  // nobody shot them: the spawner waits
    EXPECT_EQ(w.wave_count, wave);
    EXPECT_EQ(s->current_wave, wave);
    EXPECT_FALSE(GameManager::waves_completed);
    kill_all();
  }
  frames(10);
  EXPECT_TRUE(GameManager::waves_completed);
}

}  // namespace
}  // namespace brack::test
