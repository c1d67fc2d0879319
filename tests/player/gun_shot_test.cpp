// What one shot decides: the damage value and target handed to the bullet,
// misses, the first-hit alarm, the miss penalty and the golden hand-off.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_data.h"
#include "core/game_manager.h"
#include "enemies/enemy_damage.h"
#include "platform/assets/model_instance.h"
#include "platform/physics/ragdoll.h"
#include "player/Gun.h"
#include "player/camera_controller.h"
#include "player/gun_fixture.h"
#include "player/player_bullet_mover.h"

namespace brack::test {
namespace {

// Fires single shots at small hand-built scenes and checks what the gun gives the bullet, what it
// counts and whom it tells. A test builds the world, places soldiers or walls, then calls
// live_gun, so levels and scene objects are in place before the gun is enabled. Results come from
// two places: the player_bullet_mover that exists right after Shoot, and the lines the probes
// recorded. The shot counters, the head shot count and the alarm flag are read from Gun itself,
// not from one gun object.
class GunShotTest : public GunTest {
 protected:
  // A soldier root at `at` with one hit collider under it, plus two far
  // soldiers so no shot is the last-soldier golden one.
  GameObject& soldier(const std::string& root_tag, const std::string& collider_tag,
                      const Vec3& at = {0, 0, 20}) {
    // Tests fetch the collider again by the name "Hit" and expect recorded lines under "Soldier",
    // so both names are relied on below.
    GameObject& root = probe("Soldier", root_tag);
    root.transform().set_position(at);
    target("Hit", collider_tag, at, &root);
    return root;
  }
  void decoys() {
    // Both decoys stand at z = -100, behind a camera that looks down +z, so they raise the number
    // of soldiers without getting in the line of fire.
    probe("Decoy1", "enemy_soldier").transform().set_position({100, 0, -100});
    probe("Decoy2", "enemy_soldier").transform().set_position({-100, 0, -100});
  }
  // The clip level is written while the gun is still inactive, and half a second of frames then
  // brings it to ready. For this bolt gun the level is the number of rounds in the clip, so the
  // default 5 covers the three shots a test fires at most, with no bolt or reload in between.
  Gun& live_gun(bool semi = false, int clip_level = 5) {
    game_data::Instance(*world)->ist_clip_size = clip_level;
    Gun& gun = make_gun(semi);
    gun.game_object().set_active(true);
    step(0.5f);
    return gun;
  }
  // Fires and lets the gun come back to ready without moving the bullets.
  void fire(Gun& gun) {
    // A shot leaves the gun cooling down, and Shoot is refused in that state, so without the
    // second of waiting the next fire would do nothing.
    gun.Shoot();
    step(1.0f);
  }
};

TEST_F(GunShotTest, DamageValueAndTargetFollowWhatTheRayHit) {
  struct Case {
    const char* root_tag;
    const char* collider_tag;
    float damage;
    bool target_is_root;
    int misses;
  };
  // A head is worth 150 under the three known root tags. Under another root it drops to 100 and
  // counts as a miss, though the root is still handed over. The blocker and wall rows still make a
  // bullet, with no damage and the collider itself as its target.
  const Case cases[] = {
      {"enemy_soldier", "head", 150, true, 0},
      {"body", "head", 150, true, 0},
      {"Enemy", "head", 150, true, 0},
      {"Untagged", "head", 100, true, 1},  // a head under any other root
      {"enemy_soldier", "body", 50, true, 0},
      {"Untagged", "Enemy", 50, true, 0},  // an "Enemy" collider hands over its root
      {"Untagged", "blocker", 0, false, 1},
      {"Untagged", "wall", 0, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.root_tag) + "/" + c.collider_tag);
    make_world();
    decoys();
    GameObject& root = soldier(c.root_tag, c.collider_tag);
    GameObject& hit = *root.find_child("Hit");
    Gun& gun = live_gun();
    // The marker is set because a head shot without one logs a complaint and is left out of the
    // head shot count.
    gun.head_shot_obj = ObjectRef(&probe("HeadShotBlip"));
    gun.Shoot();
    auto made = bullets();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FLOAT_EQ(made[0]->damage_is, c.damage);
    EXPECT_EQ(made[0]->target_object.get(), c.target_is_root ? &root : &hit);
    EXPECT_EQ(gun.bullet_missed, c.misses);
    // The collider is a unit cube, whose corners lie about 0.87 from its centre, so any point on
    // the struck box passes the 1.2 limit.
    EXPECT_LE(glm::length(made[0]->target - hit.transform().position()), 1.2f);
  }
}

// A gunner rides in a helicopter's tree: a shot at the gunner's head or body
// is handed to the gunner, alive or dead, never to the helicopter carrying
// it, and resolving it hurts the gunner only.
TEST_F(GunShotTest, AShotAtAGunnerIsTheGunnersNotItsHelicopters) {
  for (const char* gunner_tag : {"enemy_soldier", "dead_soldier"}) {
    for (const char* collider_tag : {"head", "body"}) {
      SCOPED_TRACE(std::string(gunner_tag) + "/" + collider_tag);
      make_world();
      decoys();
      // "Enemy" is itself a root tag that takes damage, as the table above shows, so a climb from
      // the collider that went past the gunner would settle on the helicopter.
      GameObject& heli = probe("Heli", "Enemy");
      heli.transform().set_position({0, 0, 20});
      GameObject& gunner = probe("Gunner", gunner_tag, &heli);
      target("Hit", collider_tag, {0, 0, 20}, &gunner);
      Gun& gun = live_gun();
      gun.head_shot_obj = ObjectRef(&probe("HeadShotBlip"));
      gun.Shoot();
      auto made = bullets();
      ASSERT_EQ(made.size(), 1u);
      EXPECT_EQ(made[0]->target_object.get(), &gunner);
      // Only lines recorded after this point are counted. An index is kept instead of an iterator
      // because the list grows while the bullet flies.
      const std::size_t before = heard().size();
      step(2.0f);  // the bullet arrives
      const auto said = [&](const std::string& prefix) {
        return std::count_if(heard().begin() + static_cast<std::ptrdiff_t>(before), heard().end(),
                             [&](const std::string& line) { return line.starts_with(prefix); });
      };
      EXPECT_EQ(said("Heli:damage_is"), 0);
      // A dead gunner is still the bullet's target, which keeps the shot from passing to the
      // helicopter, but no damage message reaches it.
      const bool alive = std::string(gunner_tag) == "enemy_soldier";
      EXPECT_EQ(said("Gunner:damage_is"), alive ? 1 : 0);
    }
  }
}

TEST_F(GunShotTest, TheDamageUpgradeAddsAQuarterALevelToEveryHit) {
  struct Case {
    int damage_level;  // 0: a stat never shown in the shop counts as level 1
    const char* collider_tag;
    float damage;
  };
  // The scale is 1 + 0.25 * (level - 1). Level 2 gives 50 * 1.25 = 62.5 for a body, and level 5
  // doubles a head from 150 to 300. The head rows set no marker, so the damage does not depend on
  // it.
  const Case cases[] = {{0, "body", 50},  {1, "body", 50},  {2, "body", 62.5f},
                        {5, "body", 100}, {3, "head", 225}, {5, "head", 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.damage_level) + " " + c.collider_tag);
    make_world();
    decoys();
    soldier("enemy_soldier", c.collider_tag);
    game_data::Instance(*world)->ist_damage = c.damage_level;
    Gun& gun = live_gun();
    gun.Shoot();
    auto made = bullets();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FLOAT_EQ(made[0]->damage_is, c.damage);
  }
}

