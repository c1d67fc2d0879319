// The golden-bullet selector: golden exactly when one object carries the tag.
#include <gtest/gtest.h>

#include "player/bullet_manager.h"
#include "player/gun_fixture.h"

namespace brack::test {
namespace {

class BulletManagerTest : public GunTest {};

TEST_F(BulletManagerTest, GoldenOnlyForTheLastTaggedObject) {
  struct Case {
    int soldiers;
    int inactive;
    bool golden;
  };
  // Inactive soldiers do not count: one live with three inactive is golden, one inactive alone is
  // not. Two live ones are too many.
  const Case cases[] = {{0, 0, false}, {1, 0, true}, {2, 0, false}, {1, 3, true}, {0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.soldiers) + " live, " + std::to_string(c.inactive) + " inactive");
    make_world();
    for (int i = 0; i < c.soldiers; ++i) probe("S" + std::to_string(i), "enemy_soldier");
    for (int i = 0; i < c.inactive; ++i) probe("I" + std::to_string(i), "enemy_soldier").set_active(false);
    // Present in every case under another tag, so counting it would turn the single-soldier rows
    // false.
    probe("Heli", "Enemy");
    bullet_manager* selector = bullet_manager::Instance(*world);
    EXPECT_EQ(selector->should_golden_bullet(), c.golden);
  }
}

TEST_F(BulletManagerTest, EmptyTagKeepsTheCurrentOne) {
  make_world();
  probe("Heli", "Enemy");
  bullet_manager* selector = bullet_manager::Instance(*world);
  selector->set_enemy_tag("");
  EXPECT_EQ(selector->enemy_tag, "enemy_soldier");
  // Heli is the one object with the new tag, so the answer turns golden although no enemy_soldier
  // exists in this world.
  selector->set_enemy_tag("Enemy");
  EXPECT_TRUE(selector->should_golden_bullet());
}

}  // namespace
}  // namespace brack::test
