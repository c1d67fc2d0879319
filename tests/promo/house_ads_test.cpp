// House ads: the interstitial's picture before and after the first cached
// one, never this game, the banner at time scale 0, the more-games cycle.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/services/local_ad_network.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "promo/BannerHandlerScript.h"
#include "promo/Custom_Interstitial.h"
#include "promo/Get_Data_From_Server.h"
#include "promo/ad_network.h"
#include "promo/custom_banner_timer.h"
#include "promo/more_games.h"
#include "promo/promo_fixture.h"

namespace brack {
namespace {

using test::PromoWorldTest;

// Slot 0 of the interstitial is the built-in picture and slots 1 to 4 take the cached ones;
// inst_images and links share these indexes.
class HouseAdsTest : public PromoWorldTest {
 protected:
  // The picture sits on a child object, so hiding it leaves the holder and its Custom_Interstitial
  // active and able to answer the next show event. Call this before running frames, so that the
  // fields are filled in by the component's first frame.
  Custom_Interstitial& make_interstitial() {
    GameObject& holder = world->create_object("HouseAds");
    GameObject& bg = world->create_object("Interstitial", &holder);
    auto* image = bg.add_component<Image>();
    auto* inst = holder.add_component<Custom_Interstitial>();
    inst->inst_bg = image;
    inst->inst_images.resize(5);
    inst->inst_images[0].file.path = "ui/promo/house_inst_0.png";
    inst->links = {"https://play.google.com/store/apps/details?id=com.brackmoor.builtin", "", "", "", ""};
    return *inst;
  }
  bool shown(const Custom_Interstitial& inst) const { return inst.inst_bg->game_object().active_self(); }
};

TEST_F(HouseAdsTest, InterstitialShowsBuiltInUntilAPictureIsCachedThenTheNewest) {
  make_world(online_config());
  // online_config has already recorded a failure when it sets skipped, so this return does not
  // turn a missing server into a pass. The world was still built, with the offline settings.
  if (skipped) return;
  Custom_Interstitial& inst = make_interstitial();
  frames(2);
  EXPECT_FALSE(shown(inst));
  ad_network::On_Show_Custom_Interstitial.raise();
  EXPECT_TRUE(shown(inst));
  EXPECT_EQ(inst.random_number_for_links, 0);
  EXPECT_EQ(inst.inst_bg->picture.path, "ui/promo/house_inst_0.png");
  // A built-in picture is named by its path and has no downloaded pixels; a cached one is
  // recognised by its pixels.
  EXPECT_FALSE(inst.inst_bg->pixels());
  inst.open_game();
  EXPECT_FALSE(shown(inst));
  EXPECT_EQ(platform.opened().back(), inst.links[0]);

  // The link service is created only now, so the first half ran with no cache to choose from and
  // had to use slot 0.
  GameObject& ads_obj = make_ads_obj();
  auto* s = ads_obj.get_component<Get_Data_From_Server>();
  // Slot 1 needs both its picture and its link, so the wait covers both; the counter alone would
  // not show that the link is there.
  ASSERT_TRUE(frames_until([&] { return Get_Data_From_Server::inst_counter == 1 && !s->get_inst_link(1).empty(); }));
  ad_network::On_Show_Custom_Interstitial.raise();
  EXPECT_EQ(inst.random_number_for_links, 1);
  // The first picture is drawn at random, so its link may be this game's own. Such an entry is
  // chosen but not copied, and the checks on its pixels and link do not apply.
  const bool promotes_this_game = s->get_inst_link(1).find("=com.brackmoor.game") != std::string::npos;
  if (!promotes_this_game) {
    ASSERT_TRUE(inst.inst_bg->pixels());
    EXPECT_EQ(inst.inst_bg->pixels()->width, 960);
    EXPECT_EQ(inst.links[1], s->get_inst_link(1));
  }
}

// Changes the game's own id in place of the server's data: first to the id in cached link 1, for
// the interstitial, then to that of native entry 2, for the banner.
TEST_F(HouseAdsTest, AnEntryPromotingThisGameIsNeverCopied) {
  make_world(online_config());
  if (skipped) return;
  GameObject& ads_obj = make_ads_obj();
  auto* s = ads_obj.get_component<Get_Data_From_Server>();
  ASSERT_TRUE(frames_until([&] { return Get_Data_From_Server::inst_counter == 1 && !s->get_inst_link(1).empty() &&
                                        s->native_images[5]; }));
  // Run as the game the first cached link promotes.
  platform.set_application_id(promo::app_id_of(s->get_inst_link(1)));
  Custom_Interstitial& inst = make_interstitial();
  frames(1);
  // A known text in slot 1, written after the first frame; if it is unchanged after the show
  // event, nothing was copied over it.
  inst.links[1] = "https://play.google.com/store/apps/details?id=com.brackmoor.builtin1";
  ad_network::On_Show_Custom_Interstitial.raise();
  // The choice moves on to slot 1 all the same; only the copying is held back, so the slot's
  // built-in content is what shows.
  EXPECT_EQ(inst.random_number_for_links, 1);
  EXPECT_FALSE(inst.inst_images[1].pixels);
  EXPECT_EQ(inst.links[1], "https://play.google.com/store/apps/details?id=com.brackmoor.builtin1");

  // The banner: native game 2 is this one now; its built-in entry stays.
  platform.set_application_id("com.brackmoor.harbourwatch");
  GameObject& b = world->create_object("Banner");
  auto* banner = b.add_component<custom_banner_timer>();
  // Index 0 is a filler, as native entries count from 1. After the frame, entry 1 has the server's
  // name, while entry 2 keeps "B" and has no pixels.
  banner->game_names = {"", "A", "B", "C", "D", "E"};
  frames(1);
  EXPECT_EQ(b.tag(), "custom_banner_timer");
  EXPECT_EQ(banner->game_names[1], "Heli Raid");
  EXPECT_EQ(banner->game_names[2], "B");
  EXPECT_FALSE(banner->game_images[2].pixels);
  EXPECT_TRUE(banner->game_images[3].pixels);
}

// The internet counts as unreachable here, and the check follows the event with no frame between,
// so the picture must be hidden again before raise returns.
TEST_F(HouseAdsTest, NoInternetClosesTheInterstitialAtOnce) {
  make_world(offline_config());
  Custom_Interstitial& inst = make_interstitial();
  frames(1);
  ad_network::On_Show_Custom_Interstitial.raise();
  EXPECT_FALSE(shown(inst));
}

TEST_F(HouseAdsTest, BannerKeepsItsPictureWhilePaused) {
  make_world(online_config());
  if (skipped) return;
  GameObject& b = world->create_object("Banner");
  GameObject& shown_part = world->create_object("Shown", &b);
  auto* banner = b.add_component<custom_banner_timer>();
  banner->banner_obj = shown_part.ref();
  // No link service exists in this world, so these names stay as they are. They differ from each
  // other, which lets a change of text stand for a change of entry.
  banner->game_names = {"", "A", "B", "C", "D", "E"};
  GameObject& name = world->create_object("Name", &shown_part);
  banner->game_name = name.add_component<Text>();
  frames(1);
  banner->on_btn_banner();
  EXPECT_TRUE(shown_part.active_self());
  std::vector<std::string> seen;
  world->set_time_scale(0.0f);
  const std::string paused_name = banner->game_name->text;
  // Calls World::frame directly, because the fixture's frames() sleeps after each frame and
  // nothing here waits for a reply. 600 frames of 1/60 s make the ten seconds, and none of them
  // may advance the rotation at time scale 0.
  for (int i = 0; i < 600; ++i) world->frame(1.0f / 60.0f);  // ten paused seconds
  EXPECT_EQ(banner->game_name->text, paused_name);
  world->set_time_scale(1.0f);
  int changes = 0;
  std::string last = paused_name;
  for (int i = 0; i < 60 * 30; ++i) {  // ten picks in 30 s
    world->frame(1.0f / 60.0f);
    if (banner->game_name->text != last) ++changes;
    last = banner->game_name->text;
  }
  // A pick that lands on the name already showing is not counted as a change, so the bound is far
  // below the ten picks.
  EXPECT_GT(changes, 2);
  banner->close_btn_banner();
  EXPECT_FALSE(shown_part.active_self());
  EXPECT_FALSE(banner->rotating);
}

TEST_F(HouseAdsTest, PanelHandlerFindsTheBannerByItsTag) {
  make_world(online_config());
  if (skipped) return;
  GameObject& b = world->create_object("Banner");
  GameObject& shown_part = world->create_object("Shown", &b);
  shown_part.set_active(false);
  b.add_component<custom_banner_timer>()->banner_obj = shown_part.ref();
  struct Case {
    // Each row expects the opposite of the state it starts from: hidden, then shown, then hidden.
    // A handler that did nothing would fail every row.
    bool hide;
    bool banner_shown;
  } cases[] = {{false, true}, {true, false}, {false, true}};
  for (const Case& c : cases) {
    GameObject& panel = world->create_object("Panel");
    panel.set_active(false);
    panel.add_component<BannerHandlerScript>()->hideOnThisPanel = c.hide;
    panel.set_active(true);
    frames(1);
    EXPECT_EQ(shown_part.active_self(), c.banner_shown) << "hide " << c.hide;
  }
}

TEST_F(HouseAdsTest, MoreGamesShowsTheNextPanelEachShowingAndWraps) {
  make_world(offline_config());
  GameObject& screen = world->create_object("MoreGames");
  screen.set_active(false);
  auto* more = screen.add_component<more_games>();
  std::vector<GameObject*> panels;
  for (int i = 0; i < 3; ++i) {
    panels.push_back(&world->create_object("P" + std::to_string(i), &screen));
    more->games_panels.push_back(panels.back()->ref());
  }
  // Three panels and five showings: the index runs 0, 1, 2 and returns to 0. It has to survive the
  // screen being switched off, since that is what separates one showing from the next.
  const int expected[] = {0, 1, 2, 0, 1};
  for (int shown_panel : expected) {
    screen.set_active(true);
    frames(1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(panels[static_cast<std::size_t>(i)]->active_self(), i == shown_panel);
    screen.set_active(false);
  }
}

}  // namespace
}  // namespace brack
