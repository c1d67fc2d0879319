// The soldier templates as the levels use them: every build carries its
// health, its bar and a ragdoll, bleeds where it is hit and falls when killed.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "enemies/enemy_damage.h"
#include "enemies/health_test_support.h"
#include "platform/core/log.h"
#include "platform/physics/ragdoll.h"

namespace brack::test {
namespace {

class SoldierTemplateHealthTest : public HealthTest,
                                  public ::testing::WithParamInterface<const char*> {
 protected:
  // The base SetUp opens the tests' own content folder, so the game's folder has to replace it
  // here, and before make_world, which hands the world a raw pointer to the library. The level
  // number is set before any soldier exists, because the health expected below depends on it.
  void SetUp() override {
    HealthTest::SetUp();
    content = std::make_unique<ContentLibrary>(BRACK_SOURCE_DIR "/content");
    GameManager::level_no = 9;
    make_world(true);
  }
  std::size_t live_named(const std::string& name) const {
    std::size_t n = 0;
    // Destroyed objects can still be in the world's list, so they are skipped.
    for (const auto& o : world->all_objects())
      if (!o->destroyed() && o->name() == name) ++n;
    return n;
  }
};

TEST_P(SoldierTemplateHealthTest, BleedsShowsItsHealthAndFallsWhenKilled) {
  const std::string path = std::string("templates/enemies/") + GetParam();
  GameObject* s = world->instantiate(load(path), Vec3(0, 0, 20), Quat(1, 0, 0, 0));
  ASSERT_NE(s, nullptr);
  world->frame(0.02f);
  auto* health = s->get_component<enemy_damage>();
  ASSERT_NE(health, nullptr) << path;
  EXPECT_EQ(health->health_value, 110) << "level 9 bonus";
  ASSERT_TRUE(health->health_dis_contrl);
  GameObject* fg = health->health_dis_contrl->find_child("fg");
  ASSERT_NE(fg, nullptr);

  // 55 of the 110 points leave half, hence a bar scale of 0.5.
  world->send(*s, "damage_is", 55.0f);
  EXPECT_FLOAT_EQ(fg->transform().local_scale().x, 0.5f);
  EXPECT_EQ(live_named("blood_effect"), 1u);
  run(0.7f);
  EXPECT_EQ(live_named("blood_effect"), 0u) << "blood clears itself away";

  // The ray points from the origin towards the soldier at z = 20. The next hit of 150 exceeds the
  // 55 points left, and the bar must stop at 0 rather than turn negative.
  health->ray = Ray{Vec3(0, 1.5f, 0), Vec3(0, 0, 1)};
  world->send(*s, "damage_is", 150.0f);
  EXPECT_TRUE(health->is_dead);
  EXPECT_EQ(s->tag(), "dead_soldier");
  EXPECT_TRUE(s->get_component<Ragdoll>()->active());
  EXPECT_FLOAT_EQ(fg->transform().local_scale().x, 0.0f);
  // The reference is taken while the soldier still exists; it tests false once the body is gone,
  // when the raw pointer could no longer be used.
  ObjectRef body = s->ref();
  run(1.1f);
  EXPECT_FALSE(body);
  EXPECT_EQ(GameManager::soldier_killed, 1);
}

INSTANTIATE_TEST_SUITE_P(Builds, SoldierTemplateHealthTest,
                         ::testing::Values("soldier_active", "soldier_patrol", "soldier_route",
                                           "soldier_tower", "soldier_tower_island",
                                           "soldier_tower_para", "soldier_wave"));

}  // namespace
}  // namespace brack::test
