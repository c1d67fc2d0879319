// The paratrooper the levels drop: the soldier template under its canopy
// comes down to its landing point, ignores alarms on the way, and fights
// from where it lands; shot in the air, it loses its canopy and stops.
#include <gtest/gtest.h>

#include "enemies/enemy_attacking_tower.h"
#include "enemies/enemy_damage.h"
#include "enemies/enemy_movement_tower.h"
#include "enemies/move_test_fixture.h"
#include "vehicles/Parachute.h"

namespace brack::test {
namespace {

class ParatrooperTest : public EnemyMoveTest {
 protected:
  // A paratrooper 30 over a landing point at (4, 0, 20).
  GameObject& drop() {
    GameObject& landing = marker("Landing", Vec3(4.0f, 0.0f, 20.0f));
    GameObject* para = world->instantiate(load("templates/enemies/soldier_tower_para"),
                                          Vec3(4.0f, 30.0f, 20.0f), Quat(1, 0, 0, 0));
    para->get_component<Parachute>()->spawn_pos = landing.ref();
    return *para;
  }
  static GameObject* canopy(GameObject& para) { return para.find_child("Canopy"); }
};

TEST_F(ParatrooperTest, ComesDownIgnoringAlarmsAndFightsWhereItLands) {
  GameObject& para = drop();
  auto* attack = para.get_component<enemy_attacking_tower>();
  ASSERT_NE(canopy(para), nullptr);
  frames(60);
  EXPECT_GT(para.transform().position().y, 20.0f);
  EXPECT_TRUE(canopy(para)->active_self());
  world->send(para, "start_action");
  frames(2);
  EXPECT_FALSE(attack->enabled()) << "an alarm in the air is for after the landing";
  ASSERT_TRUE(until([&] { return attack->enabled(); }, 10.0f));
  EXPECT_EQ(para.transform().position(), Vec3(4.0f, 0.0f, 20.0f));
  EXPECT_FALSE(canopy(para)->active_self());
  EXPECT_FALSE(para.get_component<enemy_movement_tower>()->is_para);
}

TEST_F(ParatrooperTest, ShotInTheAirItLosesItsCanopyAndStopsGliding) {
  GameObject& para = drop();
  frames(30);
  world->send(para, "damage_is", 1000.0f);
  frames(2);
  EXPECT_TRUE(para.get_component<enemy_damage>()->is_dead);
  EXPECT_FALSE(canopy(para)->active_self());
  EXPECT_FALSE(para.get_component<Parachute>()->enabled());
  EXPECT_FALSE(para.get_component<enemy_attacking_tower>()->enabled());
}

}  // namespace
}  // namespace brack::test
