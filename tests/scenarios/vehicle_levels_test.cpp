// Carriers and vehicles of the first mission's opening levels through the
// binary: which carrier each level flies, the vehicles its spawner sends and
// where from, the bot bringing down level 9's helicopter and humvee, a loop
// that loses the level at its failing waypoint, and a wave soldier over a
// hovering post that opens fire once it is in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/dump_view.h"
#include "support/game_script.h"
#include "support/run_game.h"

namespace brack::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

enum class Carrier { hover, heli, boat };

struct VehicleRow {
  int level;
  Carrier carrier;
  int humvees;
  int helis;
};

// Levels 1 to 10 as the level sheet lays out their carriers and vehicles
// (level 10's assault advance is not in the game yet: it hovers).
const VehicleRow kVehicles[] = {
    {1, Carrier::hover, 0, 0}, {2, Carrier::hover, 0, 0}, {3, Carrier::hover, 0, 0}, {4, Carrier::hover, 0, 0},
    {5, Carrier::heli, 0, 0},  {6, Carrier::boat, 0, 0},  {7, Carrier::boat, 1, 0},  {8, Carrier::hover, 0, 1},
    {9, Carrier::heli, 1, 1},  {10, Carrier::hover, 1, 0},
};

std::vector<std::string> level_flags(int level) {
  return {"--seed", "7", "--fixed-dt", "0.0166", "--level", std::to_string(level)};
}

bool enabled(const DumpView& dump, const char* type) {
  const json* c = dump.component("Carrier", type);
  return c && c->value("enabled", false);
}

int table_entry(const json& table, int level) {
  return table.is_array() && static_cast<std::size_t>(level) < table.size() ? table[level].get<int>() : -1;
}

// How many points the point list tagged `tag` holds; -1 when there is none.
int points_tagged(const DumpView& dump, const char* tag) {
  for (const json* o : dump.tagged(tag))
    if (o->at("components").contains("class_of_trans"))
      return static_cast<int>(o->at("components")["class_of_trans"]["trasn"].size());
  return -1;
}

TEST(VehicleLevels, EachLevelHasItsCarrierAndTheVehiclesItSends) {
  GameRunner runner;
  std::vector<GameArgs> runs;
  for (const VehicleRow& row : kVehicles) {
    GameArgs a;
    a.flags = level_flags(row.level);
    a.flags.insert(a.flags.end(), {"--frames", "30"});
    a.data_dir = runner.dir() / ("data" + std::to_string(row.level));
    runs.push_back(a);
  }
  const std::vector<GameRun> done = runner.run_all(runs);
  for (std::size_t i = 0; i < done.size(); ++i) {
    const VehicleRow& row = kVehicles[i];
    SCOPED_TRACE("level " + std::to_string(row.level));
    ASSERT_TRUE(done[i].succeeded()) << done[i].describe();
    const DumpView dump(done[i].dump);
    EXPECT_EQ(enabled(dump, "heli_static_movement"), row.carrier == Carrier::hover);
    EXPECT_EQ(enabled(dump, "bird_movement_1"), row.carrier == Carrier::heli);
    EXPECT_EQ(enabled(dump, "bird_movement_Boat"), row.carrier == Carrier::boat);
    // The rig and the carrier's body have boarded.
    EXPECT_NE(dump.object("Carrier/Player"), nullptr);
    EXPECT_NE(dump.object("Carrier/CarrierBody"), nullptr);

    if (row.carrier != Carrier::hover) {
      const char* loop_tag = row.carrier == Carrier::boat ? "boat_wandering_pos" : "heli_wandering_pos";
      const auto loops = dump.tagged(loop_tag);
      ASSERT_EQ(loops.size(), 1u);
      int alerts = 0;
      for (const json* o : dump.objects_with("speed_giver"))
        if (o->at("components")["speed_giver"].value("can_alert", false)) ++alerts;
      EXPECT_GE(alerts, 1) << "the loop wakes the soldiers somewhere";
    }

    const json* spawner = dump.find_component("enemy_spawner");
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(table_entry(spawner->at("number_of_humvees"), row.level), row.humvees);
    EXPECT_EQ(table_entry(spawner->at("number_of_helis"), row.level), row.helis);
    // Every vehicle has a spawn point, and every humvee lane an end.
    if (row.helis > 0) {
      EXPECT_GE(points_tagged(dump, "heli_spawn_pos"), row.helis);
    }
    if (row.humvees > 0) {
      EXPECT_GE(points_tagged(dump, "humvee_spawn_pos"), row.humvees);
      EXPECT_EQ(points_tagged(dump, "humvee_end_pos"), points_tagged(dump, "humvee_spawn_pos"));
    }
  }
}

// The bot plays level 9 on the flying helicopter and wins it, bringing
// down the helicopter and the humvee the spawner sends.
TEST(VehicleLevels, TheBotWinsLevelNineWithItsHelicopterAndHumveeDestroyed) {
  GameRunner runner;
  GameArgs a;
  a.flags = level_flags(9);
  a.flags.insert(a.flags.end(), {"--bot", "--weapon", "2", "--frames", "20000"});
  const GameRun run = runner.run(a);
  ASSERT_TRUE(run.succeeded()) << run.describe();
  const DumpView dump(run.dump);
  const json* gm = dump.find_component("GameManager");
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->at("game_end_called"), true);
  EXPECT_EQ(gm->at("is_game_status"), true) << "lost";
  EXPECT_GE(dump.class_wide("GameManager.heli_destroyed").get<int>(), 1);
  EXPECT_GE(dump.class_wide("GameManager.humvee_destroyed").get<int>(), 1);
  EXPECT_TRUE(dump.logged("bot: level 9 won"));
  // The carrier flew its loop all along.
  const json* loop = dump.component("Carrier", "bird_movement_1");
  ASSERT_NE(loop, nullptr);
  EXPECT_GE(loop->at("current_pt").get<int>(), 1);
}

