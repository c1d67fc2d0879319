// A level run from a scene file: the first soldier, then each wave as the
// field clears, and the victory once the last wave is dead.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "enemies/Wave_manager.h"
#include "enemies/enemy_spawner.h"
#include "enemies/wave_test_support.h"

namespace brack::test {
namespace {

class WaveLevel : public WavesTest {
 protected:
  void kill_all() {
    for (GameObject* s : world->find_all_with_tag("enemy_soldier")) world->destroy(*s);
  }
};

TEST_F(WaveLevel, WavesFollowTheKillsToVictory) {
  GameManager::level_no = 1;
  make_world();
  ASSERT_TRUE(world->load_scene_now("waves_level"));
  auto* waves = world->find_by_path("Env")->get_component<Wave_manager>();
  auto* manager = world->find_by_path("GUI")->get_component<GameManager>();
  ASSERT_NE(waves, nullptr);
  ASSERT_NE(manager, nullptr);

  frames(30);
  // The tower stands on its place, facing the way the place faces.
  const GameObject* tower = world->find_by_path("WavesTower");
  ASSERT_NE(tower, nullptr);
  EXPECT_FLOAT_EQ(tower->transform().position().z, 40.0f);
  EXPECT_LT(angle_degrees(tower->transform().rotation(),
                          world->find_by_path("Env/TowerPlace")->transform().rotation()),
            0.01f);
  EXPECT_EQ(waves->player, world->find_by_path("Rig"));
  EXPECT_EQ(waves->wave_count, 0);  // the first soldier still stands

  std::vector<std::size_t> soldiers_per_wave;
  for (int wave = 1; wave <= 2; ++wave) {
    kill_all();
    frames(10);
    EXPECT_EQ(waves->wave_count, wave);
    soldiers_per_wave.push_back(world->count_with_tag("enemy_soldier"));
  }
  EXPECT_EQ(soldiers_per_wave, (std::vector<std::size_t>{2, 1}));
  EXPECT_EQ(heard_starting("Rig:move_to_next_point").size(), 2u);
  EXPECT_EQ(heard_starting("Cues:play_wave_sound").size(), 2u);
  EXPECT_FALSE(GameManager::waves_completed);
  EXPECT_FALSE(manager->game_end_called);

  kill_all();
  frames(30);
  EXPECT_TRUE(GameManager::waves_completed);
  EXPECT_TRUE(manager->game_end_called);
  EXPECT_TRUE(manager->is_game_status);
  EXPECT_EQ(heard_starting("Cues:play_mission_accomplished").size(), 1u);
}

}  // namespace
}  // namespace brack::test
