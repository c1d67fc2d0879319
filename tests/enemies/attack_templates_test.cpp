// Every soldier template carries a way to fire at the player, and the patrol
// soldier fires from its firing stand.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "enemies/attack_fixture.h"
#include "enemies/firing_stand_shooter.h"
#include "enemies/soldier_common.h"
#include "platform/core/random.h"
#include "platform/core/log.h"

namespace brack::test {
namespace {

class AttackTemplateTest : public AttackTest {
 protected:
  // Puts a template at the origin. A failed load is recorded but does not end the test, so the
  // function returns null and callers assert on it.
  GameObject* place(const std::string& path) {
    std::string error;
    TemplateRef t{path, content.load_template(path, error)};
    EXPECT_TRUE(t.tmpl) << path << ": " << error;
    if (!t.tmpl) return nullptr;
    return world.instantiate(t, Vec3(0.0f), Quat(1, 0, 0, 0));
  }
};

TEST_F(AttackTemplateTest, EverySoldierTemplateCanFire) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"templates/enemies/soldier_route", "enemy_attacking_1"},
      {"templates/enemies/soldier_wave", "enemy_attacking_1"},
      {"templates/enemies/soldier_tower", "enemy_attacking_tower"},
      {"templates/enemies/soldier_tower_para", "enemy_attacking_tower"},
      {"templates/enemies/soldier_tower_island", "enemy_attacking_tower"},
      {"templates/enemies/soldier_patrol", "firing_stand_shooter"},
      {"templates/enemies/soldier_active", "enemy_attacking_active_sol"},
  };
  for (const auto& [path, type] : cases) {
    SCOPED_TRACE(path);
    GameObject* s = place(path);
    ASSERT_NE(s, nullptr);
    // The behaviour is looked up by its registered name, as the case holds only a string; the cast
    // to the common base then reaches the fields shared by the variants, firing_stand_shooter
    // included.
    auto* a = dynamic_cast<enemy_attacker*>(s->get_component(*TypeRegistry::instance().find(type)));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->bullet_template);
    EXPECT_TRUE(a->bullet_fire_pos);
    EXPECT_TRUE(a->anim_controller);
    world.destroy(*s);
    frame();
  }
}

TEST_F(AttackTemplateTest, ActiveSoldierFiresAtThePlayer) {
  LogCapture quiet;
  GameObject* s = place("templates/enemies/soldier_active");
  ASSERT_NE(s, nullptr);
  // This soldier was not made by soldier(), so shooter must be set by hand for the fixture to
  // record its bullet numbers.
  shooter = dynamic_cast<enemy_attacker*>(
      s->get_component(*TypeRegistry::instance().find("enemy_attacking_active_sol")));
  ASSERT_TRUE(until([&] { return fired.size() >= 3; }, 10.0f));
  // The scatter reaches at most 2 sideways and 1.5 down, a distance of 2.5, so 3 holds for a
  // normal shot.
  EXPECT_LT(glm::distance(fired[0].target, camera_position()), 3.0f);
}

TEST_F(AttackTemplateTest, PatrolSoldierFiresOnceEachFiringStand) {
  LogCapture quiet;
  GameObject* s = place("templates/enemies/soldier_patrol");
  ASSERT_NE(s, nullptr);
  auto* stand = s->get_component<firing_stand_shooter>();
  ASSERT_NE(stand, nullptr);
  Animator* animator = s->get_component<Animator>();
  // Keep the movement out of it: only the firing stands matter here.
  for (const auto& b : s->behaviours())
    if (b->type().name == "enemy_movement1") b->set_enabled(false);
  frame();
  EXPECT_EQ(stand->bullet_count, 0);
  // Each entry into shooting_state gives one bullet, and staying there for 12 frames gives no
  // second. Moving to crouch_hold ends the stand, so the next entry counts anew.
  for (int stands = 1; stands <= 3; ++stands) {
    animator->play("shooting_state");
    run(0.2f);
    EXPECT_EQ(stand->bullet_count, stands);
    animator->play("crouch_hold");
    run(0.1f);
  }
  set_golden_bullet(true);
  animator->play("shooting_state");
  run(0.2f);
  EXPECT_EQ(stand->bullet_count, 3) << "frozen by the kill-cam";
  set_golden_bullet(false);
  // Leaving the state again matters: the next play must be a new stand, or the lack of a shot
  // would prove nothing about the tag.
  animator->play("crouch_hold");
  run(0.1f);
  s->set_tag("dead_soldier");
  animator->play("shooting_state");
  run(0.2f);
  EXPECT_EQ(stand->bullet_count, 3) << "a corpse fires no more";
}

// An attacker indexes its three animator states by position, so content that
// lists fewer is refused at load, naming the file and the field.
TEST_F(AttackTemplateTest, StatesListShorterThanThreeIsRefusedAtLoad) {
  const char* text = R"({"objects": [{"name": "S", "components": [
      {"type": "enemy_attacking_tower", "states": ["shooting_state"]}]}]})";
  std::string error;
  EXPECT_FALSE(content.parse_scene_text(text, "one_state", "one_state.json", error));
  EXPECT_NE(error.find("one_state.json"), std::string::npos) << error;
  EXPECT_NE(error.find("/components/0/states"), std::string::npos) << error;
  EXPECT_NE(error.find("needs three state names"), std::string::npos) << error;

  // Only the number of names matters here: a, b and c are accepted at load.
  const char* fine = R"({"objects": [{"name": "S", "components": [
      {"type": "enemy_attacking_tower", "states": ["a", "b", "c"]}]}]})";
  error.clear();
  EXPECT_TRUE(content.parse_scene_text(fine, "three_states", "three_states.json", error)) << error;
}

// Quick shots land within a whole number of -2 to 1 sideways of the camera
// and -1.5 to 0.5 up or down, every value of the range coming up.
TEST(QuickShotAim, ScattersOverTheWholeRangeAndNoFurther) {
  // A fixed seed makes the 2000 draws repeatable, so the check for all four sideways values cannot
  // fail by bad luck on some runs.
  random().seed(7);
  std::set<int> xs;
  const Vec3 camera(10.0f, 2.0f, -3.0f);
  for (int i = 0; i < 2000; ++i) {
    const Vec3 aim = soldier::quick_shot_aim(camera);
    const float dx = aim.x - camera.x;
    // Exact comparison works because 10 and the small whole offsets have exact float values.
    EXPECT_EQ(dx, std::round(dx));
    xs.insert(static_cast<int>(dx));
    EXPECT_GE(aim.y - camera.y, -1.5f);
    EXPECT_LE(aim.y - camera.y, 0.5f);
    EXPECT_EQ(aim.z, camera.z);
  }
  EXPECT_EQ(xs, (std::set<int>{-2, -1, 0, 1}));
}

}  // namespace
}  // namespace brack::test