// The game's content with level 5's loop given a failing waypoint: every
// folder and file linked, the one environment written anew.
fs::path content_with_failing_waypoint(const fs::path& dir) {
  const fs::path source = fs::path(BRACK_SOURCE_DIR) / "content";
  const fs::path copy = dir / "content";
  fs::create_directories(copy / "levels");
  for (const auto& entry : fs::directory_iterator(source))
    if (entry.path().filename() != "levels") fs::create_directory_symlink(entry.path(), copy / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(source / "levels"))
    if (entry.path().filename() != "village_5_env.json") fs::create_symlink(entry.path(), copy / "levels" / entry.path().filename());
  std::ifstream in(source / "levels" / "village_5_env.json");
  json env = json::parse(in);
  bool patched = false;
  for (json& child : env["children"]) {
    if (child.value("name", "") != "Loop") continue;
    for (json& point : child["children"])
      if (point.value("name", "") == "P2") {
        point["components"][0]["can_fail_level"] = true;
        patched = true;
      }
  }
  EXPECT_TRUE(patched) << "level 5 has no waypoint P2";
  std::ofstream(copy / "levels" / "village_5_env.json") << env.dump(1);
  return copy;
}

// Nobody fires: on level 5 the helicopter flies its loop, and with the
// second waypoint failing the level is lost when it gets there; without it
// the same flight loses nothing.
TEST(VehicleLevels, ALoopLevelIsLostAtItsFailingWaypoint) {
  GameRunner runner;
  const fs::path content = content_with_failing_waypoint(runner.dir());
  const json start = script::of(json::array({script::click(5, script::kStartButton)}));
  std::vector<GameArgs> runs(2);
  for (int i = 0; i < 2; ++i) {
    runs[i].flags = level_flags(5);
    runs[i].flags.insert(runs[i].flags.end(), {"--frames", "2400"});
    runs[i].script = start;
    runs[i].data_dir = runner.dir() / ("data" + std::to_string(i));
  }
  runs[0].flags.insert(runs[0].flags.end(), {"--content-dir", content.string()});
  const std::vector<GameRun> done = runner.run_all(runs);
  for (const GameRun& run : done) ASSERT_TRUE(run.succeeded()) << run.describe();

  const DumpView failing(done[0].dump), plain(done[1].dump);
  const json* lost = failing.find_component("GameManager");
  ASSERT_NE(lost, nullptr);
  EXPECT_EQ(lost->at("game_end_called"), true);
  EXPECT_EQ(lost->at("is_game_status"), false);
  EXPECT_EQ(failing.class_wide("GameManager.soldier_killed").get<int>(), 0);
  const json* kept = plain.find_component("GameManager");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->at("game_end_called"), false);
  // Both flew on past the waypoint: losing the level does not stop the loop.
  for (const DumpView* d : {&failing, &plain}) {
    const json* loop = d->component("Carrier", "bird_movement_1");
    ASSERT_NE(loop, nullptr);
    EXPECT_GE(loop->at("current_pt").get<int>(), 2);  // on to the waypoint after P2
  }
}

// Level 2 hovers. After the alarm the first soldiers fall (the script
// kills them); the wave that comes next fights from where it stands, each
// soldier on a spawn id of its own, and fires at the player.
TEST(VehicleLevels, AWaveSoldierOverAHoveringPostFiresAfterTheAlarm) {
  GameRunner runner;
  GameArgs a;
  a.flags = level_flags(2);
  a.flags.insert(a.flags.end(), {"--frames", "900"});
  a.script = script::of(json::array({
      script::click(5, script::kStartButton),
      script::send_tagged(40, "enemy_soldier", "start_shooting", json(), true),
      script::send_tagged(60, "enemy_soldier", "damage_is", 1000, true),
      script::dump(899, "wave"),
  }));
  const GameRun run = runner.run(a);
  ASSERT_TRUE(run.succeeded()) << run.describe();
  const DumpView wave = DumpView(run.dump).snapshot("wave");
  ASSERT_TRUE(wave.valid());
  const auto soldiers = wave.objects_with("enemy_attacking_active_sol");
  ASSERT_EQ(soldiers.size(), 3u) << "level 2's wave of three";
  const int spawn_points = static_cast<int>(wave.find_component("array_start_pos")->at("array_enemy_pos").size());
  std::set<int> ids;
  int fired = 0;
  for (const json* s : soldiers) {
    const json& attack = s->at("components")["enemy_attacking_active_sol"];
    const int id = attack.at("my_spawn_id_is");
    EXPECT_GE(id, 0);
    EXPECT_LT(id, spawn_points);
    ids.insert(id);
    fired += attack.at("bullet_count").get<int>();
  }
  EXPECT_EQ(ids.size(), soldiers.size()) << "the wave shares out its spawn ids";
  EXPECT_GT(fired, 0);
  const json* health = wave.component("Carrier/Player", "player_damage_controller");
  ASSERT_NE(health, nullptr);
  EXPECT_GT(health->at("overall_damage").get<float>(), 0.0f) << "the wave's fire reached the player";
}

}  // namespace
}  // namespace brack::test
