// The gun holder: start-up selection from the stored weapon, switching and
// its wrap, forwarding to the gun in the hand; and the clip display.
#include <gtest/gtest.h>

#include "core/game_data.h"
#include "core/stored_keys.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/aim_fixture.h"
#include "player/clip_size_manager.h"
#include "player/Gun.h"
#include "player/gun_handdle.h"

namespace brack::test {
namespace {

class AimHolderTest : public AimTest {
 protected:
  // A player with `n` guns under it and the stored weapon number `weapon`.
  GunHanddle& rig(int n, int weapon) {
    // Must be stored before the frame below, in which the holder starts and picks its gun from
    // this value.
    prefs->set_int(keys::weapon_sel_1, weapon);
    player = &world->create_object("Player");
    player->set_tag("Player");
    GameObject& view = world->create_object("View", player);
    Camera* view_cam = view.add_component<Camera>();
    view_cam->field_of_view = 55.0f;
    guns.clear();
    for (int i = 0; i < n; ++i) {
      // The guns sit under the view, two levels below the player, so the holder has to search
      // deeper than its direct children. Creation order gives each gun its index.
      GameObject& g = world->create_object("Gun" + std::to_string(i), &view);
      Gun* gun = g.add_component<Gun>();
      gun->ZoomFOVLists = {30.0f, 20.0f, 10.0f};
      guns.push_back(gun);
    }
    holder = player->add_component<GunHanddle>();
    // Set before the first frame, because the holder's start passes this camera on to each gun.
    holder->FPScamera = Ref<Camera>(view_cam);
    frame();
    return *holder;
  }
  // Returns the indices of all guns marked active, so comparing with a list of one also proves
  // that the others are put away.
  std::vector<int> active() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < guns.size(); ++i)
      if (guns[i]->Active) out.push_back(static_cast<int>(i));
    return out;
  }
  GameObject* player = nullptr;
  GunHanddle* holder = nullptr;
  std::vector<Gun*> guns;
};

TEST_F(AimHolderTest, StartCollectsTheGunsHandsThemTheCameraAndSelectsTheStoredWeapon) {
  GunHanddle& h = rig(4, 2);
  ASSERT_EQ(h.Guns.size(), 4u);
  for (Gun* g : guns) {
    EXPECT_EQ(g->NormalCamera.get(), h.FPScamera.get());
    // 55 is the field of view rig gave the view camera, so the gun has read it from there.
    EXPECT_FLOAT_EQ(g->fovTemp, 55.0f);
  }
  EXPECT_EQ(h.temp, 2);
  EXPECT_EQ(h.GunIndex, 2);
  EXPECT_EQ(h.CurrentGun.get(), guns[2]);
  EXPECT_EQ(active(), std::vector<int>{2});
}

TEST_F(AimHolderTest, StoredWeaponOutsideTheListLeavesNoGunActive) {
  // 4 is just past the last of four guns, 9 is far past it, and -1 lies before the first.
  for (int weapon : {4, 9, -1}) {
    SCOPED_TRACE(weapon);
    // A new world for each value; rig then clears the list of guns, whose pointers belonged to the
    // old one.
    make_world();
    rig(4, weapon);
    EXPECT_TRUE(active().empty());
  }
}

TEST_F(AimHolderTest, NextGunWrapsAtTheListEndOrAtSix) {
  struct Case {
    int guns, from, to;
  };
  // With 7 or 8 guns index 5 goes back to 0, so guns 6 and 7 are not reached by stepping. With 3
  // guns the list end comes first, after index 2. A single gun stays selected.
  const Case cases[] = {{7, 5, 0}, {8, 5, 0}, {7, 4, 5}, {3, 2, 0}, {3, 0, 1}, {1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.guns << " guns from " << c.from);
    make_world();
    GunHanddle& h = rig(c.guns, c.from);
    h.SwitchGunNext();
    EXPECT_EQ(h.GunIndex, c.to);
    EXPECT_EQ(active(), std::vector<int>{c.to});
  }
}

