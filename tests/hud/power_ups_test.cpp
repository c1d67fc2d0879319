// The consumables spent from the HUD: each press writes the store at once
// and the HUD shows the new count; the freeze runs on the scaled clock.
#include <gtest/gtest.h>

#include "core/level_state.h"
#include "core/stored_keys.h"
#include "hud/hud_fixture.h"
#include "hud/store_item_controller.h"
#include "hud/time_controller_for_freez.h"

namespace brack::test {
namespace {

class PowerUpsTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    player = &probe("Player", "Player");
    GameObject& holder = world->create_object("Powerups");
    holder.set_tag("store_item_controller");
    items = holder.add_component<store_item_controller>();
    timer = &world->create_object("FreezeTimer", gui_object);
    timer->set_active(false);
    countdown = timer->add_component<time_controller_for_freez>();
    ring = world->create_object("Ring", timer).add_component<Image>();
    countdown->loading_image = Ref<Image>(ring);
    items->timer_for_freez = timer->ref();
  }
  void stock(int air, int medic, int rockets, int freeze) {
    prefs->set_int(keys::air_strike_count, air);
    prefs->set_int(keys::medic_pack_count, medic);
    prefs->set_int(keys::rocket_count, rockets);
    prefs->set_int(keys::freez_count, freeze);
  }
  GameObject* player = nullptr;
  store_item_controller* items = nullptr;
  GameObject* timer = nullptr;
  time_controller_for_freez* countdown = nullptr;
  Image* ring = nullptr;
};

TEST_F(PowerUpsTest, TheFirstFrameShowsTheStoredCounts) {
  stock(4, 3, 2, 1);
  frame();
  EXPECT_EQ(items->gui_script.get(), gui);
  EXPECT_TRUE(items->can_bombar);
  EXPECT_EQ(air->text, "4");
  EXPECT_EQ(medic->text, "3");
  EXPECT_EQ(freeze->text, "1");
  EXPECT_EQ(gui->total_rocket_pack, 2);
}

// One press of each button on a stock of one: the store and the HUD show 0
// at once, before anything else happens.
struct Press {
  const char* button;
  std::string_view key;
  const char* count;      // the HUD text's object under the interface
  const char* heard;      // what the player hears, or ""
};

TEST_F(PowerUpsTest, EachPressSpendsOneAtOnceAndShowsIt) {
  const Press presses[] = {
      {"air_strike_btn", keys::air_strike_count, "GUI/Air", ""},
      {"medic_kit_btn", keys::medic_pack_count, "GUI/Medic", "Player:use_medic_kit"},
      {"freez_btn", keys::freez_count, "GUI/Freeze", ""},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.button);
    SetUp();
    probe("Soldier", "enemy_soldier");
    stock(1, 1, 1, 1);
    frame();
    world->send(*gui_object, p.button);
    EXPECT_EQ(stored(p.key), 0);
    EXPECT_EQ(world->find_by_path(p.count)->get_component<Text>()->text, "0");
    if (*p.heard) {
      EXPECT_TRUE(heard(p.heard));
    }
    // A second press with none left opens the store instead.
    journal().clear();
    world->send(*gui_object, p.button);
    EXPECT_EQ(stored(p.key), 0);
    EXPECT_TRUE(store->active_self());
  }
}

TEST_F(PowerUpsTest, AMedicKitAtFullHealthIsStillSpent) {
  stock(0, 2, 0, 0);
  frame();
  items->use_medic_kit();
  EXPECT_TRUE(heard("Player:use_medic_kit"));
  EXPECT_EQ(stored(keys::medic_pack_count), 1);
}

TEST_F(PowerUpsTest, FiredRocketsLowerTheStoredCount) {
  stock(0, 0, 2, 0);
  frame();
  gui->rocket_used();
  EXPECT_EQ(stored(keys::rocket_count), 1);
  EXPECT_EQ(gui->total_rocket_pack, 1);
  gui->rocket_used();
  gui->rocket_used();  // none left: nothing more is taken
  EXPECT_EQ(stored(keys::rocket_count), 0);
}

TEST_F(PowerUpsTest, FreezePressedTwiceSpendsOneCharge) {
  probe("Soldier", "enemy_soldier");
  stock(0, 0, 0, 5);
  frame();
  world->send(*gui_object, "freez_btn");
  seconds(1.0f);
  world->send(*gui_object, "freez_btn");
  EXPECT_EQ(stored(keys::freez_count), 4);
  EXPECT_TRUE(level_state::is_freez);
  EXPECT_TRUE(timer->active_self());
}

TEST_F(PowerUpsTest, TheFreezeEndsAfterTenSecondsAndFreesTheButton) {
  probe("Soldier", "enemy_soldier");
  stock(0, 0, 0, 5);
  frame();
  items->use_freez_kit();
  seconds(5.0f);
  EXPECT_NEAR(ring->fill_amount, 0.5f, 0.05f);
  seconds(5.1f);
  EXPECT_FALSE(timer->active_self());
  EXPECT_FALSE(items->can_use);
  EXPECT_FALSE(level_state::is_freez);
  // The next freeze runs the full ten seconds again.
  items->use_freez_kit();
  frame();
  EXPECT_EQ(stored(keys::freez_count), 3);
  EXPECT_NEAR(countdown->total_time, 10.0f, 0.05f);
}

// Ten seconds of scaled time: standing still at time scale 0, stretched at
// the kill-cam's slow motion.
struct FreezeClock {
  float time_scale;
  float real_seconds;
  bool still_running;
};

TEST_F(PowerUpsTest, TheFreezeRunsOnTheScaledClock) {
  const FreezeClock cases[] = {
      {0.0f, 30.0f, true},
      {0.1f, 30.0f, true},   // 3 s of scaled time
      {0.1f, 101.0f, false},
      {1.0f, 10.5f, false},
  };
  for (const FreezeClock& c : cases) {
    SCOPED_TRACE(c.time_scale);
    SetUp();
    probe("Soldier", "enemy_soldier");
    stock(0, 0, 0, 1);
    frame();
    items->use_freez_kit();
    frame();
    world->set_time_scale(c.time_scale);
    seconds(c.real_seconds);
    EXPECT_EQ(timer->active_self(), c.still_running);
  }
}

TEST_F(PowerUpsTest, AFreezeWithNobodyToFreezeSpendsNothing) {
  stock(0, 0, 0, 2);
  frame();
  items->use_freez_kit();
  EXPECT_EQ(stored(keys::freez_count), 2);
  EXPECT_FALSE(timer->active_self());
  EXPECT_FALSE(level_state::is_freez);
  // The button is not left blocked.
  probe("Soldier", "enemy_soldier");
  items->use_freez_kit();
  EXPECT_EQ(stored(keys::freez_count), 1);
}

TEST_F(PowerUpsTest, MakeActiveFreesTheButtonEarly) {
  probe("Soldier", "enemy_soldier");
  stock(0, 0, 0, 3);
  frame();
  items->use_freez_kit();
  world->send(items->game_object(), "make_active");
  items->use_freez_kit();
  EXPECT_EQ(stored(keys::freez_count), 1);
}

}  // namespace
}  // namespace brack::test
