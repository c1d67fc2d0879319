// The assault levels' advance along the move points, the camera's turn
// towards each point, and the paratrooper's drop.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/behaviour_by_name.h"
#include "platform/test_world.h"
#include "vehicles/Parachute.h"
#include "vehicles/Player_move_assult.h"
#include "vehicles/blast_probe.h"
#include "vehicles/camera_lookat.h"
#include "vehicles/speed_giver.h"

namespace brack::test {
namespace {

// Stands in for the zombies' acid spitter, which this folder cannot see.
class spitter_stand_in : public Behaviour {
 public:
  // The local static is built once, on the first call, so each caller gets the same TypeInfo. It
  // carries the name "zombie_acid" and the factory that lets add_component make an instance from
  // the type alone.
  static const TypeInfo& static_type() {
    static const TypeInfo info =
        unregistered_type("zombie_acid", []() -> Behaviour* { return new spitter_stand_in; });
    return info;
  }
  const TypeInfo& type() const override { return static_type(); }
};

// Builds player, camera and gun as a chain of parents, so that moving the player carries the other
// two. The gun's probe journals what the mover tells it. The mover starts disabled because a test
// has to lay its points with chain() before enabling it. The raw pointers belong to the current
// world and are set anew on each SetUp().
class AssaultTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    world = std::make_unique<World>(WorldOptions{});
    player = &world->create_object("Player");
    player->set_tag("Player");
    camera = &world->create_object("MainCamera", player);
    camera->set_tag("MainCamera");
    look = camera->add_component<camera_lookat>();
    // Off at first, so a test that finds it enabled knows that the mover switched it on.
    look->set_enabled(false);
    gun = &world->create_object("Gun", camera);
    gun->set_tag("gun");
    gun->add_component<blast_probe>();
    mover = player->add_component<Player_move_assult>();
    mover->set_enabled(false);  // the level's start enables it
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->frame(1.0f / 60.0f);
  }
  // A chain of points 30 apart along +z, each running at 30 per second.
  void chain(const std::string& marks) {
    // The container carries the tag, and the points are its children in the order of `marks`.
    // "...F" gives P1 to P4 at z 30, 60, 90 and 120, with only P4 a fighting position.
    GameObject& container = world->create_object("MovePoints");
    container.set_tag("player_move_points");
    for (std::size_t i = 0; i < marks.size(); ++i) {
      GameObject& p = world->create_object("P" + std::to_string(i + 1), &container);
      p.transform().set_position(Vec3(0.0f, 0.0f, 30.0f * static_cast<float>(i + 1)));
      auto* record = p.add_component<speed_giver>();
      record->speed = 30.0f;
      record->interjection_point = marks[i] == 'F';
    }
  }
  Vec3 at() const { return player->transform().position(); }

  std::unique_ptr<World> world;
  GameObject *player = nullptr, *camera = nullptr, *gun = nullptr;
  camera_lookat* look = nullptr;
  Player_move_assult* mover = nullptr;
};

// Two seconds pass after both the enabling and an explicit advance, so neither way of starting may
// move the player or set the gun running.
TEST_F(AssaultTest, WithoutMovePointsThePlayerNeverMoves) {
  mover->set_enabled(true);
  world->send(*player, "move_to_next_point");
  frames(120);
  EXPECT_EQ(at(), Vec3(0.0f));
  EXPECT_FALSE(mover->start_moving);
  EXPECT_EQ(count_heard("Gun:run"), 0);
}

TEST_F(AssaultTest, PlainPointsAreRunThroughAndTheGunComesUpAtTheFightingPosition) {
  chain("...F");
  mover->set_enabled(true);
  // Four points and the container make five entries, so an index equals the number in the point's
  // name and the advance begins at 1.
  EXPECT_EQ(mover->move_points.size(), 5u) << "the container is entry 0";
  EXPECT_EQ(mover->current_point, 1);
  EXPECT_EQ(count_heard("Gun:run"), 1);
  // Three seconds at 30 per second reach z 90, which is P3, and the player is still moving because
  // P3 is a plain point.
  frames(60 * 3);  // 90 to the third point, never stopping
  EXPECT_EQ(count_heard("Gun:active_panel"), 0);
  EXPECT_TRUE(mover->start_moving);
  // Two more seconds would cover 60 units, but only 30 are left to P4, so the exact position shows
  // that the player stops there.
  frames(60 * 2);
  EXPECT_EQ(at(), Vec3(0.0f, 0.0f, 120.0f));
  EXPECT_EQ(mover->current_point, 4);
  EXPECT_FALSE(mover->start_moving);
  EXPECT_EQ(count_heard("Gun:active_panel"), 1);
  EXPECT_GE(count_heard("Gun:stop"), 1) << "close to a point the gun is ready again";
}