TEST_F(AimHolderTest, NoSwitchWhileTheViewCameraIsOff) {
  GunHanddle& h = rig(3, 1);
  h.FPScamera->set_enabled(false);
  // Index 2 exists, so only the disabled camera can be the reason that the switch is refused.
  h.SwitchGun(2);
  EXPECT_EQ(h.GunIndex, 1);
  EXPECT_EQ(active(), std::vector<int>{1});
}

TEST_F(AimHolderTest, CommandsGoToTheGunInTheHandAndTheThrowerReturnsToTheLevelsGun) {
  GunHanddle& h = rig(8, 1);
  ASSERT_EQ(guns[1]->gunState, 0);  // enabled: ready
  h.Zoom();
  // Zooming and IndexZoom belong to the Gun class and not to one gun, so they are read without
  // naming the gun in the hand.
  EXPECT_TRUE(Gun::Zooming);
  h.ZoomAdjust(1);
  EXPECT_EQ(Gun::IndexZoom, 1);
  h.Zoom();
  EXPECT_FALSE(Gun::Zooming);
  h.Reload();
  EXPECT_EQ(guns[1]->gunState, 3);  // reload requested
  EXPECT_FALSE(guns[2]->Active);  // the others are put away

  h.SwitchGun(7);  // the air-strike thrower
  EXPECT_EQ(active(), std::vector<int>{7});
  // Goes back to index 1, the stored weapon the rig started with.
  world->send(*player, "back_to_gun");
  EXPECT_EQ(active(), std::vector<int>{1});
}

TEST_F(AimHolderTest, HideGunLeavesTheZoomAndHidesTheGun) {
  GunHanddle& h = rig(2, 0);
  Gun::Zooming = true;
  world->send(*player, "hide_gun");
  EXPECT_FALSE(Gun::Zooming);
  EXPECT_FALSE(guns[0]->game_object().active_self());
  // Hiding switches the gun's object off but leaves it the current gun.
  EXPECT_EQ(h.CurrentGun.get(), guns[0]);
}

class AimClipTest : public AimTest {
 protected:
  clip_size_manager& display(int clip) {
    // The clip size has to be in place before the frame below, in which the display starts and
    // shows a full clip.
    game_data::Instance(*world)->current_clipszie = clip;
    GameObject& o = world->create_object("Clip");
    text = world->create_object("Count", &o).add_component<Text>();
    bar = world->create_object("Bar", &o).add_component<Image>();
    auto* m = o.add_component<clip_size_manager>();
    m->bullets = Ref<Text>(text);
    m->bar = Ref<Image>(bar);
    frame();
    return *m;
  }
  Text* text = nullptr;
  Image* bar = nullptr;
};

TEST_F(AimClipTest, DisplayCountsTheClipDown) {
  clip_size_manager& m = display(25);
  EXPECT_EQ(text->text, "25/25");
  EXPECT_FLOAT_EQ(bar->fill_amount, 1.0f);
  struct Case {
    int left;
    const char* text;
    float fill;
  };
  // The fill is what is left divided by the clip size: 24 / 25 = 0.96 and 10 / 25 = 0.4.
  const Case cases[] = {{24, "24/25", 0.96f}, {10, "10/25", 0.4f}, {0, "0/25", 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    world->send(m.game_object(), "set_bullet_active", c.left);
    EXPECT_EQ(text->text, c.text);
    EXPECT_NEAR(bar->fill_amount, c.fill, 1e-6f);
  }
}

TEST_F(AimClipTest, NoLevelClipYetShowsAnEmptyBarNotNaN) {
  clip_size_manager& m = display(0);
  // 5 / 0 has no usable result, so the bar stays empty while the text still shows both numbers.
  m.set_bullet_active(5);
  EXPECT_EQ(text->text, "5/0");
  EXPECT_FLOAT_EQ(bar->fill_amount, 0.0f);
}

}  // namespace
}  // namespace brack::test
