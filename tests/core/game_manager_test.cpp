// The victory check, the once-only end decision and its delayed report.
#include "core/game_manager.h"

#include "core/core_fixture.h"
#include "core/game_data.h"
#include "enemies/enemy_spawner.h"
#include "platform/core/log.h"
#include "support/frame_step.h"

namespace brack::test {
namespace {


// Exercises a level's end: a world is built around one GameManager, frames are stepped by hand,
// and the calls that reach the probe objects are compared with the expected ones. The counters and
// the wave flag are class-wide, so they outlive a world, and the component's first frame resets
// them. A test that sets them must therefore run one frame first. Victory is looked for every
// sixth frame, and the decision, its voice cue and the later report to the interface are checked
// as separate steps.
class GameManagerTest : public CoreTest {
 protected:
  // The interface object with the level context and a probe for its report,
  // the voice cues, and a spawner whose tables give level `level` these
  // vehicle targets.
  GameManager& level(int level, int humvees = 0, int helis = 0, bool cues = true) {
    make_world();
    // Set before the component is added: the vehicle targets are already filled in when
    // add_component returns, so a later change of level would come too late for them.
    GameManager::level_no = level;
    GameObject& spawner_obj = world->create_object("Spawner");
    spawner_obj.set_tag("enemy_spawner");
    // Kept inactive until the tables are filled, so that the spawner does not become active with
    // tables that lack the level's entry.
    spawner_obj.set_active(false);
    // The real spawner, held still: only its tables matter here.
    auto* spawner = spawner_obj.add_component<enemy_spawner>();
    spawner->set_enabled(false);
    // Tables are indexed by level number, so level + 1 entries make the last one the entry for
    // this level. With level(3, 2, 1) the humvee table is {0, 0, 0, 2} and the helicopter table
    // {0, 0, 0, 1}. The level must not be negative, or back() would act on an empty table.
    spawner->number_of_humvees.assign(static_cast<std::size_t>(level) + 1, 0);
    spawner->number_of_helis.assign(static_cast<std::size_t>(level) + 1, 0);
    spawner->number_of_humvees.back() = humvees;
    spawner->number_of_helis.back() = helis;
    spawner_obj.set_active(true);
    if (cues) probe("Cues", "interactive_sound");
    GameObject& gui = probe("GUI", "ingamegui");
    // Comes last because the new component looks for the spawner by itself; without one it logs a
    // line and keeps targets of zero.
    return *gui.add_component<GameManager>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->frame(kDt);
  }
  // A bare object with a tag is enough to act as an enemy, since the victory check goes by tags.
  GameObject& tagged(const std::string& name, const std::string& tag) {
    GameObject& o = world->create_object(name);
    o.set_tag(tag);
    return o;
  }
};

// No frame is run here, which pins down that the targets are ready as soon as the component
// exists.
TEST_F(GameManagerTest, TargetsComeFromTheSpawnerTablesOfTheLevel) {
  GameManager& gm = level(3, 2, 1);
  EXPECT_EQ(gm.max_humvee, 2);
  EXPECT_EQ(gm.max_heli, 1);
}

TEST_F(GameManagerTest, MissingSpawnerOrTableEntryMeansNoVehicleTargets) {
  {
    make_world();
    // The capture has to exist before the component does, because the missing spawner is reported
    // while it is being added.
    LogCapture capture;
    GameManager& gm = *probe("GUI", "ingamegui").add_component<GameManager>();
    EXPECT_EQ(gm.max_humvee, 0);
    EXPECT_TRUE(capture.contains("enemy_spawner is not found"));
  }
  {
    GameManager& gm = level(2, 1, 1);
    // The tables built for level 2 end at index 2, so index 7 has no entry. The second component
    // then finds the same spawner but must fall back to zero instead of reading past the end.
    GameManager::level_no = 7;  // beyond the tables
    LogCapture capture;
    GameManager& other = *probe("GUI2").add_component<GameManager>();
    EXPECT_EQ(other.max_humvee, 0);
    EXPECT_EQ(other.max_heli, 0);
    // Reported for the level actually played, once play begins.
    EXPECT_FALSE(capture.contains("no vehicle count for level 7"));
    world->frame(1.0f / 60.0f);
    EXPECT_TRUE(capture.contains("no vehicle count for level 7"));
    (void)gm;
  }
}

// Non-zero leftovers are planted before the world is built, as a previous level would leave them.
// Without the reset, kills and finished waves from one level would count towards victory in the
// next.
TEST_F(GameManagerTest, FirstFrameResetsTheLevelRun) {
  GameManager::humvee_destroyed = 3;
  GameManager::heli_destroyed = 2;
  GameManager::soldier_killed = 9;
  GameManager::waves_completed = true;
  level(1);
  frames(1);
  EXPECT_EQ(GameManager::humvee_destroyed, 0);
  EXPECT_EQ(GameManager::heli_destroyed, 0);
  EXPECT_EQ(GameManager::soldier_killed, 0);
  EXPECT_FALSE(GameManager::waves_completed);
}

// What stands between a finished wave plan and victory.
TEST_F(GameManagerTest, VictoryNeedsWavesDoneNoEnemiesAndEnoughVehicles) {
  struct Case {
    const char* what;
    bool waves;
    const char* enemy_tag;  // a live object with this tag, or null
    int humvees, helis;     // destroyed, of 2 humvees and 1 helicopter
    bool won;
  };
  // Apart from the two winning rows, each row spoils one condition. The last row shows that bodies
  // tagged dead_soldier do not hold up the victory.
  const Case cases[] = {
      {"all done", true, nullptr, 2, 1, true},
      {"waves still to come", false, nullptr, 2, 1, false},
      {"a soldier alive", true, "enemy_soldier", 2, 1, false},
      {"a tower alive", true, "Enemy", 2, 1, false},
      {"a humvee short", true, nullptr, 1, 1, false},
      {"the helicopter not down", true, nullptr, 2, 0, false},
      {"only dead soldiers", true, "dead_soldier", 2, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The record of heard calls is shared by the whole process, so a report from the previous case
    // would spoil this case's count.
    core_probe::heard().clear();
    GameManager& gm = level(4, 2, 1);
    // The counters are set after this frame because the first frame zeroes them; set earlier, even
    // the winning rows would fail.
    frames(1);
    if (c.enemy_tag) tagged("Foe", c.enemy_tag);
    GameManager::waves_completed = c.waves;
    GameManager::humvee_destroyed = c.humvees;
    GameManager::heli_destroyed = c.helis;
    // Long enough for several checks and for the delayed report, so a win that was reported twice
    // would show up in the count.
    frames(60);
    EXPECT_EQ(gm.is_game_end, c.won);
    EXPECT_EQ(gm.game_end_called, c.won);
    EXPECT_EQ(heard_count("GUI:game_is_ended true"), c.won ? 1u : 0u);
  }
}

TEST_F(GameManagerTest, ALevelWithoutVehiclesIsWonOnTheFirstCheck) {
  GameManager& gm = level(2);
  GameObject& soldier = tagged("Soldier", "enemy_soldier");
  frames(1);
  GameManager::waves_completed = true;
  // The first frame leaves the counter at 0, so these six frames end exactly on a check. It fails
  // on the living soldier and starts the count again.
  frames(6);
  EXPECT_FALSE(gm.is_game_end);  // the soldier still stands at the check
  EXPECT_EQ(gm.counter, 0);
  world->destroy(soldier);
  // Five frames bring the counter to 5, one short of a check, so the cleared field has not been
  // noticed yet.
  frames(5);
  EXPECT_FALSE(gm.is_game_end);
  frames(1);  // the next check, six frames after the last
  EXPECT_TRUE(gm.is_game_end);
  EXPECT_TRUE(gm.is_game_status);
}

TEST_F(GameManagerTest, VictoryIsNoticedOnTheSixthFrameAtMost) {
  GameManager& gm = level(1);
  frames(1);
  GameManager::waves_completed = true;
  // The flag may be raised just after a check, which is the longest wait: five frames only count,
  // and the sixth looks.
  frames(5);
  EXPECT_FALSE(gm.is_game_end);
  EXPECT_EQ(gm.counter, 5);
  frames(1);
  EXPECT_TRUE(gm.is_game_end);
  EXPECT_EQ(gm.counter, 0);
  frames(12);
  EXPECT_EQ(gm.counter, 0);  // the check stops once victory is detected
}

TEST_F(GameManagerTest, TheReportFollowsTheCueByFourTenthsOfASecond) {
  GameManager& gm = level(1);
  frames(1);
  GameManager::waves_completed = true;
  frames(6);
  // The cue sounds on the very frame that decides the victory, while the report is still pending.
  EXPECT_EQ(heard(), (std::vector<std::string>{"Cues:play_mission_accomplished"}));
  // Taken after the deciding frame, so the delay is measured from that frame's time. The loop
  // below gives up after one second, and a report that did not come then fails the comparison
  // instead of hanging the test.
  const double decided = world->time().time;
  while (heard().size() < 2 && world->time().time < decided + 1.0) frames(1);
  EXPECT_EQ(heard().back(), "GUI:game_is_ended true");
  // The delay can only run out on a frame boundary, so the report may be up to one frame late; the
  // small extra term absorbs rounding.
  EXPECT_NEAR(world->time().time - decided, 0.4, kDt + 1e-6);
  EXPECT_TRUE(gm.is_game_ended());
}

TEST_F(GameManagerTest, DeathWithinTheDelayAfterVictoryReportsALoss) {
  GameManager& gm = level(1);
  frames(1);
  GameManager::waves_completed = true;
  frames(6);
  ASSERT_TRUE(gm.is_game_end);
  frames(10);
  // The end has already been decided, so this plays no failure cue and starts no second report. It
  // does change the outcome that the pending report will carry.
  world->send(gm.game_object(), "player_dead");
  frames(30);
  EXPECT_EQ(heard(), (std::vector<std::string>{"Cues:play_mission_accomplished",
                                               "GUI:game_is_ended false"}));
}

TEST_F(GameManagerTest, VictoryWithinTheDelayAfterDeathReportsTheWin) {
  // The decision is taken once, but the report carries the outcome as it
  // stands when it goes out.
  GameManager& gm = level(1);
  frames(1);
  gm.player_dead();
  GameManager::waves_completed = true;
  // Six frames reach the next check while the report of the death is still waiting, so the victory
  // is recorded in time to change it.
  frames(6);
  EXPECT_TRUE(gm.is_game_end);
  frames(30);
  EXPECT_EQ(heard(), (std::vector<std::string>{"Cues:play_generic_mission_fail",
                                               "GUI:game_is_ended true"}));
}

TEST_F(GameManagerTest, ASecondEndRequestIsIgnored) {
  GameManager& gm = level(1);
  frames(1);
  world->send(gm.game_object(), "player_dead");
  // Sent in the same frame as the death, so it arrives while the first report is still pending.
  // The third request further down arrives after the report has gone out; both must be dropped.
  world->send(gm.game_object(), "game_lost_called");
  frames(60);
  world->send(gm.game_object(), "player_dead");
  frames(60);
  EXPECT_EQ(heard(), (std::vector<std::string>{"Cues:play_generic_mission_fail",
                                               "GUI:game_is_ended false"}));
  EXPECT_TRUE(gm.game_end_called);
  EXPECT_FALSE(gm.is_game_end);  // a loss does not stop the victory check
}

TEST_F(GameManagerTest, CarrierReachingItsFailingPointLosesTheLevel) {
  GameManager& gm = level(1);
  frames(1);
  // The loss arrives as a message by name and goes through the same once-only decision and delay
  // as a death.
  world->send(gm.game_object(), "game_lost_called");
  frames(30);
  EXPECT_EQ(heard_count("GUI:game_is_ended false"), 1u);
}

TEST_F(GameManagerTest, NoVoiceCuesStillReportsTheEnd) {
  // Leaves out the cue object. The report must not depend on the cue having been played, or the
  // interface would not learn of the end.
  GameManager& gm = level(1, 0, 0, false);
  frames(1);
  gm.player_dead();
  frames(30);
  EXPECT_EQ(heard(), (std::vector<std::string>{"GUI:game_is_ended false"}));
}

TEST_F(GameManagerTest, TheReportWaitsWhilePaused) {
  GameManager& gm = level(1);
  frames(1);
  gm.player_dead();
  // The delay runs on scaled time, so 120 frames at scale 0 bring the report no closer. Once the
  // scale is back at 1, the 30 frames have to cover the whole delay.
  world->set_time_scale(0.0f);
  frames(120);
  EXPECT_EQ(heard_count("GUI:game_is_ended false"), 0u);
  world->set_time_scale(1.0f);
  frames(30);
  EXPECT_EQ(heard_count("GUI:game_is_ended false"), 1u);
}

TEST_F(GameManagerTest, ClassWideFieldsGoBackToProgramStart) {
  GameManager::level_no = 5;
  GameManager::weapon_upgrade_no = 4;
  GameManager::waves_completed = true;
  game_data::is_game_end = true;
  // Puts registered class-wide fields back to their starting values. That is not zero for each of
  // them: weapon_upgrade_no starts at 1.
  ClassWide::instance().reset_all();
  EXPECT_EQ(GameManager::level_no, 0);
  EXPECT_EQ(GameManager::weapon_upgrade_no, 1);
  EXPECT_FALSE(GameManager::waves_completed);
  EXPECT_FALSE(game_data::is_game_end);
  bool listed = false;
  // Looks the field up by its registered name; a field missing from this list would keep its value
  // through a reset.
  for (const auto& e : ClassWide::instance().entries()) listed |= e.name == "GameManager.soldier_killed";
  EXPECT_TRUE(listed);
}

}  // namespace
}  // namespace brack::test
