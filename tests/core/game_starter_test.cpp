// Level set-up, the start gate and the release of play.
#include "core/game_starter.h"

#include <algorithm>

#include "core/core_fixture.h"
#include "core/game_manager.h"
#include "core/interface_mode.h"
#include "core/stored_keys.h"
#include "platform/core/log.h"
#include "support/frame_step.h"

namespace brack::test {
namespace {


// Checks how a level is prepared, held and released. Switching the starter object on runs the
// set-up at once: it picks the environment, spreads the enemies over its spawn points, chooses the
// carrier's mover and stops time. The first frame then hides the play objects and asks for the
// pictures, and start_the_game lets play go. The level number goes in through the class-wide
// GameManager::level_no, so it must be set before the starter is switched on, as must the
// starter's own fields. Results are read from tags, log lines and the calls the probes heard.
class GameStarterTest : public CoreTest {
 protected:
  // A level scene: the carrier with both movers, the start and tips panels, two
  // objects shown only in play, the interface and the other message takers,
  // and the starter with environments for levels 1 (static, with enemies),
  // 2 (moving) and 3 (enemies but no spawn points).
  game_starter& scene(int level, bool play_it_is = false) {
    make_world();
    GameManager::level_no = level;
    // Starts at 1 so that the zero written by the set-up can be told from a value that was there
    // before.
    prefs->set_int(keys::run, 1);
    GameObject& carrier = world->create_object("Carrier");
    carrier.set_tag("Player");
    carrier.set_active(false);
    // The path flight starts enabled and the other two movers disabled, so a level with a static
    // environment has to switch one off and another on.
    carrier.add_component<StubPathFlight>();
    carrier.add_component<StubHover>()->set_enabled(false);
    carrier.add_component<StubAssaultMove>()->set_enabled(false);
    carrier.set_active(true);
    start_panel = &world->create_object("StartPanel");
    tips_panel = &world->create_object("TipsPanel");
    // Hidden at first, so that a test can tell whether the start showed it.
    tips_panel->set_active(false);
    shown_a = &world->create_object("HudA");
    shown_b = &world->create_object("HudB");
    placement = &world->create_object("Placement");
    // The offset of 100 shows that the environment was moved to its placement: its three spawn
    // points then lie at x 110, 120 and 130.
    placement->transform().set_position({100.0f, 0.0f, 0.0f});
    gui = &probe("GUI", "ingamegui");
    probe("Cues", "interactive_sound");
    probe("Tut", "tut_manager");
    probe("Camera", "MainCamera");
    probe("Ads", "ads_obj");
    probe("Banner", "custom_banner_timer");

    GameObject& holder = world->create_object("Starter");
    // Inactive while the fields are filled; the set-up would otherwise run on empty arrays as soon
    // as the component was added.
    holder.set_active(false);
    auto* gs = holder.add_component<game_starter>();
    gs->play_it_is = play_it_is;
    // Indexed by level number, so element 0 is an empty reference and level 1 uses element 1. The
    // placements below follow the same indexing and must stay in step with it.
    gs->env_array = {DeferredTemplateRef{}, {"templates/core_env"}, {"templates/core_env_moving"},
                     {"templates/core_env_no_points"}};
    gs->env_array_pos = {nullptr, placement, placement, placement};
    // The environment's enemy list refers to these templates by index, so here only 0 and 1 are
    // valid.
    gs->enemy_array = {load("templates/core_enemy_a"), load("templates/core_enemy_b")};
    gs->start_objs = {shown_a, shown_b};
    gs->start_panel = start_panel;
    gs->tips_panel = tips_panel;
    gs->player = &carrier;
    gs->gui_script = gui;
    // Runs the set-up before scene() returns, which is why tests can look at the placed objects
    // without stepping a frame.
    holder.set_active(true);
    return *gs;
  }
  // Searches the carrier's components by registered type name. A reference has to be returned even
  // when nothing matches, so the test is marked as failed and the first component stands in. The
  // carrier must exist and have at least one component.
  Behaviour& mover(const char* type) {
    GameObject* carrier = world->find_with_tag("Player");
    for (const auto& b : carrier->behaviours())
      if (b->type().name == type) return *b;
    ADD_FAILURE() << "no " << type;
    return *carrier->behaviours().front();
  }
  // Keeps the lines in the order they were heard, so the result also shows the order in which the
  // ids were handed out.
  std::vector<std::string> spawn_ids() const {
    std::vector<std::string> out;
    for (const auto& line : heard())
      if (line.find("my_spawn_id") != std::string::npos) out.push_back(line);
    return out;
  }

