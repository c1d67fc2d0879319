// Barrels, buildings and the rocket blast: who dies, who is hurt, who is
// only alerted, and when the explosive goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/test_world.h"
#include "vehicles/blast_probe.h"
#include "vehicles/on_barrel_explode.h"
#include "vehicles/rocket_damage_controller.h"

namespace brack::test {
namespace {

// Gives each test an empty world to fill with probes and an explosive. The tests that walk a table
// call SetUp() again for each row, because exact counts need a journal and a world without
// leftovers. References into the old world end there.
class ExplosivesTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    world = std::make_unique<World>(WorldOptions{});
  }
  void frame() { world->frame(1.0f / 60.0f); }
  // The tag decides what a probe stands for: "enemy_soldier" is struck and alerted,
  // "interactive_sound" gets the cues and "ingame_music" the change of track.
  GameObject& probe(const std::string& name, const std::string& tag, const Vec3& at = Vec3(0.0f)) {
    GameObject& o = world->create_object(name);
    o.set_tag(tag);
    o.transform().set_position(at);
    o.add_component<blast_probe>();
    return o;
  }
  // No position is set, and the tests measure soldiers' distances from the origin.
  on_barrel_explode& explosive(bool building, int templates = 1) {
    GameObject& o = world->create_object(building ? "Building" : "Barrel");
    o.set_tag("explosion_barrel");
    auto* e = o.add_component<on_barrel_explode>();
    e->is_building = building;
    // The entries are empty references. Their number still matters, because the explosive strikes
    // once for each.
    e->destroy_template.assign(static_cast<std::size_t>(templates), TemplateRef{});
    return *e;
  }
  std::unique_ptr<World> world;
};

// The soldier's distance from a barrel with the default radii (both 6): only
// those inside die, everybody is alerted.
struct BarrelRing {
  float distance;
  const char* expect;  // what the soldier hears besides the alert, or ""
};

// The limit is exclusive: 5.9 dies and 6.0 doesn't. With both radii at 6 there is no ring left in
// which a soldier is only hurt, so damage_is is expected in none of the rows.
TEST_F(ExplosivesTest, ABarrelKillsInsideSixAndAlertsEveryone) {
  const BarrelRing cases[] = {
      {0.0f, "Soldier:die_with_barrel_explosion"},
      {5.9f, "Soldier:die_with_barrel_explosion"},
      {6.0f, ""},  // neither killed nor hurt: both radii are 6
      {20.0f, ""},
  };
  for (const BarrelRing& c : cases) {
    SCOPED_TRACE(c.distance);
    SetUp();
    probe("Soldier", "enemy_soldier", Vec3(c.distance, 0.0f, 0.0f));
    on_barrel_explode& barrel = explosive(false);
    barrel.explode_barrel();
    EXPECT_TRUE(journal().empty()) << "the strike waits a frame";
    frame();
    EXPECT_EQ(count_heard("Soldier:start_shooting"), 1);
    EXPECT_EQ(count_heard("Soldier:damage_is"), 0);
    // Looks at the first character, which is the terminating zero for "", the rows where nobody
    // dies.
    if (*c.expect) {
      EXPECT_EQ(count_heard(c.expect), 1);
    } else {
      EXPECT_EQ(count_heard("Soldier:die_with"), 0);
    }
  }
}

// Radii of 4 and 10 open the ring that the defaults close: 2 is inside the inner one and dies, 8
// lies between them and loses 50, and 12 is outside both and is only alerted.
TEST_F(ExplosivesTest, TheOuterRingHurtsByFifty) {
  probe("Near", "enemy_soldier", Vec3(2.0f, 0.0f, 0.0f));
  probe("Middle", "enemy_soldier", Vec3(0.0f, 0.0f, 8.0f));
  probe("Far", "enemy_soldier", Vec3(0.0f, 0.0f, 12.0f));
  on_barrel_explode& barrel = explosive(false);
  barrel.min_explode_distance = 4.0f;
  barrel.max_explode_distance = 10.0f;
  barrel.explode_barrel_rocket();
  frame();
  EXPECT_EQ(count_heard("Near:die_with_barrel_explosion"), 1);
  EXPECT_EQ(count_heard("Middle:damage_is 50"), 1);
  EXPECT_EQ(count_heard("Far:damage_is"), 0);
  EXPECT_EQ(count_heard("Far:start_shooting"), 1);
}

TEST_F(ExplosivesTest, TwoTemplatesStrikeTwiceAndTheBarrelGoesOnce) {
  probe("Soldier", "enemy_soldier", Vec3(1.0f, 0.0f, 0.0f));
  probe("Cues", "interactive_sound");
  probe("Music", "ingame_music");
  on_barrel_explode& barrel = explosive(false, 2);
  // The reference turns false when the object goes, so the test can check for that without
  // touching `barrel`, which is no longer valid by then.
  const ObjectRef object = barrel.game_object().ref();
  barrel.explode_barrel();
  EXPECT_TRUE(object);
  frame();
  // Both strikes land in the same frame, and each repeats the whole set of messages, cue and music
  // included.
  EXPECT_EQ(count_heard("Soldier:die_with_barrel_explosion"), 2);
  EXPECT_EQ(count_heard("Soldier:start_shooting"), 2);
  EXPECT_EQ(count_heard("Cues:barrel_shot_sound"), 2);
  EXPECT_EQ(count_heard("Music:change_music 2"), 2);
  EXPECT_FALSE(object) << "gone once its strikes are done";
}

