// The ad wrapper over our local network: consent metadata, the interstitial
// chain ending in the house interstitial, and rewarded videos paying only
// when watched to the end.
#include <gtest/gtest.h>

#include "core/stored_keys.h"
#include "platform/services/ad_overlay.h"
#include "platform/services/local_ad_network.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "promo/Custom_Interstitial.h"
#include "promo/ad_network.h"
#include "promo/promo_fixture.h"
#include "promo/reward_video_interface.h"

namespace brack {
namespace {

using test::PromoWorldTest;

// Builds worlds on a local ad network and checks which advert appears and what a reward button
// pays. with_ready registers five placements as not ready, marks the named ones ready and sets a
// two-second countdown. wrapper creates the ad object, whose InitializeAds must run before a
// placement can be shown. Interstitial tests then enter the chain at different points, while
// reward tests press the button and close the overlay, or call CompleteMethod directly to skip the
// advert.
ServicesConfig with_ready(ServicesConfig c, std::initializer_list<const char*> ready) {
  c.ad_network.countdown_seconds = 2.0f;
  for (const char* p : {"video", "ins_start", "ins_success", "ins_fail", "rewardedVideo"}) c.ad_network.placements[p] = {};
  for (const char* p : ready) c.ad_network.placements[p].ready = true;
  return c;
}

class AdNetworkTest : public PromoWorldTest {
 protected:
  ad_network& wrapper() {
    GameObject& o = world->create_object("Ads");
    o.set_tag("ads_obj");
    auto* w = o.add_component<ad_network>();
    w->adsGameId = "brackmoor-test";
    return *w;
  }
  GameObject& house_interstitial() {
    GameObject& holder = world->create_object("HouseAds");
    GameObject& bg = world->create_object("Interstitial", &holder);
    holder.add_component<Custom_Interstitial>()->inst_bg = bg.add_component<Image>();
    return bg;
  }
  // A failed ASSERT leaves only this helper, not the calling test, which carries on to its own
  // checks.
  void click_close() {
    GameObject* close = world->find_by_path("AdOverlay/Close");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->get_component<Button>()->click());
  }
};

TEST_F(AdNetworkTest, StartsWithTheStoredConsent) {
  struct Case {
    int consent;  // -1: never asked
    bool dev_build;
    std::map<std::string, std::string> metadata;
  } cases[] = {{-1, false, {}}, {0, false, {{"gdpr.consent", "false"}}}, {1, true, {{"gdpr.consent", "true"}}}};
  for (const Case& c : cases) {
    // Each case starts from an empty store, so no consent value carries over; for -1 the key is
    // left unwritten, which differs from a stored 0 because a refusal is still sent as metadata.
    prefs = PrefStore::open_in_memory();
    if (c.consent != -1) prefs->set_int(keys::consent, c.consent);
    platform.set_dev_build(c.dev_build);
    make_world(offline_config());
    ad_network& w = wrapper();
    w.InitializeAds();
    EXPECT_TRUE(ads().is_initialized());
    EXPECT_EQ(ads().game_id(), "brackmoor-test");
    EXPECT_EQ(ads().test_mode(), c.dev_build);
    EXPECT_EQ(ads().metadata(), c.metadata) << "consent " << c.consent;
    EXPECT_EQ(w.consent_is, c.consent);
  }
}

TEST_F(AdNetworkTest, RestartsAfterASceneLoadWhenNotStarted) {
  make_world(offline_config());
  ad_network& w = wrapper();
  world->keep_across_loads(w.game_object());
  frames(2);
  EXPECT_EQ(ads().start_count(), 0);
  world->load_scene("main_menu");  // no content: the load fails, the name is what counts
  // A name that differs from the current scene makes the wrapper see a scene change on its next
  // frames. That triggers the first start; repeating it below shows that a running network is not
  // started twice.
  w.last_scene = "previous";
  frames(2);
  EXPECT_EQ(ads().start_count(), 1);
  w.last_scene = "again";
  frames(2);
  EXPECT_EQ(ads().start_count(), 1);  // started: not again
}

TEST_F(AdNetworkTest, TheChainTakesTheFirstReadyPlacementElseTheHouseInterstitial) {
  struct Case {
    std::vector<const char*> ready;
    int entry;                // 0 show_default_ad .. 3 show_fail_ad
    const char* shown;        // "" for the house interstitial
  } cases[] = {
      {{}, 0, ""},
      {{"video", "ins_fail"}, 0, "video"},
      {{"ins_success", "ins_fail"}, 0, "ins_success"},
      {{"video"}, 1, ""},  // entered at the second placement
      {{"ins_fail"}, 3, "ins_fail"},
      {{"rewardedVideo"}, 0, ""},  // a rewarded video is never an interstitial
  };
  // The chain runs video, ins_start, ins_success, ins_fail, and the entry number says where to
  // join it. With only ins_success and ins_fail ready, entry 0 passes over two placements and
  // shows ins_success. Entry 1 never looks back at video, so a ready video leaves the house
  // interstitial.
  for (const Case& c : cases) {
    ServicesConfig cfg = offline_config();
    cfg.web.internet_reachable = true;  // the house interstitial needs the internet
    // The ready names are in a vector, which with_ready's initializer_list cannot take, so it only
    // registers the placements and the loop below marks them.
    cfg = with_ready(cfg, {});
    for (const char* p : c.ready) cfg.ad_network.placements[p].ready = true;
    make_world(cfg);
    ad_network& w = wrapper();
    GameObject& house = house_interstitial();
    // The house background is created active. This frame lets its component start, so it is hidden
    // before the chain decides whether to show it.
    frames(1);
    w.InitializeAds();
    switch (c.entry) {
      case 0: w.show_default_ad(); break;
      case 1: w.show_start_ad(); break;
      case 2: w.show_success_ad(); break;
      default: w.show_fail_ad(); break;
    }
    // As a string, the empty name can be tested with empty() and the others compared by content
    // instead of by pointer.
    const std::string want = c.shown;
    EXPECT_EQ(house.active_self(), want.empty()) << want;
    EXPECT_EQ(ads().shown(), want.empty() ? std::vector<std::string>{} : std::vector<std::string>{want});
    EXPECT_EQ(ads().overlay() != nullptr, !want.empty());
  }
}

class RewardTest : public AdNetworkTest {
 protected:
  reward_video_interface& button(bool gift) {
    GameObject& b = world->create_object("RewardButton");
    auto* r = b.add_component<reward_video_interface>();
    r->is_any_panel_to_enable = gift;
    r->how_much_coins_to_give = 25;
    GameObject& panel = world->create_object("GiftPanel");
    panel.set_active(false);
    r->panel_to_enable_for_reward = panel.ref();
    return *r;
  }
};

TEST_F(RewardTest, PaysOnlyForAVideoWatchedToTheEnd) {
  struct Case {
    const char* name;
    float watch_seconds;  // before the close button is pressed
    bool fails;
    int coins;
  } cases[] = {{"closed early", 0.5f, false, 0}, {"watched", 2.5f, false, 25}, {"broken ad", 0.0f, true, 0}};
  // The countdown is 2 s, so closing after 0.5 s pays nothing and after 2.5 s pays the button's 25
  // coins. The broken ad leaves no overlay to close. A fresh store per case means the stored total
  // is exactly what that case paid.
  for (const Case& c : cases) {
    prefs = PrefStore::open_in_memory();
    ServicesConfig cfg = with_ready(offline_config(), {"rewardedVideo"});
    cfg.ad_network.placements["rewardedVideo"].fails = c.fails;
    make_world(cfg);
    ad_network& w = wrapper();
    w.InitializeAds();
    reward_video_interface& r = button(true);
    frames(1);
    r.double_coins_pressed();
    EXPECT_EQ(w.calling_gameobject.get(), &r.game_object()) << c.name;
    if (!c.fails) {
      // The advert counts real time even while the game stands still.
      world->set_time_scale(0.0f);
      // At 60 frames a second this is 30 frames for the early close and 150 for the full watch.
      frames(static_cast<int>(c.watch_seconds * 60.0f));
      click_close();
      frames(1);
    }
    EXPECT_EQ(ads().overlay(), nullptr) << c.name;
    EXPECT_EQ(prefs->get_int(keys::total_coins), c.coins) << c.name;
    EXPECT_EQ(r.panel_to_enable_for_reward->active_self(), c.coins > 0) << c.name;
  }
}

TEST_F(RewardTest, ARandomGiftFromTenToTwentyPaysTenToNineteen) {
  make_world(with_ready(offline_config(), {"rewardedVideo"}));
  reward_video_interface& r = button(true);
  r.random_coins_or_not = true;
  r.random_range_start = 10;
  r.random_range_end = 20;
  frames(1);
  std::set<int> gifts;
  int total = 0;
  // The upper bound is exclusive, so ten values are possible. If they are equally likely, the
  // chance that 400 draws miss a given end is 0.9 to the power 400, far too small to make the test
  // flaky.
  for (int i = 0; i < 400; ++i) {
    r.CompleteMethod(true);
    gifts.insert(r.last_gift);
    total += r.last_gift;
  }
  EXPECT_EQ(*gifts.begin(), 10);
  EXPECT_EQ(*gifts.rbegin(), 19);
  EXPECT_EQ(prefs->get_int(keys::total_coins), total);
  r.CompleteMethod(false);
  // The unfinished video leaves the sum of the 400 gifts unchanged.
  EXPECT_EQ(prefs->get_int(keys::total_coins), total);
}

TEST_F(RewardTest, DoubleCoinsTellsTheInterfaceAndHidesTheButton) {
  make_world(with_ready(offline_config(), {"rewardedVideo"}));
  GameObject& gui = world->create_object("GUI");
  gui.set_tag("ingamegui");
  reward_video_interface& r = button(false);
  r.is_double_coins = true;
  frames(1);
  // The interface itself is above this folder: here nobody takes the
  // message, and the button still goes.
  r.CompleteMethod(true);
  // The button was given no reference to the interface, so it must have found the object by its
  // tag.
  EXPECT_EQ(r.ingameGUI_script.get(), &gui);
  EXPECT_FALSE(r.game_object().active_self());
}

TEST_F(RewardTest, OnAPhoneTheButtonShowsOnlyWhenAVideoIsReady) {
  struct Case {
    PlatformKind platform;
    bool ready;
    bool shown;
  } cases[] = {{PlatformKind::android, true, true},
               {PlatformKind::android, false, false},
               {PlatformKind::ios, false, false},
               {PlatformKind::desktop, false, true}};
  for (const Case& c : cases) {
    platform.set_platform(c.platform);
    make_world(c.ready ? with_ready(offline_config(), {"rewardedVideo"}) : with_ready(offline_config(), {}));
    // The network has to be running before the button's first frame, because that is when the
    // button decides whether to stay visible. On desktop it stays visible even with no video
    // ready.
    wrapper().InitializeAds();
    reward_video_interface& r = button(false);
    frames(1);
    EXPECT_EQ(r.game_object().active_self(), c.shown) << platform_kind_name(c.platform) << " ready " << c.ready;
  }
}

}  // namespace
}  // namespace brack