TEST_F(GunShotTest, ShotsFiredAndShotsThatHitAreCountedForTheStars) {
  make_world();
  decoys();
  soldier("enemy_soldier", "body");
  Gun& gun = live_gun(false, 5);
  fire(gun);
  fire(gun);
  EXPECT_EQ(Gun::shots_fired, 2);
  EXPECT_EQ(Gun::shots_hit, 2);
  // This shot passes far above the soldier, so it adds to the shots fired and leaves the hits at
  // 2.
  aim_at({0, 50, 20});  // into the sky
  fire(gun);
  EXPECT_EQ(Gun::shots_fired, 3);
  EXPECT_EQ(Gun::shots_hit, 2);
}

TEST_F(GunShotTest, StabilitySteadiesTheScopeSway) {
  // The same drift at every level, scaled down: 1 at level 1, a fifth at 5.
  float sway[2] = {};
  const int levels[2] = {1, 5};
  for (int i = 0; i < 2; ++i) {
    make_world();
    // The same seed in both passes makes the random drift repeat, so the stability level is the
    // only difference between the two results.
    Random::instance().seed(3);
    GameObject& player = world->create_object("PlayerRig");
    player.set_tag("Player");
    auto* rig = world->create_object("View", &player).add_component<camera_controller>();
    // The level must be in the record before live_gun, since the rig's sway_scale is checked as
    // soon as the gun is up: 1 for level 1 and 0.2 for level 5.
    game_data::Instance(*world)->zoom = levels[i];
    live_gun();
    EXPECT_FLOAT_EQ(rig->sway_scale, 1.0f / static_cast<float>(levels[i]));
    Gun::Zooming = true;  // the scope is up: the rig sways
    float widest = 0.0f;
    for (int f = 0; f < 240; ++f) {
      step(1.0f / 60.0f);
      widest = std::max(widest, glm::length(rig->noise));
    }
    sway[i] = widest;
  }
  EXPECT_GT(sway[0], 0.0f);
  // The scale is a fifth, and the test asks only for less than half, which leaves room for the way
  // the noise builds up over the frames.
  EXPECT_LT(sway[1], sway[0] * 0.5f);
}

