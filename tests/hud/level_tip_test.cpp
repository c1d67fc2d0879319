// The first level's hint goes for good with the first fight or the first
// panel over play, and stays up while neither has happened.
#include <gtest/gtest.h>

#include "core/interface_mode.h"
#include "hud/level_tip.h"
#include "platform/test_world.h"
#include "player/Gun.h"

namespace brack::test {
namespace {

class LevelTipTest : public WorldTest {};

TEST_F(LevelTipTest, GoesWithTheFirstFightOrPanel) {
  struct Case {
    const char* what;
    bool alarm;
    int mode;
    bool shown;
  };
  const Case cases[] = {
      {"quiet play", false, interface_mode::playing, true},
      {"first alarm", true, interface_mode::playing, false},
      {"paused", false, interface_mode::paused, false},
      {"level ended", false, interface_mode::ended, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClassWide::instance().reset_all();
    World world(WorldOptions{});
    GameObject& tip = world.create_object("TipsPanel");
    tip.add_component<level_tip>();
    interface_mode::Mode = interface_mode::playing;
    world.frame(1.0f / 60.0f);
    ASSERT_TRUE(tip.active_self());
    Gun::flag_alarmed = c.alarm;
    interface_mode::Mode = c.mode;
    world.frame(1.0f / 60.0f);
    EXPECT_EQ(tip.active_self(), c.shown);
    // Back in quiet play, shown again by anyone: a tip that went stays gone.
    Gun::flag_alarmed = false;
    interface_mode::Mode = interface_mode::playing;
    tip.set_active(true);
    world.frame(1.0f / 60.0f);
    EXPECT_EQ(tip.active_self(), c.shown);
  }
}

}  // namespace
}  // namespace brack::test
