// A level run from a scene file: set-up, start, clearing the field, the end
// report; and the weapon record and mute flags that carry across scenes.
#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "core/game_data.h"
#include "core/game_manager.h"
#include "core/game_manager1.h"
#include "core/game_starter.h"
#include "core/interface_mode.h"
#include "core/stored_keys.h"
#include "platform/core/log.h"
#include "support/frame_step.h"

namespace brack::test {
namespace {


// Runs the pieces of a level together from scene files, then checks what lasts from one scene to
// the next. The first test goes through set-up, start, cleared field and report in the order the
// game does. The others follow the single weapon record: it is made on request, adopted from a
// scene or replaced when there are two, and its lifetime depends on which of these happened. They
// also cover the stored weapon choice and the mute flags.
class LevelRunTest : public CoreTest {
 protected:
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->frame(kDt);
  }
};

TEST_F(LevelRunTest, FromSetUpToTheReportOfAWin) {
  // Must be set before the scene loads, because the level is prepared from this number.
  GameManager::level_no = 1;
  make_world();
  ASSERT_TRUE(world->load_scene_now("core_level"));
  frames(3);
  EXPECT_EQ(world->time().time, 0.0);  // waiting for start
  EXPECT_EQ(world->count_with_tag("enemy_soldier"), 4u);
  EXPECT_FALSE(world->find_by_path("Hud")->active_self());

  world->send(*world->find_by_path("Starter"), "start_the_game");
  EXPECT_TRUE(world->find_by_path("Hud")->active_self());
  EXPECT_TRUE(world->find_by_path("TipsPanel")->active_self());
  frames(30);
  // Raised well after the first frame, which would have cleared it. With four soldiers still
  // standing, the next 30 frames pass several checks without a win.
  GameManager::waves_completed = true;  // the wave manager's last wave is out
  frames(30);
  auto* gm = world->find_by_path("GUI")->get_component<GameManager>();
  EXPECT_FALSE(gm->game_end_called);
  for (GameObject* soldier : world->find_all_with_tag("enemy_soldier")) {
    // A new tag is enough to take a soldier out of the victory check. The kill is counted by hand
    // because nothing here fires a shot.
    soldier->set_tag("dead_soldier");
    ++GameManager::soldier_killed;
  }
  // One full check interval, so a check falls within it wherever the count stood.
  frames(6);
  EXPECT_TRUE(gm->game_end_called);
  frames(30);
  EXPECT_EQ(heard_count("Cues:play_mission_accomplished"), 1u);
  EXPECT_EQ(heard_count("GUI:game_is_ended true"), 1u);
  EXPECT_EQ(GameManager::soldier_killed, 4);
}

TEST_F(LevelRunTest, WeaponRecordIsMadeOnceAndOutlivesTheScene) {
  make_world();
  // Nothing in the world holds a record yet, so the request makes one and marks its object to
  // survive scene loads.
  game_data* made = game_data::Instance(*world);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->game_object().name(), "game_data");
  EXPECT_TRUE(made->game_object().kept_across_loads());
  EXPECT_EQ(game_data::Instance(*world), made);
  // A value other than the default, so that a fresh record under the same name could not pass for
  // this one.
  made->ist_clip_size = 3;
  ASSERT_TRUE(world->load_scene_now("alpha"));
  frames(1);
  ASSERT_TRUE(game_data::has_instance());
  EXPECT_EQ(game_data::Instance(*world), made);
  EXPECT_EQ(made->ist_clip_size, 3);
  // A record the next scene brings along is not the one the game uses.
  EXPECT_EQ(world->find_objects_of_type<game_data>().size(), 1u);
}

TEST_F(LevelRunTest, TheSceneRecordIsAdoptedButGoesWithItsScene) {
  make_world();
  ASSERT_TRUE(world->load_scene_now("core_level"));
  game_data* record = game_data::Instance(*world);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->game_object().name(), "game_data");
  // The default is 1, so a 3 proves that the scene's record was taken over and no new one was
  // made.
  EXPECT_EQ(record->ist_damage, 3);
  EXPECT_FALSE(record->game_object().kept_across_loads());
  ASSERT_TRUE(world->load_scene_now("alpha"));
  // Gives the old scene's objects a frame to go before they are looked for. The adopted record was
  // not marked as kept, so it goes with them.
  frames(1);
  EXPECT_TRUE(world->find_objects_of_type<game_data>().empty());
  // The next request makes the one record that lasts.
  game_data* made = game_data::Instance(*world);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->ist_damage, 1);
  EXPECT_TRUE(made->game_object().kept_across_loads());
}

TEST_F(LevelRunTest, TwoRecordsInTheSceneAreBothThrownOut) {
  make_world();
  GameObject& one = world->create_object("One");
  GameObject& two = world->create_object("Two");
  auto* a = one.add_component<game_data>();
  auto* b = two.add_component<game_data>();
  // Both differ from the default of 1, so the check at the end shows that nothing was carried over
  // from the rejected records.
  a->zoom = 3;
  b->zoom = 3;
  LogCapture capture;
  game_data* record = game_data::Instance(*world);
  EXPECT_TRUE(capture.contains(
      "You have more than one game_data in the scene. You only need 1, it's a singleton!"));
  // The objects are marked as destroyed within the request itself. From here on the old record
  // pointers are compared as addresses and not read through.
  EXPECT_TRUE(one.destroyed());
  EXPECT_TRUE(two.destroyed());
  ASSERT_NE(record, nullptr);
  EXPECT_NE(record, a);
  EXPECT_NE(record, b);
  EXPECT_EQ(record->zoom, 1);
  EXPECT_EQ(game_data::Instance(*world), record);
}

TEST_F(LevelRunTest, SettingTheInstanceTakesOnlyARecord) {
  make_world();
  GameObject& o = world->create_object("Other");
  auto* mine = o.add_component<game_data>();
  auto* other = o.add_component<GameManager1>();
  game_data::set_Instance(mine);
  EXPECT_EQ(game_data::Instance(*world), mine);
  // A component of another type is accepted as an argument but clears the instance, so the next
  // request has to find or make a record again.
  game_data::set_Instance(other);
  EXPECT_FALSE(game_data::has_instance());
}

TEST_F(LevelRunTest, SelectedWeaponOnAFreshInstall) {
  make_world();
  game_data* record = game_data::Instance(*world);
  EXPECT_FALSE(prefs->has(keys::weapon_sel_1));
  // Reading the missing key also stores the default, which is why the key holds 1 on the next
  // line.
  EXPECT_EQ(record->ist_weapon_no(), 1);
  EXPECT_EQ(prefs->get_int(keys::weapon_sel_1), 1);
  record->ist_weapon_no(5);
  EXPECT_EQ(record->ist_weapon_no(), 5);
  prefs->set_string(keys::weapon_sel_1, "five");  // reads as missing
  EXPECT_EQ(record->ist_weapon_no(), 1);
}

TEST_F(LevelRunTest, MuteFlagsAreReadAtCreation) {
  // Stored before the component is created, since the flags are copied into class-wide fields at
  // that moment. The text "yes" reads as muted and "no" as not muted.
  prefs->set_string(keys::Music, "yes");
  prefs->set_string(keys::Sound, "no");
  make_world();
  world->create_object("Settings").add_component<GameManager1>();
  EXPECT_TRUE(GameManager1::isMusicMute);
  EXPECT_FALSE(GameManager1::isSoundMute);
  EXPECT_FALSE(GameManager1::make_weapon_selection);
}

}  // namespace
}  // namespace brack::test