TEST_F(GunShotTest, MissIntoSkyAimsAHundredAndFiftyAheadWithTracer) {
  make_world();
  Gun& gun = live_gun();
  gun.Bullets = load("templates/player/tracer");
  gun.Shoot();
  auto made = bullets();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_FALSE(made[0]->target_object);
  // With nothing to hit there is no target object, so the bullet gets a point 150 units from the
  // camera to fly to.
  EXPECT_NEAR(glm::length(made[0]->target - camera->transform().position()), 150.0f, 1e-3f);
  EXPECT_EQ(gun.bullet_missed, 1);
  EXPECT_NE(world->find_by_path("tracer"), nullptr);
  EXPECT_FALSE(Gun::flag_alarmed);  // nothing hit, nobody alerted
}

TEST_F(GunShotTest, ShotKicksTheViewRigAndTellsTheRagdollWhereItHit) {
  make_world();
  decoys();
  GameObject& player = world->create_object("PlayerRig");
  player.set_tag("Player");
  auto* rig = world->create_object("View", &player).add_component<camera_controller>();
  GameObject& root = soldier("enemy_soldier", "body");
  root.add_component<Ragdoll>();
  auto* receiver = root.add_component<enemy_damage>();
  // The gun reports which body part was struck, so the collider carries a part index that must
  // turn up in the receiver's list.
  root.find_child("Hit")->add_component<MeshPart>()->part_index = 3;
  Gun& gun = live_gun();
  gun.KickPower = 7.0f;
  gun.Shoot();
  EXPECT_FLOAT_EQ(rig->stunY, 7.0f);
  EXPECT_EQ(receiver->parts, std::vector<int>{3});
  EXPECT_NEAR(glm::length(receiver->ray.direction - Vec3(0, 0, 1)), 0.0f, 1e-4f);
}

TEST_F(GunShotTest, HeadShotCountsAndCuesOnlyWithItsMarker) {
  make_world();
  decoys();
  soldier("enemy_soldier", "head");
  probe("Voice", "interactive_sound");
  Gun& gun = live_gun();
  LogCapture log;
  fire(gun);
  EXPECT_TRUE(log.contains("head shot blip is missing"));
  EXPECT_EQ(Gun::head_shot_count, 0);
  EXPECT_EQ(heard_count("Voice:play_head_shot"), 0u);

  GameObject& blip = probe("Blip");
  // The marker starts inactive so that finding it active afterwards proves the shot switched it
  // on.
  blip.set_active(false);
  gun.head_shot_obj = ObjectRef(&blip);
  fire(gun);
  EXPECT_EQ(Gun::head_shot_count, 1);
  EXPECT_TRUE(blip.active_self());
  EXPECT_EQ(heard_count("Voice:play_head_shot"), 1u);
}

