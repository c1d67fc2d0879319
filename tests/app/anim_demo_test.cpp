// The animation demo scene: the soldier cycles walk, crouch, aim, fire and
// fall and gets up again; the rifle fires, works its bolt and reloads.
#include <gtest/gtest.h>

#include <set>

#include "platform/anim/anim_test_util.h"
#include "app/demo/anim_demo_rifle.h"
#include "app/demo/anim_demo_soldier.h"
#include "platform/assets/content_library.h"
#include "platform/core/log.h"

namespace brack::test {
namespace {

class AnimDemoTest : public AnimTest {};

TEST_F(AnimDemoTest, SoldierAndRifleGoThroughTheirWholeCycle) {
  ContentLibrary content(ContentLibrary::default_root());
  World w({true, &content});
  // The capture starts before the scene loads, so the two checks on its lines at the end cover
  // loading as well as every frame played.
  LogCapture cap;
  ASSERT_TRUE(w.load_scene_now("anim_demo"));
  auto* soldier = w.find_by_path("Soldier")->get_component<Animator>();
  auto* rifle = w.find_by_path("Rifle")->get_component<Animation>();
  ASSERT_TRUE(soldier && rifle);

  std::vector<std::string> states;
  std::set<std::string> clips;
  GameObject* pelvis = w.find_by_path("Soldier/pelvis");
  GameObject* bolt = w.find_by_path("Rifle/body/bolt");
  ASSERT_TRUE(pelvis && bolt);
  // Starts from the pelvis height before any frame, in the soldier's own space; the loop can only
  // lower it.
  float lowest = pelvis->transform().local_position().y;
  float bolt_back = 0.0f;
  // 60 * 17 is 1020 frames of a sixtieth of a second, so 17 seconds of scene time to reach the
  // second "walk".
  for (int i = 0; i < 60 * 17; ++i) {
    w.frame(1.0f / 60.0f);
    // A name is added only when it differs from the last one, so a state held for many frames is
    // one entry and a return to "walk" is a new one.
    if (states.empty() || states.back() != soldier->state_name()) states.push_back(soldier->state_name());
    for (const char* c : {"Shoot", "Bolt", "Reload"})
      if (rifle->is_playing(c)) clips.insert(c);
    lowest = std::min(lowest, pelvis->transform().local_position().y);
    // Measures the bolt from z = -0.06 and keeps the most negative offset: at z = -0.12 the offset
    // is -0.06, which passes the -0.05 limit below.
    bolt_back = std::min(bolt_back, bolt->transform().local_position().z - (-0.06f));
  }
  // Matches `want` as a subsequence: other states may lie between the wanted ones, but the order
  // must hold. An entry advances k by one at most, so the closing "walk" has to be a later entry
  // than the first.
  auto seen_in_order = [&](std::vector<std::string> want) {
    std::size_t k = 0;
    for (const std::string& s : states)
      if (k < want.size() && s == want[k]) ++k;
    return k == want.size();
  };
  EXPECT_TRUE(seen_in_order({"walk", "crouch_state", "crouch_hold", "aim_hold", "shooting_state",
                             "death", "walk"}))
      << ::testing::PrintToString(states);
  EXPECT_EQ(clips, (std::set<std::string>{"Bolt", "Reload", "Shoot"}));
  EXPECT_LT(lowest, 0.3f);      // fell to the ground
  EXPECT_LT(bolt_back, -0.05f);  // the bolt was drawn back
  EXPECT_FALSE(cap.contains("no part")) << ::testing::PrintToString(cap.lines());
  EXPECT_FALSE(cap.contains("no parameter")) << ::testing::PrintToString(cap.lines());
}

}  // namespace
}  // namespace brack::test
