// The zombie levels through the binary: the bot clears levels 15 and 20, and
// a zombie that reaches the player's post claws the player's health down by
// its kind's amount once per attack cycle.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/dump_view.h"
#include "support/run_game.h"

using nlohmann::json;

namespace brack::test {
namespace {

struct BotCase {
  int level;
  int kills;  // placed zombies and every wave
};

class ZombieLevelBot : public ::testing::TestWithParam<BotCase> {};

TEST_P(ZombieLevelBot, BotWins) {
  const BotCase c = GetParam();
  GameRunner runner;
  GameArgs a;
  a.flags = {"--bot", "--seed", "7", "--fixed-dt", "0.0166", "--level", std::to_string(c.level), "--frames", "20000"};
  const GameRun run = runner.run(a);
  ASSERT_TRUE(run.succeeded()) << run.describe();
  const DumpView dump(run.dump);
  const json* gm = dump.find_component("GameManager");
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->at("game_end_called"), true);
  EXPECT_EQ(gm->at("is_game_status"), true) << "level " << c.level << " lost";
  EXPECT_EQ(dump.class_wide("GameManager.soldier_killed").get<int>(), c.kills);
  EXPECT_EQ(dump.class_wide("GameManager.waves_completed"), true);
  EXPECT_TRUE(dump.logged("bot: level " + std::to_string(c.level) + " won"));
}

// Level 15: six placed zombies and three waves of four. Level 20: six placed,
// the spitter on its wall, the boss and four waves of five.
INSTANTIATE_TEST_SUITE_P(Levels, ZombieLevelBot, ::testing::Values(BotCase{15, 18}, BotCase{20, 28}));

// Nobody fires: the zombies walk up to the post. While exactly one zombie is
// clawing, each rise of the player's damage is that zombie's kind's blow.
TEST(ZombieLevel, ZombieAtThePostHurtsByItsKindEachCycle) {
  constexpr int kFirst = 30, kLast = 4200, kEvery = 10;
  json actions = json::array({{{"frame", 5}, {"click", "Canvas/StartPanel/StartButton"}}});
  for (int f = kFirst; f <= kLast; f += kEvery)
    actions.push_back({{"frame", f}, {"dump", "f" + std::to_string(f)}, {"only", {"Carrier/Player", "tag:enemy_soldier"}}});
  GameRunner runner;
  GameArgs a;
  a.flags = {"--seed", "7", "--fixed-dt", "0.0166", "--level", "15", "--frames", std::to_string(kLast + 10)};
  a.script = {{"actions", actions}};
  const GameRun run = runner.run(a);
  ASSERT_TRUE(run.succeeded()) << run.describe();
  const DumpView dump(run.dump);
  const std::map<int, float> blow{{0, 5.0f}, {1, 10.0f}, {2, 20.0f}};
  float last_damage = 0.0f;
  int checked = 0;
  for (int f = kFirst; f <= kLast; f += kEvery) {
    const DumpView snap = dump.snapshot("f" + std::to_string(f));
    const json* health = snap.component("Carrier/Player", "player_damage_controller");
    ASSERT_NE(health, nullptr) << f;
    const float damage = health->at("overall_damage").get<float>();
    std::vector<const json*> clawing;
    for (const json* o : snap.tagged("enemy_soldier")) {
      const json& c = o->at("components");
      if (c.contains("zombie_attacking") && c["zombie_attacking"]["attacking"] == true)
        clawing.push_back(&c["zombie_attacking"]);
    }
    if (damage > last_damage && clawing.size() == 1) {
      const int kind = clawing[0]->at("zombie_type_selected").get<int>();
      ASSERT_TRUE(blow.count(kind)) << kind;
      EXPECT_FLOAT_EQ(damage - last_damage, blow.at(kind)) << "frame " << f;
      ++checked;
    }
    last_damage = damage;
    if (health->at("is_player_dead") == true) break;
  }
  EXPECT_GE(checked, 2);
}

// The air-strike button puts the gun away, the thrower calls in the strike
// aircraft, and its run kills every zombie on the field.
TEST(ZombieLevel, AirStrikeGrenadeKillsEveryZombie) {
  GameRunner runner;
  GameArgs a;
  a.flags = {"--seed", "7", "--fixed-dt", "0.0166", "--level", "15", "--frames", "410"};
  a.script = {{"actions", json::array({{{"frame", 5}, {"click", "Canvas/StartPanel/StartButton"}},
                                       {{"frame", 120}, {"click", "Canvas/Hud/AirStrike"}},
                                       {{"frame", 200}, {"dump", "thrown"}}})}};
  const GameRun run = runner.run(a);
  ASSERT_TRUE(run.succeeded()) << run.describe();
  const DumpView dump(run.dump);
  const DumpView thrown = dump.snapshot("thrown");
  EXPECT_NE(thrown.object("AirStrike"), nullptr) << "no strike aircraft called in";
  // The six placed zombies; the waves come afterwards.
  EXPECT_EQ(dump.class_wide("GameManager.soldier_killed").get<int>(), 6);
}

}  // namespace
}  // namespace brack::test
