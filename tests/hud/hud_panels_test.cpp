// The HUD during play: health and kill displays, the consumable counts and
// buttons, pause and resume, fire permission, the rocket counter, and the
// three ways out of a level through the loading object.
#include <gtest/gtest.h>

#include "core/game_data.h"
#include "core/game_manager.h"
#include "core/game_manager1.h"
#include "core/interface_mode.h"
#include "core/stored_keys.h"
#include "hud/hud_fixture.h"
#include "platform/net/web_client.h"
#include "platform/services/local_ad_network.h"
#include "player/Gun.h"
#include "promo/ad_network.h"
#include "promo/custom_banner_timer.h"

namespace brack::test {
namespace {

using HudPanelsTest = HudTest;

// The damage is the total taken from 100, not a step: 30 shows 70, and 99 sent after it shows 1.
// Damage past 100 stops at 0, so 150 does not show -50. A negative total keeps the health at 100
// and turns the surplus into shield, so -20 gives 20.
struct HealthCase {
  int damage;
  int shown;
  float bar;
  int shield;
};

TEST_F(HudPanelsTest, HealthDisplayClampsTheNumberAndTheBar) {
  frame();
  EXPECT_EQ(health->text, "100");
  EXPECT_FLOAT_EQ(health_bar->fill_amount, 1.0f);
  const HealthCase cases[] = {
      {0, 100, 1.0f, 0}, {30, 70, 0.7f, 0}, {99, 1, 0.01f, 0},
      {100, 0, 0.0f, 0}, {150, 0, 0.0f, 0}, {-20, 100, 1.0f, 20},
  };
  for (const HealthCase& c : cases) {
    SCOPED_TRACE(c.damage);
    world->send(*gui_object, "health_changes", c.damage);
    EXPECT_EQ(health->text, std::to_string(c.shown));
    EXPECT_EQ(gui->player_health, c.shown);
    // The bar is a rounded fraction of full health, so 0.7 is compared with a small tolerance.
    EXPECT_NEAR(health_bar->fill_amount, c.bar, 1e-5f);
    EXPECT_EQ(gui->shield_value, c.shield);
  }
}

TEST_F(HudPanelsTest, FirstFrameCreatesConsumableDefaultsAndShowsTheCounts) {
  // Stored before the first frame, because that frame fills in the missing keys and then shows the
  // counts.
  prefs->set_int(keys::air_strike_count, 2);
  frame();
  EXPECT_EQ(air->text, "2");  // an existing count is kept
  EXPECT_EQ(medic->text, "2");
  EXPECT_EQ(freeze->text, "10");
  EXPECT_EQ(stored(keys::rocket_count), 1);
  EXPECT_EQ(stored(keys::video_watched), 0);
  EXPECT_EQ(prefs->get_string(keys::like_game), "yes");

  gui->set_items_gui_values(7, 1, 0, 3, 0);
  EXPECT_EQ(air->text, "7");
  EXPECT_EQ(medic->text, "1");
  EXPECT_EQ(freeze->text, "0");
  EXPECT_EQ(gui->total_rocket_pack, 3);
}

TEST_F(HudPanelsTest, KillCountersFollowTheLevelsCount) {
  frame();
  EXPECT_EQ(kills->text, "0");
  // The count is static and the message carries no number, so the interface reads it itself and
  // writes both the HUD text and the end panel's text.
  GameManager::soldier_killed = 4;
  world->send(*gui_object, "update_soldier_killed");
  EXPECT_EQ(kills->text, "4");
  EXPECT_EQ(end_kills->text, "4");
}

TEST_F(HudPanelsTest, FireIsAllowedAThirdOfASecondAfterStart) {
  frame();
  world->send(*gui_object, "start_fire_permission");
  EXPECT_FALSE(gui->can_fire);
  // 0.25 s is 15 frames, still short of a third of a second. The 6 frames of the next wait make
  // 21, or 0.35 s, just past it.
  seconds(0.25f);
  EXPECT_FALSE(gui->can_fire);
  seconds(0.1f);
  EXPECT_TRUE(gui->can_fire);
}

TEST_F(HudPanelsTest, PauseStopsTimeAndResumeRestartsIt) {
  AdNetworkConfig ad_config;
  ad_config.placements["video"].ready = true;
  // The world owns the service, and the raw pointer is kept only to ask later which placements
  // were shown.
  auto* network = world->add_service(std::make_unique<LocalAdNetwork>(*world, ad_config));
  world->add_service(std::make_unique<WebClient>());  // the internet is reachable
  GameObject& ads = world->create_object("Ads");
  ads.set_tag("ads_obj");
  ads.add_component<ad_network>()->InitializeAds();
  GameObject& banner = world->create_object("Banner");
  // The strip is a child of the object with the timer, so hiding the strip leaves the timer's own
  // object active.
  GameObject& strip = world->create_object("Strip", &banner);
  strip.set_active(false);
  banner.add_component<custom_banner_timer>()->banner_obj = strip.ref();
  frame();
  world->send(*gui_object, "pause_btn");
  EXPECT_EQ(world->time().time_scale, 0.0f);
  EXPECT_EQ(interface_mode::Mode, interface_mode::paused);
  EXPECT_FALSE(hud->active_self());
  EXPECT_TRUE(pause->active_self());
  EXPECT_EQ(network->shown(), std::vector<std::string>{"video"});
  EXPECT_TRUE(strip.active_self());  // found by its tag
  EXPECT_TRUE(heard("Main Camera:play_click_sound"));

  world->send(*gui_object, "resume_btn");
  EXPECT_EQ(world->time().time_scale, 1.0f);
  EXPECT_EQ(interface_mode::Mode, interface_mode::playing);
  EXPECT_TRUE(hud->active_self());
  EXPECT_FALSE(pause->active_self());
  EXPECT_FALSE(strip.active_self());
}

// What a button leaves behind, starting from level 4. Only next_btn moves on, to level 5, and asks
// for the weapon selection; restart and home keep level 4.
struct LeaveCase {
  const char* button;
  const char* sent;
  int level_after;
  bool weapon_selection;
};

TEST_F(HudPanelsTest, RestartHomeAndNextGoThroughTheLoadingObject) {
  const LeaveCase cases[] = {
      {"restart_btn", "Loading:start_loading_loaded", 4, false},
      {"home_btn", "Loading:start_loading main_menu", 4, false},
      {"next_btn", "Loading:start_loading main_menu", 5, true},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.button);
    // A fresh world for each case puts the loading object back to inactive and gives the interface
    // its first frame again.
    SetUp();
    GameManager::level_no = 4;
    frame();
    // Pausing sets the time scale to 0 and the next line raises the end flag by hand, so the
    // checks below prove that the button itself undoes both.
    world->send(*gui_object, "pause_btn");
    game_data::is_game_end = true;
    world->send(*gui_object, c.button);
    EXPECT_TRUE(loading->active_self());
    EXPECT_TRUE(heard(c.sent));
    EXPECT_EQ(world->time().time_scale, 1.0f);
    EXPECT_FALSE(game_data::is_game_end);
    EXPECT_EQ(GameManager::level_no, c.level_after);
    EXPECT_EQ(GameManager1::make_weapon_selection, c.weapon_selection);
  }
}

// Time and the end flag are static or world state that outlives the panels, so they have to be
// restored even when there is nothing to load through.
TEST_F(HudPanelsTest, LeavingWithoutALoadingObjectStillRestartsTime) {
  gui->loading_obj = nullptr;
  frame();
  world->send(*gui_object, "pause_btn");
  game_data::is_game_end = true;
  world->send(*gui_object, "home_btn");
  EXPECT_EQ(world->time().time_scale, 1.0f);
  EXPECT_FALSE(game_data::is_game_end);
}

TEST_F(HudPanelsTest, ConsumableButtonsSpendOrOpenTheStore) {
  // The interface finds these two by tag, so the probes stand in for the item controller and the
  // gun.
  probe("Powerups", "store_item_controller");
  probe("Rifle", "gun");
  frame();

  // Has to follow the first frame, which would otherwise show the stored defaults, such as two
  // medic kits, over these zeros.
  gui->set_items_gui_values(0, 0, 0, 0, 0);
  world->send(*gui_object, "air_strike_btn");
  EXPECT_TRUE(store->active_self());
  EXPECT_TRUE(heard("Store:set_prev_panel Hud"));
  EXPECT_FALSE(heard("Rifle:play_hide_anim"));
  // Cleared so that the store lines checked next can only come from the buttons pressed after this
  // point.
  MessageRecorder::heard().clear();
  world->send(*gui_object, "medic_kit_btn");
  EXPECT_TRUE(heard("Store:open_store_panel_no 2"));
  EXPECT_FALSE(heard("Powerups:use_medic_kit"));
  world->send(*gui_object, "freez_btn");
  EXPECT_FALSE(heard("Powerups:use_freez_kit"));
  world->send(*gui_object, "rocket_kit_btn");
  EXPECT_TRUE(heard("Store:open_store_panel_no 1"));

  MessageRecorder::heard().clear();
  store->set_active(false);
  // The freeze count is the last value, not the third: freez_btn reaches the controller here with
  // the third at 0. The store was closed above, so the final check shows that no button opened it.
  gui->set_items_gui_values(1, 1, 0, 0, 1);
  world->send(*gui_object, "air_strike_btn");
  world->send(*gui_object, "medic_kit_btn");
  world->send(*gui_object, "freez_btn");
  EXPECT_TRUE(heard("Rifle:play_hide_anim"));
  EXPECT_TRUE(heard("Powerups:bombard_enemies"));
  EXPECT_TRUE(heard("Powerups:use_medic_kit"));
  EXPECT_TRUE(heard("Powerups:use_freez_kit"));
  EXPECT_FALSE(store->active_self());
}

// The store is told which panel to return to. With the failure panel showing that is Fail, where
// the air strike button in play passes Hud.
TEST_F(HudPanelsTest, BuyOnTheFailurePanelReturnsToIt) {
  frame();
  fail->set_active(true);
  world->send(*gui_object, "buy_btn");
  EXPECT_TRUE(store->active_self());
  EXPECT_TRUE(heard("Store:set_prev_panel Fail"));
  EXPECT_FALSE(fail->active_self());

  // Without a store panel the failure panel stays, with its way out.
  gui->store_panel = nullptr;
  // The first purchase hid the panel, so it is shown again before the second try.
  fail->set_active(true);
  world->send(*gui_object, "buy_btn");
  EXPECT_TRUE(fail->active_self());
}

TEST_F(HudPanelsTest, RocketCounterShowsOnlyForTheRocketLauncher) {
  GameObject& counter = panel("RocketCounter", false);
  gui->rocket_count_left = counter.ref();
  GameObject& gun = world->create_object("Launcher");
  gun.set_tag("gun");
  Gun* launcher = gun.add_component<Gun>();
  launcher->set_enabled(false);  // only its kind matters here
  launcher->is_rocket_launcher = true;
  // No frame runs in this test, so the message handler itself has to look up the gun by its tag
  // and switch the counter at once.
  world->send(*gui_object, "switch_gun");
  EXPECT_TRUE(counter.active_self());
  launcher->is_rocket_launcher = false;
  world->send(*gui_object, "switch_gun");
  EXPECT_FALSE(counter.active_self());
}

TEST_F(HudPanelsTest, SavedMissilesNeverExceedTheRocketsLeft) {
  // Stored before the first frame so that the interface has taken it over when the rocket values
  // arrive.
  prefs->set_int(keys::saved_missiles, 4);
  frame();
  EXPECT_EQ(gui->last_saved_missile_count, 4);
  // The smaller number is kept: 4 saved with 6 left stays 4, and with 2 left it drops to 2.
  world->send(*gui_object, "update_rocket_value", 6);
  EXPECT_EQ(stored(keys::saved_missiles), 4);
  world->send(*gui_object, "update_rocket_value", 2);
  EXPECT_EQ(stored(keys::saved_missiles), 2);
}

TEST_F(HudPanelsTest, ScratchesStayOffOnceTheLevelHasEnded) {
  frame();
  world->send(*gui_object, "active_scracth_panel");
  EXPECT_TRUE(scratch->active_self());
  // Hidden by hand, so that if it shows again after the end, the second message must have done it.
  scratch->set_active(false);
  world->send(*gui_object, "game_is_ended", false);
  world->send(*gui_object, "active_scracth_panel");
  EXPECT_FALSE(scratch->active_self());
}

}  // namespace
}  // namespace brack::test
