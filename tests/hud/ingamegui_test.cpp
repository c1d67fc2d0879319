// The interface calls the gun makes: the rocket counter and its notice, a
// spent rocket, and the HUD hidden while running and shown once started.
#include <gtest/gtest.h>

#include "core/game_starter.h"
#include "core/interface_mode.h"
#include "hud/InGameGUI.h"
#include "menus/fade.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"
#include "player/aim_fixture.h"

namespace brack::test {
namespace {

// Wires only the HUD, the notice and the rocket count. The interface's other references are not
// set here, so the calls under test have to work without them.
class InGameGUITest : public AimTest {
 protected:
  void SetUp() override {
    AimTest::SetUp();
    GameObject& o = world->create_object("GUI");
    o.set_tag("ingamegui");
    gui = o.add_component<InGameGUI>();
    hud = &world->create_object("Hud", &o);
    notice = &world->create_object("OutOfRockets", &o);
    count = world->create_object("RocketCount", &o).add_component<Text>();
    gui->ingame_penel = hud->ref();
    gui->out_of_rockets = notice->ref();
    gui->rocket_count = Ref<Text>(count);
  }
  InGameGUI* gui = nullptr;
  GameObject* hud = nullptr;
  GameObject* notice = nullptr;
  Text* count = nullptr;
};

TEST_F(InGameGUITest, RocketCounterAndOutOfRocketsNotice) {
  gui->rocket_finished();
  EXPECT_TRUE(notice->active_self());
  world->send(gui->game_object(), "update_rocket_value", 0);
  EXPECT_EQ(count->text, "0");
  EXPECT_TRUE(notice->active_self());  // nothing to hide it for
  // Any rockets at all take the notice away, while the 0 above leaves it up.
  world->send(gui->game_object(), "update_rocket_value", 3);
  EXPECT_EQ(count->text, "3");
  EXPECT_FALSE(notice->active_self());
  // Shown again first, so that the hidden notice below is the work of the message.
  gui->enbale_out_of_rocket();
  world->send(gui->game_object(), "disbale_out_of_rocket");
  EXPECT_FALSE(notice->active_self());
}

TEST_F(InGameGUITest, SpentRocketIsConsumedOnlyWhileTheCountIsAboveZero) {
  probe("Store", "store_item_controller");
  // No count has been given yet, so it is zero and the store hears nothing. The probe only
  // records, so the count of 2 set next is not lowered by a real controller.
  gui->rocket_used();
  EXPECT_FALSE(heard("Store:consume_rocket"));
  gui->update_rocket_value(2);
  gui->rocket_used();
  EXPECT_TRUE(heard("Store:consume_rocket"));
}

TEST_F(InGameGUITest, HudComesBackOnlyOnceTheLevelHasStarted) {
  GameObject& s = world->create_object("Starter");
  auto* starter = s.add_component<game_starter>();
  // This flag alone does not bring the HUD back; the interface waits for once_called. No frame
  // runs here, so the starter cannot change either flag on its own.
  starter->play_it_is = true;
  gui->deactive_ingame_panel();
  EXPECT_FALSE(hud->active_self());
  world->send(gui->game_object(), "activeate_ingame_panel");
  EXPECT_FALSE(hud->active_self());
  starter->once_called = true;
  world->send(gui->game_object(), "activeate_ingame_panel");
  EXPECT_TRUE(hud->active_self());
}

TEST_F(InGameGUITest, FadeWithoutAnimationLogsAndGoesOn) {
  GameObject& bare = world->create_object("Bare");
  bare.set_tag("fade");
  auto* f = bare.add_component<fade>();
  f->anim_name = "flash";
  // In place before the message is sent, so it catches the line that fade_in logs for the missing
  // component.
  LogCapture capture;
  world->send(bare, "fade_in");
  EXPECT_TRUE(capture.contains("has no Animation"));
}

}  // namespace
}  // namespace brack::test