// Each leg of 30 takes one second, and 90 frames give it one and a half. The first message leads
// from P1 to P2 at z 60. The second finds no further entry and must leave the index at 2, not past
// the end of the list.
TEST_F(AssaultTest, AnAdvanceAtTheLastPointIsIgnored) {
  chain("FF");
  mover->set_enabled(true);
  frames(90);
  world->send(*player, "move_to_next_point");
  frames(90);
  EXPECT_EQ(at(), Vec3(0.0f, 0.0f, 60.0f));
  world->send(*player, "move_to_next_point");
  frames(90);
  EXPECT_EQ(mover->current_point, 2);
  EXPECT_FALSE(mover->start_moving);
  EXPECT_EQ(at(), Vec3(0.0f, 0.0f, 60.0f));
}

TEST_F(AssaultTest, TheCameraTurnsToTheNextPointAndLetsGoWhenClose) {
  chain("F");
  mover->set_enabled(true);
  EXPECT_TRUE(look->enabled());
  EXPECT_EQ(look->current_point, 1);
  frames(1);
  // Rotating the unit z axis gives the direction the camera faces. A z part above 0.99 means
  // within about 8 degrees of straight ahead, where P1 lies.
  const Vec3 forward = camera->transform().rotation() * Vec3(0.0f, 0.0f, 1.0f);
  EXPECT_GT(forward.z, 0.99f);
  frames(60);
  EXPECT_FALSE(look->enabled()) << "within 4 of the point it switches itself off";
}

// `spawn_pos` is left unset. At 15 per second, one second would otherwise show as a drop of 15.
TEST_F(AssaultTest, AParatrooperWithoutALandingPointNeverMoves) {
  GameObject& para = world->create_object("Para");
  para.transform().set_position(Vec3(0.0f, 50.0f, 0.0f));
  para.add_component<Parachute>();
  frames(60);
  EXPECT_EQ(para.transform().position(), Vec3(0.0f, 50.0f, 0.0f));
}

// Lands at 15 per second from 30 up; the canopy goes; with a spitter the
// paratrooper becomes one, without it stays as it is.
TEST_F(AssaultTest, AParatrooperLandsAndTurnsIntoItsSpitterWhenItHasOne) {
  for (bool has_spitter : {false, true}) {
    SCOPED_TRACE(has_spitter);
    // Starts each case in a fresh world, since the first one leaves a landed paratrooper behind.
    SetUp();
    GameObject& landing = world->create_object("Landing");
    landing.transform().set_position(Vec3(5.0f, 0.0f, 5.0f));
    GameObject& para = world->create_object("Para");
    para.transform().set_position(Vec3(5.0f, 30.0f, 5.0f));
    GameObject& canopy = world->create_object("Canopy", &para);
    Behaviour* spitter = nullptr;
    if (has_spitter) {
      spitter = para.add_component(spitter_stand_in::static_type());
      // Disabled here, so that finding it enabled after the landing proves that the drop did it.
      spitter->set_enabled(false);
    }
    auto* drop = para.add_component<Parachute>();
    drop->parachute = canopy.ref();
    drop->spawn_pos = landing.ref();
    // The fall of 30 takes two seconds, or 120 frames. After 60 the paratrooper is halfway down,
    // and the 62 that follow leave two frames to spare.
    frames(60);
    EXPECT_TRUE(canopy.active_self()) << "still in the air after a second";
    frames(62);
    EXPECT_EQ(para.transform().position(), Vec3(5.0f, 0.0f, 5.0f));
    EXPECT_FALSE(canopy.active_self());
    EXPECT_FALSE(drop->once);
    // The drop switches itself off only when it has a spitter to hand over to.
    EXPECT_EQ(drop->enabled(), !has_spitter);
    if (spitter) {
      EXPECT_TRUE(spitter->enabled());
    }
  }
}

}  // namespace
}  // namespace brack::test
