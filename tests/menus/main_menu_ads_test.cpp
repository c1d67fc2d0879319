// The house adverts on the real main menu, over the ads object the start-up
// scene leaves for the run: the banner under the main screen only, the
// rotating icon advert and the more-games box, each on its built-in set
// when nothing has been downloaded, and what is left of them offline.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdlib.h>
#include <system_error>

#include "menus/menu_fixture.h"
#include "platform/services/outside_services.h"
#include "platform/services/services_config.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "promo/custom_banner_timer.h"
#include "promo/more_games.h"
#include "promo/native_icon_ad.h"

namespace brack::test {
namespace {

constexpr const char* kIcon = "Canvas/Main/IconAd";
constexpr const char* kBox = "Canvas/Main/MoreGamesBox";
constexpr const char* kStrip = "AdsObject/HouseAds/HouseBanner/Strip";
constexpr const char* kSettingsButton = "Canvas/Main/Buttons/SettingsButton";
constexpr const char* kBack = "Canvas/Settings/Box/BackButton";

class MainMenuAds : public MenuTest {
 protected:
  void TearDown() override {
    world.reset();
    std::error_code ec;
    if (!data_dir.empty()) std::filesystem::remove_all(data_dir, ec);
    MenuTest::TearDown();
  }
  // The menu as the start-up scene leaves it: the ads object placed first.
  // Online means the platform reports the internet reachable while no
  // promotion server answers, so only the built-in adverts have content.
  void open_menu(bool online) {
    make_world();
    ServicesConfig config;
    config.web.internet_reachable = online;
    char scratch[] = "/tmp/brack_menu_ads_XXXXXX";
    ASSERT_NE(mkdtemp(scratch), nullptr);
    data_dir = scratch;
    install_outside_services(*world, config, data_dir, false);
    std::string error;
    TemplateRef ads{"templates/promo/ads_obj", content->load_template("templates/promo/ads_obj", error)};
    ASSERT_TRUE(ads) << error;
    ASSERT_NE(world->instantiate(ads), nullptr);
    ASSERT_TRUE(world->load_scene_now("main_menu"));
    frames(30);
  }
  // The game the more-games box shows now (its one shown panel).
  std::string box_game() {
    std::string shown;
    for (int i = 1; i <= 5; ++i)
      if (find(std::string(kBox) + "/Game" + std::to_string(i))->active_self()) {
        EXPECT_TRUE(shown.empty()) << "two games shown";
        shown = find(std::string(kBox) + "/Game" + std::to_string(i) + "/Name")->get_component<Text>()->text;
      }
    return shown;
  }
  void leave_and_come_back() {
    ASSERT_TRUE(click(kSettingsButton));
    ASSERT_TRUE(click(kBack));
  }

  std::filesystem::path data_dir;  // the analytics file's folder
};

TEST_F(MainMenuAds, OnlineTheBannerShowsUnderTheMainScreenOnly) {
  open_menu(true);
  EXPECT_TRUE(shown(kStrip));
  ASSERT_TRUE(click(kSettingsButton));
  EXPECT_FALSE(shown(kStrip));
  ASSERT_TRUE(click(kBack));
  EXPECT_TRUE(shown(kStrip));
  ASSERT_TRUE(click("Canvas/Main/Buttons/PlayButton"));
  EXPECT_FALSE(shown(kStrip));
  ASSERT_TRUE(click("Canvas/Missions/BackButton"));
  EXPECT_TRUE(shown(kStrip));
  // Built in: a name and a picture of one of the publisher's games.
  EXPECT_FALSE(find("AdsObject/HouseAds/HouseBanner/Strip/Name")->get_component<Text>()->text.empty());
}

TEST_F(MainMenuAds, OnlineTheIconAdvertTurnsThroughTheBuiltInGamesAndOpensTheOneShown) {
  open_menu(true);
  ASSERT_TRUE(shown(kIcon));
  auto* ad = find(kIcon)->get_component<native_icon_ad>();
  std::set<std::string> names;
  for (int i = 0; i < 12; ++i) {
    ASSERT_GE(ad->rand, 1);
    ASSERT_LE(ad->rand, 5);
    const std::string name = find(std::string(kIcon) + "/Name")->get_component<Text>()->text;
    EXPECT_EQ(name, ad->game_names[static_cast<std::size_t>(ad->rand)]);
    EXPECT_EQ(find(std::string(kIcon) + "/Icon")->get_component<Image>()->picture.path,
              "ui/promo/house_icon_" + std::to_string(ad->rand));
    names.insert(name);
    frames(185);  // a turn every 3 s
  }
  EXPECT_GT(names.size(), 1u);
  ASSERT_TRUE(click(std::string(kIcon) + "/InstallButton"));
  ASSERT_FALSE(platform.opened().empty());
  EXPECT_EQ(platform.opened().back(), ad->games_links[static_cast<std::size_t>(ad->rand)]);
  EXPECT_TRUE(platform.opened().back().starts_with("https://play.google.com/store/apps/details?id=com.brackmoor."));
}

TEST_F(MainMenuAds, EachShowingOfTheMainScreenShowsTheNextOfTheMoreGamesAndWraps) {
  open_menu(false);  // built in, so offline too
  std::vector<std::string> seen{box_game()};
  for (int i = 0; i < 5; ++i) {
    leave_and_come_back();
    seen.push_back(box_game());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Heli Raid", "Harbour Watch", "Night Sniper", "Ridge Run", "Convoy",
                                            "Heli Raid"}));
  ASSERT_TRUE(click(std::string(kBox) + "/Game1/PlayButton"));
  EXPECT_EQ(platform.opened().back(), "https://play.google.com/store/apps/details?id=com.brackmoor.heliraid");
}

TEST_F(MainMenuAds, OfflineOnlyTheMoreGamesBoxStays) {
  open_menu(false);
  EXPECT_TRUE(shown(kMain));
  EXPECT_FALSE(shown(kIcon));
  EXPECT_FALSE(shown(std::string(kBox) + "/TopNewGame"));
  EXPECT_FALSE(shown(kStrip));
  EXPECT_TRUE(shown(kBox));
}

TEST_F(MainMenuAds, OnlineTheNewGamesButtonFallsBackToThePublishersPage) {
  open_menu(true);
  ASSERT_TRUE(shown(std::string(kBox) + "/TopNewGame"));
  ASSERT_TRUE(click(std::string(kBox) + "/TopNewGame"));
  ASSERT_FALSE(platform.opened().empty());
  EXPECT_EQ(platform.opened().back(), "market://search?q=pub:Brackmoor+Games");  // nothing downloaded
}

}  // namespace
}  // namespace brack::test
