// `brackmoor --headless --bot` plays a level through the binary, only with
// fingers on the touch list, and the state dump tells the outcome.
#include <gtest/gtest.h>

#include <string>

#include "support/dump_view.h"
#include "support/run_game.h"

namespace brack::test {
namespace {

class BotLevel : public ::testing::Test {
 protected:
  // Runs the binary with --bot and `flags`.
  GameRun run(std::vector<std::string> flags) {
    std::vector<std::string> all = {"--bot", "--seed", "7", "--fixed-dt", "0.0166"};
    all.insert(all.end(), flags.begin(), flags.end());
    GameRun r = runner_.run({.flags = all});
    EXPECT_TRUE(r.succeeded()) << r.describe();
    return r;
  }

  GameRunner runner_;
};

// Level 1 on the Outpost: the bot presses start, fights the patrol and the
// wave with each rifle until the level is won, and the run stops by itself
// well before its frame cap.
TEST_F(BotLevel, WinsLevelOne) {
  for (const char* weapon : {"1", "2"}) {
    const GameRun r = run({"--level", "1", "--weapon", weapon, "--frames", "20000"});
    const DumpView dump(r.dump);
    ASSERT_TRUE(dump.valid()) << weapon;
    const auto* gm = dump.find_component("GameManager");
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->at("game_end_called"), true) << weapon;
    EXPECT_EQ(gm->at("is_game_status"), true) << "weapon " << weapon << ": lost";
    EXPECT_EQ(dump.tagged("enemy_soldier").size(), 0u) << weapon;
    EXPECT_GE(dump.class_wide("GameManager.soldier_killed").get<int>(), 1) << weapon;
    EXPECT_GE(dump.class_wide("Gun.head_shot_count").get<int>(), 1) << weapon;
    EXPECT_LT(dump.at("frame").get<long long>(), 20000) << weapon;
    EXPECT_TRUE(dump.logged("bot: level 1 won")) << weapon;
  }
}

}  // namespace
}  // namespace brack::test
