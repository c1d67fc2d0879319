// A balance near the int's limit: winning, the rewarded video, sharing and
// level 9's air strikes stop at the limit instead of wrapping negative.
#include <gtest/gtest.h>

#include <climits>

#include "core/game_manager.h"
#include "core/stored_keys.h"
#include "hud/hud_fixture.h"
#include "player/Gun.h"

namespace brack::test {
namespace {

class CoinCeiling : public HudTest {};

TEST_F(CoinCeiling, EveryPaymentStopsAtTheLimit) {
  prefs->set_int(keys::total_coins, INT_MAX - 10);
  prefs->set_int(keys::air_strike_count, INT_MAX - 1);
  prefs->set_int(keys::levels_unlocked, 9);
  GameManager::level_no = 9;
  frame();
  GameManager::soldier_killed = 12;
  Gun::head_shot_count = 4;
  world->send(*gui_object, "game_is_ended", true);
  EXPECT_EQ(stored(keys::total_coins), INT_MAX);
  EXPECT_EQ(stored(keys::air_strike_count), INT_MAX);
  world->send(*gui_object, "reward_video_add_coins");
  EXPECT_EQ(stored(keys::total_coins), INT_MAX);
  world->send(*gui_object, "share_btn");
  EXPECT_EQ(stored(keys::total_coins), INT_MAX);
}

}  // namespace
}  // namespace brack::test
