// The first level's tutorial: its steps and stored "tut" values, the player
// kept from harm only while it runs, and where a later run picks it up.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/level_state.h"
#include "core/stored_keys.h"
#include "hud/hud_fixture.h"
#include "hud/tut_manager.h"
#include "hud/tutorial.h"
#include "hud/tutorial_steps.h"
#include "player/player_damage_controller.h"

namespace brack::test {
namespace {

class TutorialTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    GameManager::level_no = 1;
  }
  // The tutorial object with its five panels and the steps that drive it.
  void make_tutorial(int stored_tut) {
    prefs->set_int(keys::tut, stored_tut);
    holder = &world->create_object("Tutorial");
    holder->set_tag("tutorial");
    tut = holder->add_component<tutorial>();
    for (const char* name : {"Assault", "Sniper", "SniperShoot", "Rpg", "RpgShoot"})
      world->create_object(name, holder).set_active(false);
    tut->assult_shoot_panel = holder->find_child("Assault")->ref();
    tut->sniper_panel = holder->find_child("Sniper")->ref();
    tut->sniper_shoot_panel = holder->find_child("SniperShoot")->ref();
    tut->rpg_panel = holder->find_child("Rpg")->ref();
    tut->rpg_shoot_panel = holder->find_child("RpgShoot")->ref();
    steps = holder->add_component<tutorial_steps>();
  }
  // The one panel showing, or "" for none.
  std::string showing() const {
    std::string out;
    for (GameObject* child : holder->children())
      if (child->active_self()) out += (out.empty() ? "" : ",") + child->name();
    return out;
  }
  player_damage_controller& player_health() {
    GameObject& p = world->create_object("Player");
    p.set_tag("Player");
    return *p.add_component<player_damage_controller>();
  }
  GameObject* holder = nullptr;
  tutorial* tut = nullptr;
  tutorial_steps* steps = nullptr;
};

// Each step: the operation, the stored "tut" after it and the panel shown.
struct Step {
  void (*op)(tutorial&);
  int tut;
  const char* panel;
};

TEST_F(TutorialTest, EachStepStoresItsValueAndShowsItsPanel) {
  make_tutorial(0);
  steps->set_enabled(false);  // the steps are called by hand here
  frame();
  const Step sequence[] = {
      {[](tutorial& t) { t.make_tutoral_true(); }, 1, "Assault"},
      {[](tutorial& t) { t.enemy_dead_with_assult(); }, 2, "Sniper"},
      {[](tutorial& t) { t.shoot_with_sniper(); }, 3, "SniperShoot"},
      {[](tutorial& t) { t.enemy_dead_with_sniper(); }, 4, "Rpg"},
      {[](tutorial& t) { t.shoot_with_rpg(); }, 5, "RpgShoot"},
  };
  for (const Step& s : sequence) {
    s.op(*tut);
    EXPECT_EQ(stored(keys::tut), s.tut);
    EXPECT_EQ(showing(), s.panel);
    EXPECT_TRUE(level_state::is_tut_running);
  }
  tut->complete_tut();
  EXPECT_EQ(stored(keys::tut), 6);
  EXPECT_EQ(showing(), "");
  EXPECT_FALSE(holder->active_self());
  EXPECT_FALSE(level_state::is_tut_running);
}

TEST_F(TutorialTest, AFreshInstallStartsWithTheAssaultPanelAndThePlayerUnharmed) {
  make_tutorial(0);
  player_damage_controller& health = player_health();
  frame();
  frame();
  EXPECT_EQ(stored(keys::tut), 1);
  EXPECT_EQ(showing(), "Assault");
  health.make_damage(30.0f);
  EXPECT_EQ(health.overall_damage, 0.0f);

  // A kill ends the assault step; the sniper hint's button hands over the
  // sniper rifle; the next kill brings the rocket hint.
  GameManager::soldier_killed = 1;
  frame();
  EXPECT_EQ(showing(), "Sniper");
  world->send(*holder, "take_sniper");
  EXPECT_EQ(showing(), "SniperShoot");
  frame();
  EXPECT_EQ(stored(keys::tut), 3) << "no kill since the step began";
  GameManager::soldier_killed = 2;
  frame();
  EXPECT_EQ(showing(), "Rpg");
  world->send(*holder, "take_rockets");
  EXPECT_EQ(stored(keys::tut), 5);
  // Without a tutorial helicopter the first kill with the launcher ends it.
  GameManager::soldier_killed = 3;
  frame();
  EXPECT_EQ(stored(keys::tut), 6);
  EXPECT_FALSE(level_state::is_tut_running);
  health.make_damage(30.0f);
  EXPECT_EQ(health.overall_damage, 30.0f);
}

TEST_F(TutorialTest, AfterCompletionLevelOnePlaysWithoutIt) {
  make_tutorial(6);
  player_damage_controller& health = player_health();
  frames(3);
  EXPECT_FALSE(holder->active_self());
  EXPECT_EQ(stored(keys::tut), 6);
  health.make_damage(30.0f);
  EXPECT_EQ(health.overall_damage, 30.0f);
}

TEST_F(TutorialTest, ARestartMidTutorialKeepsTheStepButNoLongerProtects) {
  make_tutorial(3);
  player_damage_controller& health = player_health();
  frames(2);
  tut->make_tutoral_true();  // acts only at step 0
  EXPECT_EQ(stored(keys::tut), 3);
  EXPECT_EQ(showing(), "SniperShoot") << "the step reached is shown again";
  EXPECT_FALSE(level_state::is_tut_running);
  health.make_damage(30.0f);
  EXPECT_EQ(health.overall_damage, 30.0f);
}

TEST_F(TutorialTest, OnlyTheFirstLevelTeaches) {
  GameManager::level_no = 2;
  make_tutorial(0);
  frames(3);
  EXPECT_EQ(stored(keys::tut), 0);
  EXPECT_EQ(showing(), "");
  EXPECT_FALSE(level_state::is_tut_running);
}

TEST_F(TutorialTest, TheManagerRemembersTheCameraAndPutsTheHelpAway) {
  GameObject& o = world->create_object("TutManager");
  o.set_tag("tut_manager");
  auto* manager = o.add_component<tut_manager>();
  manager->should_show_help = true;
  world->send(o, "custom_start");
  EXPECT_EQ(manager->main_camera_obj.get(), world->find_with_tag("MainCamera"));
  manager->stop_help();
  EXPECT_FALSE(manager->should_show_help);
  EXPECT_FALSE(o.active_self());
}

}  // namespace
}  // namespace brack::test
