// The end of a level: the coins a win pays (and stores), the first win of the
// newest level, level 9's air strikes, a loss, a repeated report, and the
// rate prompt that may follow a win.
#include <gtest/gtest.h>

#include <set>

#include "core/game_data.h"
#include "core/game_manager.h"
#include "core/interface_mode.h"
#include "core/stored_keys.h"
#include "hud/hud_fixture.h"
#include "platform/services/share_sheet.h"
#include "promo/Share.h"
#include "player/Gun.h"

namespace brack::test {
namespace {

// Plays out the end of a level against the in-game GUI and checks what the result pays, stores and
// shows. Each test first writes the stored progress, then has play_level set the level and the
// kill counters, then sends game_is_ended with true for a win or false for a loss. Results are
// read from the GUI component, the stored keys and the panels' active flags. The level and
// counters are statics shared by all tests, and several tests call SetUp again to start a further
// case afresh.
class ScoringTest : public HudTest {
 protected:
  // A level run that ends with these kills; the first frame copies the level.
  void play_level(int level, int soldiers, int humvees, int helis, int head_shots) {
    // The level goes in before the frame and the counters after it, so the GUI already knows its
    // level when the kills appear.
    GameManager::level_no = level;
    frame();
    // Statics outlive a single run, so every counter is assigned, zeros included, and none carries
    // over from an earlier case.
    GameManager::soldier_killed = soldiers;
    GameManager::humvee_destroyed = humvees;
    GameManager::heli_destroyed = helis;
    Gun::head_shot_count = head_shots;
  }
};

struct WinCase {
  const char* name;
  // Equal to the level played (3) this is a first win; 4 means level 3 was beaten before.
  int unlocked_before;
  int multiplier;  // the first win of the newest level pays double
  int unlocked_after;
};

TEST_F(ScoringTest, WinningLevelThreePaysKillsHumveesHelicoptersAndHeadShots) {
  for (const WinCase& c : {WinCase{"first win", 3, 2, 4}, WinCase{"replay", 4, 1, 4}}) {
    SCOPED_TRACE(c.name);
    // Each row needs its own stored values and panels; without this the replay would start from
    // the first win's coins.
    SetUp();
    prefs->set_int(keys::levels_unlocked, c.unlocked_before);
    prefs->set_int(keys::total_coins, 50);
    play_level(3, 10, 2, 1, 3);
    world->send(*gui_object, "game_is_ended", true);

    // (10 k + 2 * 5 + 1 * 10) * multiplier + 3 * 5, with k in {3, 4, 5}.
    const int earned = gui->total_coins;
    // Works the formula backwards, because the value per soldier is random. A first win with k = 4
    // earns (40 + 20) * 2 + 15 = 135, and (135 - 15) / 2 - 20 = 40 gives 4 again. Head shots come
    // off before the division since they are not doubled.
    const int per_soldier = ((earned - 15) / c.multiplier - 20) / 10;
    // The integer divisions above would hide a remainder, so the total is rebuilt from the result
    // and must match exactly.
    EXPECT_EQ(earned, (10 * per_soldier + 20) * c.multiplier + 15);
    EXPECT_GE(per_soldier, 3);
    EXPECT_LE(per_soldier, 5);
    // The GUI's total_coins holds only this level's earnings, while the stored key holds the
    // balance, here 50 from before.
    EXPECT_EQ(stored(keys::total_coins), 50 + earned);
    EXPECT_EQ(stored(keys::levels_unlocked), c.unlocked_after);
    EXPECT_EQ(coins->text, std::to_string(earned));
    EXPECT_EQ(head_shots->text, "3");
    EXPECT_TRUE(success->active_self());
    EXPECT_FALSE(hud->active_self());
    EXPECT_TRUE(heard("Main Camera:play_mission_accomplish_sound"));
  }
}

// One soldier, no other kills and no doubling make the coins earned equal to the soldier's random
// value. The seeds are fixed, 7 to 66, so the outcome is the same on every run.
TEST_F(ScoringTest, EverySoldierValueBetweenThreeAndFiveTurnsUp) {
  std::set<int> seen;
  for (int run = 0; run < 60; ++run) {
    SetUp();
    // Seeded after SetUp, so nothing done there can shift the sequence this run draws from.
    Random::instance().seed(static_cast<std::uint64_t>(run) + 7);
    // Level 3 lies below 9, so this counts as a replay with multiplier 1; a doubled win would put
    // 6, 8 and 10 in the set.
    prefs->set_int(keys::levels_unlocked, 9);
    play_level(3, 1, 0, 0, 0);
    world->send(*gui_object, "game_is_ended", true);
    seen.insert(gui->total_coins);
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
}

// The bonus depends on the same condition as the unlock: the stored level is 9 when level 9 is
// won. The count then goes from 4 to 7 and the unlock to 10.
TEST_F(ScoringTest, FirstWinOfLevelNineAlsoGivesThreeAirStrikes) {
  prefs->set_int(keys::levels_unlocked, 9);
  prefs->set_int(keys::air_strike_count, 4);
  play_level(9, 0, 0, 0, 0);
  world->send(*gui_object, "game_is_ended", true);
  EXPECT_EQ(stored(keys::air_strike_count), 7);
  EXPECT_EQ(stored(keys::levels_unlocked), 10);

  // Winning level 9 again once level 10 is open gives nothing extra.
  SetUp();
  prefs->set_int(keys::levels_unlocked, 10);
  prefs->set_int(keys::air_strike_count, 4);
  play_level(9, 0, 0, 0, 0);
  world->send(*gui_object, "game_is_ended", true);
  EXPECT_EQ(stored(keys::air_strike_count), 4);
  EXPECT_EQ(stored(keys::levels_unlocked), 10);
}

// Uses the same kills as the level 3 win, so coins would show up in the balance if a loss paid
// any.
TEST_F(ScoringTest, ALossShowsTheFailurePanelAndStoresNothing) {
  prefs->set_int(keys::levels_unlocked, 3);
  prefs->set_int(keys::total_coins, 50);
  play_level(3, 10, 2, 1, 3);
  // Both panels are switched on first, otherwise finding them hidden afterwards would prove
  // nothing.
  pause->set_active(true);
  scratch->set_active(true);
  world->send(*gui_object, "game_is_ended", false);
  EXPECT_TRUE(fail->active_self());
  EXPECT_FALSE(success->active_self());
  EXPECT_FALSE(hud->active_self());
  EXPECT_FALSE(pause->active_self());
  EXPECT_FALSE(scratch->active_self());
  EXPECT_EQ(stored(keys::total_coins), 50);
  EXPECT_EQ(stored(keys::levels_unlocked), 3);
  EXPECT_FALSE(heard("Main Camera:play_mission_accomplish_sound"));
}

// The second report contradicts the first, so a changed status, panel or balance would show that
// it had been acted on.
TEST_F(ScoringTest, ARepeatedReportDoesNotScoreTwiceAndTheModeEndsASecondLater) {
  prefs->set_int(keys::levels_unlocked, 5);
  play_level(3, 4, 0, 0, 0);
  world->send(*gui_object, "game_is_ended", true);
  const int first = stored(keys::total_coins);
  // Cleared by hand so that the check below can only pass if the second report sets it again.
  game_data::is_game_end = false;
  world->send(*gui_object, "game_is_ended", false);
  EXPECT_TRUE(game_data::is_game_end);  // set on every report
  EXPECT_EQ(stored(keys::total_coins), first);
  EXPECT_TRUE(gui->game_status);
  EXPECT_TRUE(success->active_self());

  EXPECT_EQ(interface_mode::Mode, interface_mode::playing);
  // 0.9 s and then 0.2 s bracket the one-second delay: still playing at 0.9, ended by 1.1.
  seconds(0.9f);
  EXPECT_EQ(interface_mode::Mode, interface_mode::playing);
  seconds(0.2f);
  EXPECT_EQ(interface_mode::Mode, interface_mode::ended);
}

// The run has no head shots, so of the three ticks only the middle one must stay hidden.
TEST_F(ScoringTest, TheHeadShotTickShowsOnlyAfterAHeadShot) {
  std::vector<GameObject*> ticks;
  for (int i = 0; i < 3; ++i) {
    ticks.push_back(&panel("Tick" + std::to_string(i), false));
    // The order of insertion matters, since the head shot tick is recognised by its index, 1.
    gui->objective_ticks.push_back(ticks.back()->ref());
  }
  play_level(2, 1, 0, 0, 0);
  world->send(*gui_object, "game_is_ended", true);
  EXPECT_TRUE(ticks[0]->active_self());
  EXPECT_FALSE(ticks[1]->active_self());
  EXPECT_TRUE(ticks[2]->active_self());
}

// Follows one balance through three payments: 5 for the humvee, 5 more for the video, then 100 for
// sharing, which makes 110.
TEST_F(ScoringTest, RewardedVideoAndSharePayOnTopOfTheLevelsCoins) {
  prefs->set_int(keys::levels_unlocked, 5);
  prefs->set_int(keys::total_coins, 0);
  play_level(3, 0, 1, 0, 0);  // 5 coins
  world->send(*gui_object, "game_is_ended", true);
  ASSERT_EQ(stored(keys::total_coins), 5);
  world->send(*gui_object, "reward_video_add_coins");
  EXPECT_EQ(stored(keys::total_coins), 10);
  EXPECT_EQ(coins->text, "10");
  EXPECT_TRUE(doubled->active_self());
  // The world takes ownership of the sheet; the returned pointer is only borrowed to count the
  // shares. It is registered before share_btn is sent, so that the share can reach it.
  auto* sheet = world->add_service(std::make_unique<DesktopShareSheet>(false));
  GameObject& sharer = world->create_object("Sharer");
  sharer.add_component<Share>();
  gui->share_script = sharer.ref();
  world->send(*gui_object, "share_btn");
  EXPECT_EQ(sheet->shared().size(), 1u);
  EXPECT_EQ(stored(keys::total_coins), 110);
  EXPECT_EQ(stored(keys::share_us_propmt), 1);
  EXPECT_EQ(coins->text, "110");
  EXPECT_FALSE(share->active_self());
  EXPECT_TRUE(share_added->active_self());
}

// --- the rate prompt after a win ---------------------------------------------

struct RateCase {
  const char* name;
  int level;
  // -1 while the question is unanswered, then 1 for yes or 0 for no.
  int yes_no_rate_us;
  int rate_us_pressed;
  bool question;     // the like-the-game question shows
  bool rate_panel;   // the rate panel shows
  int iterator;      // rate_us_iterator afterwards (1 at start)
};

// Level 1 stays silent whatever was answered. Later levels ask while the answer is -1, and after a
// yes show the rate panel on an even level until the player has rated. The iterator moves from 1
// to 2 only where a yes is stored but the panel is held back.
TEST_F(ScoringTest, RateCheckRules) {
  const RateCase cases[] = {
      {"level 1 never asks", 1, -1, 0, false, false, 1},
      {"level 1 never prompts", 1, 1, 0, false, false, 1},
      {"not asked yet: the question", 2, -1, 0, true, false, 1},
      {"said yes, even level", 4, 1, 0, false, true, 1},
      {"said yes, odd level", 3, 1, 0, false, false, 2},
      {"said yes, already rated", 4, 1, 1, false, false, 2},
      {"said no", 4, 0, 0, false, false, 1},
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Every level played here is far below 99, so each win is a replay and no row unlocks
    // anything.
    prefs->set_int(keys::levels_unlocked, 99);
    prefs->set_int(keys::yes_no_rate_us, c.yes_no_rate_us);
    prefs->set_int(keys::rate_us_pressed, c.rate_us_pressed);
    play_level(c.level, 1, 0, 0, 0);
    world->send(*gui_object, "game_is_ended", true);
    EXPECT_EQ(rate_question->active_self(), c.question);
    EXPECT_EQ(rate->active_self(), c.rate_panel);
    EXPECT_EQ(gui->should_show_rate_us, c.rate_panel);
    // The iterator is static, yet the last row expects 1 after a row that ended at 2, so these
    // values rely on each SetUp putting it back to 1.
    EXPECT_EQ(InGameGUI::rate_us_iterator, c.iterator);
  }
}

TEST_F(ScoringTest, AnsweringTheLikeQuestion) {
  prefs->set_int(keys::levels_unlocked, 99);
  prefs->set_int(keys::yes_no_rate_us, -1);
  play_level(4, 1, 0, 0, 0);
  world->send(*gui_object, "game_is_ended", true);
  ASSERT_TRUE(rate_question->active_self());
  // A yes runs the rate check at once, so the panel appears without another win; level 4 is even
  // and rate_us_pressed is not set yet.
  world->send(*gui_object, "yes_or_no", 1);
  EXPECT_FALSE(rate_question->active_self());
  EXPECT_EQ(stored(keys::yes_no_rate_us), 1);
  EXPECT_TRUE(rate->active_self());  // even level, not rated yet

  world->send(*gui_object, "rate_btn");
  EXPECT_EQ(stored(keys::rate_us_pressed), 1);

  // The other answer needs a fresh GUI and an unanswered question, as the yes and the rating are
  // already stored.
  SetUp();
  prefs->set_int(keys::yes_no_rate_us, -1);
  play_level(4, 1, 0, 0, 0);
  world->send(*gui_object, "game_is_ended", true);
  world->send(*gui_object, "yes_or_no", 0);
  EXPECT_FALSE(rate_question->active_self());
  EXPECT_EQ(stored(keys::yes_no_rate_us), 0);
  EXPECT_FALSE(rate->active_self());
}

}  // namespace
}  // namespace brack::test
