// The physics demo scene runs headless: crates land, the figure falls, rays
// report what they hit, agents walk round the wall.
#include <gtest/gtest.h>

#include "platform/assets/content_library.h"
#include "platform/assets/model_instance.h"
#include "platform/core/log.h"
#include "platform/nav/navigation.h"
#include "platform/physics/physics.h"
#include "platform/physics/ragdoll.h"
#include "platform/test_world.h"

namespace brack::test {
namespace {

TEST_F(WorldTest, PhysicsDemoSceneDropsCratesFellsTheFigureAndCastsRays) {
  ContentLibrary content(ContentLibrary::default_root());
  World world(WorldOptions{.headless = true, .content = &content});
  world.add_service(std::make_unique<Physics>());
  world.add_service(std::make_unique<Navigation>());
  LogCapture cap;
  ASSERT_TRUE(world.load_scene_now("physics_demo"));
  GameObject* walker = world.find_by_path("Agents/WalkerA");
  ASSERT_NE(walker, nullptr);
  const Vec3 walker_start = walker->transform().position();
  for (int i = 0; i < 300; ++i) world.frame(1.0f / 60.0f);
  EXPECT_GE(cap.count("ray hit "), 4u);
  EXPECT_TRUE(cap.contains("ray hit Crate1 at ("));
  EXPECT_TRUE(cap.contains("ragdoll Figure falls"));
  GameObject* crate = world.find_by_path("Crates/Crate2");
  ASSERT_NE(crate, nullptr);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  GameObject* figure = world.find_by_path("Figure");
  ASSERT_NE(figure, nullptr);
  EXPECT_TRUE(figure->get_component<Ragdoll>()->active());
  EXPECT_LT(figure->get_component<ModelInstance>()->part("head")->transform().position().y, 0.5f);
  // The agents walk their rounds behind the wall.
  EXPECT_GT(glm::length(walker->transform().position() - walker_start), 3.0f);
  EXPECT_FALSE(cap.contains("will not move"));
}

}  // namespace
}  // namespace brack::test