TEST_F(GunShotTest, FirstHitAlertsOnceAndActivePanelRearms) {
  make_world();
  decoys();
  soldier("enemy_soldier", "body");
  GameObject& music = probe("Music");
  Gun& gun = live_gun();
  gun.ingame_music = ObjectRef(&music);
  fire(gun);
  fire(gun);
  EXPECT_EQ(heard_count("Soldier:start_shooting"), 1u);
  // The alarm goes to soldiers that were not hit as well, and the second shot must not repeat it.
  EXPECT_EQ(heard_count("Decoy1:start_shooting"), 1u);
  EXPECT_EQ(heard_count("Music:change_music 2"), 1u);
  // active_panel arms the alarm again, so the next hit sends the alert and the music change a
  // second time.
  gun.active_panel();
  step(1.0f);
  fire(gun);
  EXPECT_EQ(heard_count("Soldier:start_shooting"), 2u);
  EXPECT_EQ(heard_count("Music:change_music 2"), 2u);
}

TEST_F(GunShotTest, TwoMissesAfterTheAlarmCostThePlayerByLevel) {
  struct Case {
    int level;
    bool semi;
    bool machine;
    int expected;  // 0: no penalty
  };
  // The price falls from 12 to 6 between levels 7 and 8. Semi-automatic and machine guns pay
  // nothing, which the last two rows check at a level where the bolt gun would pay 12.
  const Case cases[] = {{1, false, false, 12}, {7, false, false, 12}, {8, false, false, 6},
                        {20, false, false, 6}, {7, true, false, 0},   {7, false, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // The recorded lines outlive the world, so a payment from an earlier row would be counted
    // again without this.
    gun_test_probe::heard().clear();
    make_world();
    GameManager::level_no = c.level;
    decoys();
    soldier("enemy_soldier", "body");
    target("Wall", "wall", {20, 0, 0});
    probe("PlayerRig", "Player");
    Gun& gun = live_gun(c.semi);
    gun.is_machine_gun = c.machine;
    fire(gun);  // the hit that raises the alarm
    aim_at({20, 0, 0});
    fire(gun);
    EXPECT_EQ(gun.cons_bullet_miss, 1);
    fire(gun);
    // The second miss in a row sets the counter back to zero, and this holds for the guns that pay
    // nothing too.
    EXPECT_EQ(gun.cons_bullet_miss, 0);
    const std::size_t paid = heard_count("PlayerRig:make_damage " + std::to_string(c.expected));
    EXPECT_EQ(paid, c.expected ? 1u : 0u);
    if (!c.expected) {
      // Looking for "make_damage 0" would overlook a payment of another size, so the rows without
      // a penalty search the lines for the message name alone.
      for (const auto& line : heard()) EXPECT_EQ(line.find("make_damage"), std::string::npos);
    }
  }
}

TEST_F(GunShotTest, LastSoldierHeadShotIsGoldenAndFiresNoBullet) {
  make_world();
  // No decoys here: this soldier is the only one left, which together with the head collider makes
  // the shot golden.
  soldier("enemy_soldier", "head");
  Gun& gun = live_gun();
  gun.golden_bullet_obj = load("templates/player/tracer");
  gun.Shoot();
  EXPECT_TRUE(bullets().empty());
  EXPECT_EQ(heard_count("Soldier:golden_shot_stop_navmesh_agent"), 1u);
  EXPECT_NE(world->find_by_path("tracer"), nullptr);
}

TEST_F(GunShotTest, LastSoldierBodyColliderIsNotGolden) {
  make_world();
  soldier("enemy_soldier", "body");
  Gun& gun = live_gun();
  gun.Shoot();
  ASSERT_EQ(bullets().size(), 1u);
  EXPECT_EQ(heard_count("Soldier:golden_shot_stop_navmesh_agent"), 0u);
}

TEST_F(GunShotTest, GoldenRocketStillFiresItsRocket) {
  make_world();
  soldier("enemy_soldier", "head");
  prefs->set_int("rocket_count", 2);
  game_data::Instance(*world)->ist_clip_size = 1;
  Gun& gun = make_gun(false, false);
  // The flag is set before the gun is enabled, with the rocket count already in the store, so that
  // it starts up as a launcher.
  gun.is_rocket_launcher = true;
  gun.game_object().set_active(true);
  step(0.5f);
  gun.Shoot();
  EXPECT_EQ(bullets().size(), 1u);
  // The soldier gets the golden stop message although an ordinary bullet object was made as well,
  // unlike the rifle's golden shot.
  EXPECT_EQ(heard_count("Soldier:golden_shot_stop_navmesh_agent"), 1u);
}

}  // namespace
}  // namespace brack::test
