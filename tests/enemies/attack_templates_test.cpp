// Every soldier template carries a way to fire at the player, and the patrol
// soldier fires from its firing stand.
#include <gtest/gtest.h>

#include "enemies/attack_fixture.h"
#include "enemies/firing_stand_shooter.h"
#include "platform/core/log.h"

namespace brack::test {
namespace {

class AttackTemplateTest : public AttackTest {
 protected:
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
  shooter = dynamic_cast<enemy_attacker*>(
      s->get_component(*TypeRegistry::instance().find("enemy_attacking_active_sol")));
  ASSERT_TRUE(until([&] { return fired.size() >= 3; }, 10.0f));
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
  animator->play("crouch_hold");
  run(0.1f);
  s->set_tag("dead_soldier");
  animator->play("shooting_state");
  run(0.2f);
  EXPECT_EQ(stand->bullet_count, 3) << "a corpse fires no more";
}

}  // namespace
}  // namespace brack::test
