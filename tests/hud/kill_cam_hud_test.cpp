// The HUD goes away for the kill-cam and comes back with the camera, unless
// it was closed already or the level ended meanwhile.
#include <gtest/gtest.h>

#include "core/interface_mode.h"
#include "core/level_state.h"
#include "hud/kill_cam_hud.h"
#include "platform/test_world.h"

namespace brack::test {
namespace {

class KillCamHudTest : public WorldTest {};

TEST_F(KillCamHudTest, PutsAwayWhatShowsAndBringsItBack) {
  // The mode on return decides: the HUD comes back in play and when paused, but not once the level
  // has ended, when it would cover the end panel.
  struct Case {
    const char* what;
    int mode_at_return;
    bool hud_after;
  };
  const Case cases[] = {
      {"back in play", interface_mode::playing, true},
      {"paused on the way home", interface_mode::paused, true},
      {"the level ended meanwhile", interface_mode::ended, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The mode and the golden bullet flag are static and outlive each case's world, so they are
    // cleared before the next one is built.
    ClassWide::instance().reset_all();
    World world(WorldOptions{});
    GameObject& hud = world.create_object("Hud");
    GameObject& closed = world.create_object("Closed");
    closed.set_active(false);
    auto* hider = world.create_object("Canvas").add_component<kill_cam_hud>();
    hider->hidden_during_kill_cam = {hud.ref(), closed.ref()};
    interface_mode::Mode = interface_mode::playing;
    // One frame of plain play first, so the component sees the flag go from off to on.
    world.frame(1.0f / 60.0f);
    EXPECT_TRUE(hud.active_self());

    level_state::is_golden_bullet = true;
    world.frame(1.0f / 60.0f);
    EXPECT_FALSE(hud.active_self());
    EXPECT_FALSE(closed.active_self());

    // Changed before the flag drops, so the frame that ends the kill-cam already sees the new
    // mode.
    interface_mode::Mode = c.mode_at_return;
    level_state::is_golden_bullet = false;
    world.frame(1.0f / 60.0f);
    EXPECT_EQ(hud.active_self(), c.hud_after);
    EXPECT_FALSE(closed.active_self()) << "a panel closed before stays closed";
  }
}

}  // namespace
}  // namespace brack::test