  GameObject* start_panel = nullptr;
  GameObject* tips_panel = nullptr;
  GameObject* shown_a = nullptr;
  GameObject* shown_b = nullptr;
  GameObject* placement = nullptr;
  GameObject* gui = nullptr;
};

TEST_F(GameStarterTest, SetUpPlacesTheEnvironmentAndCyclesTheSpawnPoints) {
  LogCapture capture;
  game_starter& gs = scene(1);
  EXPECT_EQ(prefs->get_int(keys::run, -1), 0);
  GameObject* env = world->find_with_tag("env");
  ASSERT_NE(env, nullptr);
  EXPECT_FLOAT_EQ(env->transform().position().x, 100.0f);
  EXPECT_FALSE(mover("bird_movement_1").enabled());
  EXPECT_TRUE(mover("heli_static_movement").enabled());

  // Elements 0, 1, 7, -1, 0, 0 over three spawn points: the two bad indices
  // are skipped with a line each and take no spawn point.
  EXPECT_EQ(capture.count("see your input regarding generation of the enemies"), 2u);
  std::vector<GameObject*> a, b;
  // The checks below take each group to be in the order of placement, so they rely on the tag
  // search returning objects in that order.
  for (GameObject* o : world->find_all_with_tag("enemy_soldier"))
    (o->name() == "SoldierA" ? a : b).push_back(o);
  // The valid elements are 0, 1, 0, 0, which makes three of template 0 and one of template 1.
  ASSERT_EQ(a.size(), 3u);
  ASSERT_EQ(b.size(), 1u);
  // The cycle may begin at any of the three points, so the starting one is worked out from the
  // first soldier. At x 120 it is (120 - 110) / 10 = 1.
  const int d = static_cast<int>(a[0]->transform().position().x - 110.0f) / 10;
  ASSERT_GE(d, 0);
  ASSERT_LT(d, 3);
  // Wraps round after the third point. Starting from point 1, the four soldiers stand at 120, 130,
  // 110 and 120.
  auto x_of = [](int point) { return 110.0f + 10.0f * static_cast<float>(point % 3); };
  EXPECT_FLOAT_EQ(b[0]->transform().position().x, x_of(d + 1));
  EXPECT_FLOAT_EQ(a[1]->transform().position().x, x_of(d + 2));
  EXPECT_FLOAT_EQ(a[2]->transform().position().x, x_of(d + 3));
  // Only template 0 is told its spawn id.
  const std::string id = "my_spawn_id ";
  // The ids follow the same cycle but leave out the step taken by the one SoldierB. Starting from
  // point 1 they are 1, 0 and 1.
  EXPECT_EQ(spawn_ids(), (std::vector<std::string>{"SoldierA:" + id + std::to_string(d),
                                                   "SoldierA:" + id + std::to_string((d + 2) % 3),
                                                   "SoldierA:" + id + std::to_string(d)}));
  EXPECT_EQ(gs.level_no, 1);
}

TEST_F(GameStarterTest, LevelNumberFallsBackToOne) {
  struct Case {
    int asked;
    int played;
    bool logged;
  };
  // The environment array has elements 0 to 3, so 4 is the first number past its end. Zero also
  // falls back to level 1, but silently, as no level was asked for that does not exist.
  for (const Case c : {Case{0, 1, false}, Case{2, 2, false}, Case{4, 1, true}, Case{40, 1, true}}) {
    SCOPED_TRACE(c.asked);
    LogCapture capture;
    game_starter& gs = scene(c.asked);
    EXPECT_EQ(gs.level_no, c.played);
    // The fallback is written back to the class-wide number too, so that other code reading it
    // sees the level really being played.
    EXPECT_EQ(GameManager::level_no, c.played);
    EXPECT_EQ(capture.contains("level number is greater than what we have made"), c.logged);
    const bool moving = c.played == 2;
    EXPECT_EQ(mover("bird_movement_1").enabled(), moving);
    EXPECT_EQ(mover("heli_static_movement").enabled(), !moving);
  }
}

TEST_F(GameStarterTest, HandLaidScenesAndMissingEnvironmentsPlaceNothing) {
  // With play_it_is set, the scene's own contents are kept: no environment is placed and the level
  // number is left alone.
  scene(1, true);
  EXPECT_EQ(prefs->get_int(keys::run, -1), 0);  // the run-in still resets
  EXPECT_EQ(world->find_with_tag("env"), nullptr);
  EXPECT_EQ(GameManager::level_no, 1);  // untouched

  // No environment at all, not even for level 1.
  make_world();
  GameManager::level_no = 1;
  GameObject& holder = world->create_object("Starter");
  holder.set_active(false);
  // Both arrays stay empty, so the fallback to level 1 finds nothing either. The set-up must log
  // that and carry on through the next frame.
  holder.add_component<game_starter>();
  LogCapture capture;
  holder.set_active(true);
  world->frame(kDt);
  EXPECT_TRUE(capture.contains("level number is greater than what we have made"));
  EXPECT_EQ(world->find_with_tag("env"), nullptr);
}

TEST_F(GameStarterTest, EnemiesWithoutSpawnPointsAreReportedNotPlaced) {
  LogCapture capture;
  scene(3);
  // The environment itself is still placed; what is dropped is the enemies, because there is no
  // point to put them on.
  EXPECT_NE(world->find_with_tag("env"), nullptr);
  EXPECT_EQ(world->count_with_tag("enemy_soldier"), 0u);
  EXPECT_TRUE(capture.contains("has no spawn points"));
}

TEST_F(GameStarterTest, TheGateHoldsTimeAndTheInterfaceUntilStart) {
  scene(2);
  EXPECT_EQ(world->time().time_scale, 0.0f);
  EXPECT_EQ(interface_mode::Mode, interface_mode::waiting_for_start);
  // Planted after the set-up, so it is the first frame that has to clear it. This scene adds no
  // GameManager component, so the starter does the clearing itself.
  GameManager::soldier_killed = 4;
  world->frame(kDt);
  world->frame(kDt);
  // Exactly zero after two frames: at time scale 0 no play time may build up behind the start
  // panel.
  EXPECT_EQ(world->time().time, 0.0);
  EXPECT_EQ(GameManager::soldier_killed, 0);
  EXPECT_FALSE(shown_a->active_self());
  EXPECT_FALSE(shown_b->active_self());
  EXPECT_TRUE(start_panel->active_self());
  // Level 2 asks for an interstitial; the house pictures refresh every level.
  EXPECT_EQ(heard_count("Ads:check_more_inst_images"), 1u);
  // Two frames have passed, so a count of one also shows that the request is not repeated on each
  // frame.
  EXPECT_EQ(heard_count("Ads:show_default_ad"), 1u);
}

TEST_F(GameStarterTest, LevelOneShowsNoInterstitialAtItsStart) {
  scene(1);
  world->frame(kDt);
  EXPECT_EQ(heard_count("Ads:check_more_inst_images"), 1u);
  EXPECT_EQ(heard_count("Ads:show_default_ad"), 0u);
}

TEST_F(GameStarterTest, StartReleasesPlayOnce) {
  game_starter& gs = scene(1);
  world->frame(kDt);
  // Drops the calls from the set-up and the first frame, so the list compared below holds only
  // what the start itself sends.
  core_probe::heard().clear();
  world->send(gs.game_object(), "start_the_game");
  EXPECT_EQ(world->time().time_scale, 1.0f);
  EXPECT_EQ(interface_mode::Mode, interface_mode::playing);
  EXPECT_TRUE(gs.once_called);
  // The starter switches itself off once play is released, so its per-frame work ends there.
  EXPECT_FALSE(gs.enabled());
  EXPECT_TRUE(shown_a->active_self());
  EXPECT_TRUE(shown_b->active_self());
  EXPECT_FALSE(start_panel->active_self());
  EXPECT_TRUE(tips_panel->active_self());
  EXPECT_TRUE(mover("Player_move_assult").enabled());
  // The comparison covers order as well as content, so moving a call inside start_the_game breaks
  // this test even if the same calls are made.
  const std::vector<std::string> once{
      "Banner:close_btn_banner",  "Tut:custom_start",       "GUI:start_fire_permission",
      "Cues:play_kill_them_all",  "Camera:play_click_sound", "GUI:disbale_ad_panel",
      "GUI:activeate_ingame_panel"};
  EXPECT_EQ(heard(), once);

  // Pressing again, even after pausing, changes nothing.
  world->set_time_scale(0.0f);
  // Puts the game into a state that a second release would visibly undo: time stopped, mode paused
  // and the start panel showing. An accidental second press during a pause must not resume play.
  interface_mode::Mode = interface_mode::paused;
  start_panel->set_active(true);
  world->send(gs.game_object(), "start_the_game");
  EXPECT_EQ(heard(), once);
  EXPECT_EQ(world->time().time_scale, 0.0f);
  EXPECT_EQ(interface_mode::Mode, interface_mode::paused);
  EXPECT_TRUE(start_panel->active_self());
}

TEST_F(GameStarterTest, LaterLevelsKeepTipsHiddenAndTheHudToItself) {
  game_starter& gs = scene(2);
  world->frame(kDt);
  gs.start_the_game();
  // Tips belong to level 1, where the same call shows the panel. The later levels also leave out
  // the message that activates the in-game panel.
  EXPECT_FALSE(tips_panel->active_self());
  EXPECT_EQ(heard_count("GUI:activeate_ingame_panel"), 0u);
  EXPECT_EQ(heard_count("GUI:disbale_ad_panel"), 1u);
}

TEST_F(GameStarterTest, TheKillThemAllCueIsACoinTossAfterLevelOne) {
  int played = 0;
  constexpr int kRuns = 40;
  for (int run = 0; run < kRuns; ++run) {
    // The scene is rebuilt in each round but the record of calls is not, so without this the
    // earlier cues would be counted again.
    core_probe::heard().clear();
    game_starter& gs = scene(2);
    world->frame(kDt);
    gs.start_the_game();
    played += static_cast<int>(heard_count("Cues:play_kill_them_all"));
  }
  // Asks only for a mix of both results. With a fair coin, 40 equal tosses in a row come up about
  // twice in a million million runs, so a false failure is not a practical worry.
  EXPECT_GT(played, 0);
  EXPECT_LT(played, kRuns);
}

TEST_F(GameStarterTest, ReEnablingWaitsForStartAgainWithoutStoppingTime) {
  game_starter& gs = scene(2);
  world->frame(kDt);
  gs.start_the_game();
  // The start switched the component off. Enabling it again brings back the waiting mode, but
  // stopping time is part of the one-time set-up and does not happen again.
  gs.set_enabled(true);
  EXPECT_EQ(interface_mode::Mode, interface_mode::waiting_for_start);
  EXPECT_EQ(world->time().time_scale, 1.0f);
}

TEST_F(GameStarterTest, MissingOptionalObjectsAreSkipped) {
  make_world();
  GameManager::level_no = 1;
  GameObject& holder = world->create_object("Starter");
  holder.set_active(false);
  auto* gs = holder.add_component<game_starter>();
  // Has no placements, and the player, the panels, the play objects and the interface are left
  // unset too. Each missing object may cost its own step, but not the rest of the set-up or the
  // start.
  gs->env_array = {DeferredTemplateRef{}, {"templates/core_env"}};
  gs->enemy_array = {load("templates/core_enemy_a")};
  LogCapture capture;
  holder.set_active(true);
  world->frame(kDt);
  gs->start_the_game();
  world->frame(kDt);
  EXPECT_TRUE(capture.contains("player is not set"));
  EXPECT_TRUE(capture.contains("no placement for level 1"));
  // With a single template, index 1 is out of range as well, so of the elements 0, 1, 7, -1, 0, 0
  // the three zeros remain.
  EXPECT_EQ(world->count_with_tag("enemy_soldier"), 3u);
  EXPECT_EQ(world->time().time_scale, 1.0f);
  EXPECT_EQ(interface_mode::Mode, interface_mode::playing);
}

// A level's environment is read when its level starts: one that cannot be
// read is one error line, and the level starts without it.
TEST_F(GameStarterTest, AnEnvironmentThatCannotBeReadIsOneLine) {
  make_world();
  GameManager::level_no = 1;
  GameObject& holder = world->create_object("Starter");
  holder.set_active(false);
  auto* gs = holder.add_component<game_starter>();
  // The reference holds just a path, so naming a file that does not exist is no error here; it
  // turns up when the set-up reads the environment.
  gs->env_array = {DeferredTemplateRef{}, {"templates/no_such_env"}};
  gs->enemy_array = {load("templates/core_enemy_a")};
  LogCapture capture;
  holder.set_active(true);
  world->frame(kDt);
  EXPECT_EQ(capture.count("the environment of level 1 cannot be read"), 1u);
  // The spawn points are part of the environment, so without it there is nowhere to put enemies,
  // even though their template loaded.
  EXPECT_EQ(world->count_with_tag("enemy_soldier"), 0u);
}

}  // namespace
}  // namespace brack::test
