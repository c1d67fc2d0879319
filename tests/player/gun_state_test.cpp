// The gun's state machine: what a shot consumes, when it is refused, the bolt
// cycle, reload requests and the clip sizes the upgrade level gives.
#include <gtest/gtest.h>

#include "core/game_data.h"
#include "platform/core/log.h"
#include "player/Gun.h"
#include "player/gun_fixture.h"
#include "player/mouse_look.h"
#include "player/player_bullet_mover.h"

namespace brack::test {
namespace {

// Takes the gun through its states and checks which shots it accepts, what they use up and how it
// gets back to ready. live_gun builds a new world, writes the clip level and the gun's flags
// before enabling it, and waits half a second so that it starts ready. try_shot then pulls the
// trigger and reports whether a bullet appeared. Tests reach a state either by stepping frames or
// by writing gunState directly. Those that need other levels or a rocket count in place first
// build their world themselves.
class GunStateTest : public GunTest {
 protected:
  Gun& live_gun(int clip_level, bool semi = false, bool infinite = true, bool machine = false) {
    make_world();
    game_data::Instance(*world)->ist_clip_size = clip_level;
    Gun& gun = make_gun(semi, infinite);
    gun.is_machine_gun = machine;
    gun.game_object().set_active(true);
    step(0.5f);
    return gun;
  }
  // Bullets fired so far (each lives 2 s, so count creations instead).
  int shots = 0;
  bool try_shot(Gun& gun) {
    // Rounds, clip and state are packed into one number to compare them in one go: 2 rounds, clip
    // 2 and state 1 give 102002. A refused shot must leave it as it was.
    const int before = gun.AmmoIn + gun.Clip * 1000 + gun.gunState * 100000;
    // The bullet count is taken just before and just after the call, with no frame between, so
    // bullets that expire cannot disturb the comparison.
    const std::size_t had = bullets().size();
    gun.Shoot();
    const bool fired = bullets().size() > had;
    if (fired) ++shots;
    else EXPECT_EQ(before, gun.AmmoIn + gun.Clip * 1000 + gun.gunState * 100000);
    return fired;
  }
};

TEST_F(GunStateTest, ClipSizeComesFromTheUpgradeLevel) {
  struct Case {
    int level;
    bool semi, infinite, machine;
    int clip;
  };
  // With infinite ammunition a semi-automatic gets 25 rounds a level and a machine gun 100, so
  // level 3 gives 75 and level 2 gives 200. The bolt gun and the gun with limited ammunition get
  // the level itself.
  const Case cases[] = {
      {1, true, true, false, 25},  {3, true, true, false, 75}, {1, true, true, true, 100},
      {2, true, true, true, 200},  {3, false, true, false, 3}, {2, true, false, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    Gun& gun = live_gun(c.level, c.semi, c.infinite, c.machine);
    EXPECT_EQ(gun.Clip, c.clip);
    EXPECT_EQ(gun.ClipSize, c.clip);
    EXPECT_EQ(gun.AmmoIn, c.clip);
    EXPECT_EQ(gun.clip_size_bullets, c.clip);
    EXPECT_EQ(game_data::Instance(*world)->current_clipszie, c.clip);
  }
}

TEST_F(GunStateTest, UpgradeLevelsBelowTheFirstPlayAsTheFirst) {
  // A menu that filled the record wrongly once handed a player an empty gun.
  struct Case {
    int clip_level, damage_level, stability_level;
    int clip;        // rifle with infinite ammunition: 25 a level
    float damage;    // hit scale
    float reach;     // zoom threshold
    int warnings;
  };
  // A level below 1 is raised to 1 by itself and the others keep their value: {3, 1, 0} still has
  // 75 rounds. Damage is 1 + 0.25 * (level - 1), so level 3 gives 1.5. Two bad levels in one
  // record still make a single warning.
  const Case cases[] = {
      {1, 1, 1, 25, 1.0f, 25.0f, 0},   {2, 3, 2, 50, 1.5f, 30.0f, 0},
      {0, 1, 1, 25, 1.0f, 25.0f, 1},   {-4, 1, 1, 25, 1.0f, 25.0f, 1},
      {0, 0, -1, 25, 1.0f, 25.0f, 1},  {3, 1, 0, 75, 1.0f, 25.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.clip_level << " " << c.damage_level << " " << c.stability_level);
    make_world();
    game_data* data = game_data::Instance(*world);
    data->ist_clip_size = c.clip_level;
    data->ist_damage = c.damage_level;
    data->zoom = c.stability_level;
    // The capture has to start before the gun is enabled, because the levels are checked and the
    // warning is logged during start-up.
    LogCapture capture;
    Gun& gun = make_gun(true, true);
    gun.game_object().set_active(true);
    step(0.5f);
    EXPECT_EQ(gun.AmmoIn, c.clip);
    EXPECT_EQ(gun.ClipSize, c.clip);
    EXPECT_EQ(data->current_clipszie, c.clip);
    EXPECT_FLOAT_EQ(gun.damage_scale, c.damage);
    EXPECT_FLOAT_EQ(gun.zoom_threshold, c.reach);
    EXPECT_EQ(capture.count("upgrade levels below the first"), static_cast<std::size_t>(c.warnings));
    // A second gun of the rig reads the mended record and says nothing more.
    Gun& spare = make_gun(true, true);
    spare.game_object().set_active(true);
    step(0.1f);
    EXPECT_EQ(spare.AmmoIn, c.clip);
    EXPECT_EQ(capture.count("upgrade levels below the first"), static_cast<std::size_t>(c.warnings));
  }
}

TEST_F(GunStateTest, RefusedShotsConsumeNothing) {
  Gun& gun = live_gun(3);
  ASSERT_TRUE(try_shot(gun));
  EXPECT_EQ(gun.gunState, Gun::cooling_down);
  step(0.1f);
  EXPECT_FALSE(try_shot(gun));  // cooling down (and inside the fire rate)
  step(0.8f);
  ASSERT_EQ(gun.gunState, Gun::ready);
  // These are the states other than ready. Each is written by hand, so the refusal is tested apart
  // from the way the gun gets there.
  for (Gun::GunState busy :
       {Gun::cooling_down, Gun::bolting, Gun::reload_requested, Gun::reloading, Gun::running}) {
    SCOPED_TRACE(busy);
    gun.gunState = busy;
    EXPECT_FALSE(try_shot(gun));
  }
  gun.gunState = Gun::ready;
  // An inactive gun refuses even when ready, and the shot after switching it back on shows that
  // the refusals left it usable.
  gun.Active = false;
  EXPECT_FALSE(try_shot(gun));
  gun.Active = true;
  EXPECT_TRUE(try_shot(gun));
}

TEST_F(GunStateTest, SemiAutoHonoursTheFireRate) {
  Gun& gun = live_gun(1, true);
  int fired = 0;
  for (int frame = 0; frame < 60; ++frame) {  // one second, trigger held
    fired += try_shot(gun) ? 1 : 0;
    world->frame(1.0f / 60.0f);
  }
  // Sixty frames with the trigger held give five shots, about one every 0.2 s, and leave 25 - 5 =
  // 20 rounds.
  EXPECT_EQ(fired, 5);
  EXPECT_EQ(gun.Clip, 20);
}

TEST_F(GunStateTest, BoltActionFiresTheChamberThenBoltsThenReloads) {
  Gun& gun = live_gun(2);  // two cartridges a chamber, two bolt cycles
  std::vector<int> states;
  for (int i = 0; i < 600 && shots < 7; ++i) {
    try_shot(gun);
    world->frame(1.0f / 60.0f);
    // Only changes of state are recorded, so the list does not depend on how many frames each
    // state lasts.
    if (states.empty() || states.back() != gun.gunState) states.push_back(gun.gunState);
  }
  EXPECT_EQ(shots, 7);
  // ready/cool per shot, a bolt after each emptied chamber, one reload once
  // the bolt cycles ran out.
  const std::vector<int> expected = {1, 0, 1, 0, 2, 0, 1, 0, 1, 0, 2, 0, 1, 0, 1, 0, 3, 4, 0, 2, 0};
  std::vector<int> head(states.begin(), states.begin() + std::min(states.size(), expected.size()));
  EXPECT_EQ(head, std::vector<int>(expected.begin(), expected.begin() + head.size()));
  // The comparison above stops at the shorter list, so this makes sure the run got as far as
  // reloading.
  EXPECT_NE(std::find(states.begin(), states.end(), 4), states.end());
}

TEST_F(GunStateTest, ReloadOnlyFromReady) {
  Gun& gun = live_gun(5, true);
  gun.gunState = Gun::bolting;
  gun.Reload();
  EXPECT_EQ(gun.gunState, Gun::bolting);
  gun.gunState = Gun::ready;
  gun.Reload();
  EXPECT_EQ(gun.gunState, Gun::reload_requested);
  step(3.0f);
  EXPECT_EQ(gun.gunState, Gun::ready);
  // The clip was full when the reload was asked for and the request was still accepted. Level 5
  // gives 5 * 25 = 125 again.
  EXPECT_EQ(gun.Clip, 125);
}

TEST_F(GunStateTest, RunPausesTheGunAndStopResumesAnInterruptedReload) {
  Gun& gun = live_gun(1, false, true);
  gun.gun_with_animator = false;
  gun.gunState = Gun::reloading;
  gun.run();
  EXPECT_EQ(gun.gunState, Gun::running);
  EXPECT_FALSE(try_shot(gun));
  gun.stop();
  // An interrupted reload goes back to being requested and so starts over, while a gun that was
  // ready before the run is ready after it.
  EXPECT_EQ(gun.gunState, Gun::reload_requested);
  gun.gunState = Gun::ready;
  gun.run();
  gun.stop();
  EXPECT_EQ(gun.gunState, Gun::ready);
}

TEST_F(GunStateTest, StopGivesThePlayerTheTouchLookBack) {
  Gun& gun = live_gun(1);
  // The player is created after the gun is up, so the gun has to find it when run or stop is
  // called, not at start-up.
  GameObject& player = world->create_object("PlayerRig");
  player.set_tag("Player");
  auto* look = player.add_component<MouseLook>();
  look->set_enabled(false);
  gun.run();
  gun.stop();
  EXPECT_TRUE(look->enabled());
}

TEST_F(GunStateTest, RocketReserveComesFromTheStore) {
  make_world();
  probe("Gui", "ingamegui");
  prefs->set_int("rocket_count", 3);
  Gun& gun = make_gun(false, false);
  gun.is_rocket_launcher = true;
  GameObject& rocket = world->create_object("Rocket", &gun.game_object());
  gun.rocket = ObjectRef(&rocket);
  gun.game_object().set_active(true);
  step(0.5f);
  EXPECT_EQ(gun.AmmoPack, 3);
  EXPECT_EQ(gun.Clip, 0);
  EXPECT_EQ(gun.ClipSize, 1);
  EXPECT_GE(heard_count("Gui:update_rocket_value 3"), 1u);

  ASSERT_TRUE(try_shot(gun));
  EXPECT_FALSE(rocket.active_self());
  EXPECT_EQ(heard_count("Gui:rocket_used"), 1u);
  // One of the three rockets moves from the reserve into the launcher, leaving 2 in reserve and 1
  // loaded, and the rocket model is shown again.
  step(4.0f);  // cool down, reload from the reserve, bolt
  EXPECT_EQ(gun.AmmoPack, 2);
  EXPECT_EQ(gun.AmmoIn, 1);
  EXPECT_TRUE(rocket.active_self());
  EXPECT_GE(heard_count("Gui:update_rocket_value 2"), 1u);

  prefs->set_int("rocket_count", 0);
  // update_rocket reads the new count from the store. The rocket already loaded can still be
  // fired, and the shot after it is refused.
  gun.update_rocket();
  ASSERT_TRUE(try_shot(gun));
  step(2.0f);
  EXPECT_FALSE(try_shot(gun));  // out of rockets: nothing more to fire
  EXPECT_GE(heard_count("Gui:rocket_finished"), 1u);
}

TEST_F(GunStateTest, DesktopKeyFWindsTheMachineGunBarrelUpAndItRunsDown) {
  struct Case {
    bool machine;
    float after_hold;     // lerper after 0.1 s with F held
    float after_release;  // then 0.5 s without it
  };
  // The barrel is at full speed within 0.1 s and loses half of it in the next 0.5 s, one unit a
  // second. The rifle ignores the key.
  const Case cases[] = {{true, 1.0f, 0.5f}, {false, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine ? "machine gun" : "rifle");
    Gun& gun = live_gun(1, false, true, c.machine);
    world->input().set_key("F", true);
    step(0.1f);
    EXPECT_NEAR(gun.lerper, c.after_hold, 1e-4f);
    EXPECT_EQ(gun.spinner_speed > 0.0f, c.machine);
    world->input().set_key("F", false);
    step(0.5f);
    // A frame of running down is about 0.017, so the tolerance of 0.02 allows for being one frame
    // off.
    EXPECT_NEAR(gun.lerper, c.after_release, 0.02f);
  }
}

}  // namespace
}  // namespace brack::test