// A building takes 100 per bullet explosion from 1500; a rocket brings it
// down at once. `hits` bullets, then whether it has fallen.
struct BuildingCase {
  int bullets;
  bool rocket;
  bool falls;
};

// Fourteen bullets leave 1500 - 1400 = 100 and the building stands. The fifteenth brings it to
// exactly 0, which is enough. The last row fells an already damaged building with a rocket and
// still expects a single collapse.
TEST_F(ExplosivesTest, ABuildingFallsAtTheFifteenthBulletOrTheFirstRocket) {
  const BuildingCase cases[] = {
      {14, false, false},
      {15, false, true},
      {0, true, true},
      {3, true, true},
  };
  for (const BuildingCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.bullets) + (c.rocket ? " and a rocket" : ""));
    SetUp();
    probe("Soldier", "enemy_soldier", Vec3(3.0f, 0.0f, 0.0f));
    probe("Cues", "interactive_sound");
    on_barrel_explode& building = explosive(true);
    const ObjectRef object = building.game_object().ref();
    // The bullets all land before the next frame, so their damage has to add up at once and not
    // wait for a strike.
    for (int i = 0; i < c.bullets; ++i) building.explode_barrel();
    if (c.rocket) building.explode_barrel_rocket();
    frame();
    EXPECT_EQ(!object, c.falls);
    EXPECT_EQ(count_heard("Soldier:die_with_building"), c.falls ? 1 : 0);
    EXPECT_EQ(count_heard("Cues:building_blast_sound"), c.falls ? 1 : 0);
    EXPECT_EQ(count_heard("Soldier:start_shooting"), c.falls ? 1 : 0);
    // Health is read only while the building stands, because `building` refers to a destroyed
    // object otherwise.
    if (!c.falls) {
      EXPECT_FLOAT_EQ(building.health, 1500.0f - 100.0f * static_cast<float>(c.bullets));
    }
  }
}

// The soldier is removed in the gap between the explosion and its strike. No cue or music object
// exists either, and the barrel must still finish and go.
TEST_F(ExplosivesTest, ASoldierGoneBeforeTheStrikeIsSkippedAndMissingCuesAreQuiet) {
  GameObject& gone = probe("Gone", "enemy_soldier", Vec3(1.0f, 0.0f, 0.0f));
  on_barrel_explode& barrel = explosive(false);
  const ObjectRef object = barrel.game_object().ref();
  barrel.explode_barrel();
  world->destroy(gone);
  frame();
  EXPECT_TRUE(journal().empty());
  EXPECT_FALSE(object);
}

// The rocket's two rings by distance: (min, max, soldier's distance, damage).
struct RocketRing {
  float min_distance;
  float max_distance;
  float distance;
  int damage;  // 0: none sent
};

// Both limits are exclusive. With radii 5 and 15, a soldier at 4 takes 1500, one at 5 already
// falls to the outer 50, and one at 15 gets nothing. An inner radius of 0 can't contain even
// distance 0, so the default never deals 1500.
TEST_F(ExplosivesTest, RocketRingsByDistance) {
  const RocketRing cases[] = {
      {0.0f, 15.0f, 10.0f, 50},    // the default radii
      {0.0f, 15.0f, 0.0f, 50},     // no inner ring by default
      {5.0f, 15.0f, 4.0f, 1500},
      {5.0f, 15.0f, 5.0f, 50},
      {5.0f, 15.0f, 15.0f, 0},
  };
  for (const RocketRing& c : cases) {
    SCOPED_TRACE(std::to_string(c.min_distance) + " " + std::to_string(c.distance));
    SetUp();
    // Measured from the point of impact at x 100, not from the origin where the holder would be
    // without the message. The row's distance holds only if the controller moves there first.
    probe("Soldier", "enemy_soldier", Vec3(100.0f + c.distance, 0.0f, 0.0f));
    GameObject& holder = world->create_object("RocketBlast");
    holder.set_tag("rocket_damage_controller");
    auto* rockets = holder.add_component<rocket_damage_controller>();
    rockets->min_explode_distance = c.min_distance;
    rockets->max_explode_distance = c.max_distance;
    world->send(holder, "rocket_hit", Vec3(100.0f, 0.0f, 0.0f));
    EXPECT_EQ(holder.transform().position(), Vec3(100.0f, 0.0f, 0.0f));
    EXPECT_TRUE(journal().empty()) << "the strike waits a frame";
    frame();
    if (c.damage == 0) {
      EXPECT_EQ(count_heard("Soldier:damage_is"), 0);
    } else {
      EXPECT_EQ(count_heard("Soldier:damage_is " + std::to_string(c.damage)), 1);
    }
    // The field keeps 1500 after an inner hit and stays 0 for the outer ring, although 50 was
    // sent.
    EXPECT_EQ(rockets->damage_is, c.damage == 1500 ? 1500.0f : 0.0f);
    // Unlike a barrel, the rocket blast doesn't alert the soldiers.
    EXPECT_EQ(count_heard("Soldier:start_shooting"), 0);
    EXPECT_FALSE(holder.destroyed()) << "the controller waits for the next rocket";
  }
}

}  // namespace
}  // namespace brack::test
