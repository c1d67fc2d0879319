// The start-up scene: the first run's defaults, the consent question asked
// once, the two-second bar that lets the held-back menu in, development
// builds, and the one object that lives for the whole run.
#include <gtest/gtest.h>

#include "core/stored_keys.h"
#include "menus/fake_loading.h"
#include "menus/infinite_object.h"
#include "menus/menu_fixture.h"
#include "menus/preloadingscene.h"

namespace brack::test {
namespace {

constexpr const char* kDialog = "Canvas/Consent";
constexpr const char* kBar = "Canvas/LoadingPanel";
constexpr const char* kAgree = "Canvas/Consent/Box/AgreeButton";
constexpr const char* kDecline = "Canvas/Consent/Box/DeclineButton";

class StartUpTest : public MenuTest {};

TEST_F(StartUpTest, FirstRunWritesEveryDefaultAndWaitsForTheAnswer) {
  open("start_up");
  frames(1);
  EXPECT_EQ(prefs->get_int("consent", 99), -1);
  // Written "" with the defaults, then "Pakistan" by the country lookup that
  // fails at once here, with no network.
  EXPECT_EQ(prefs->get_string("which_country", "x"), "Pakistan");
  EXPECT_FLOAT_EQ(prefs->get_float("fake_loading_time_factor"), 6.0f);
  EXPECT_EQ(prefs->get_int("total_coins"), 10);
  EXPECT_FLOAT_EQ(prefs->get_float("level_end_total_fps"), 30.0f);
  EXPECT_FLOAT_EQ(prefs->get_float("sen_value"), 0.5f);
  EXPECT_EQ(prefs->get_int("air_strike_count"), 4);
  EXPECT_EQ(prefs->get_int("medic_pack_count"), 2);
  EXPECT_EQ(prefs->get_int("rocket_count"), 15);
  EXPECT_EQ(prefs->get_int("rate_us_pressed", 9), 0);
  EXPECT_EQ(prefs->get_int("yes_no_rate_us"), -1);  // the scene asks before rating
  EXPECT_EQ(prefs->get_int("levels_unlocked"), 1);
  EXPECT_FLOAT_EQ(prefs->get_float("music_value"), 1.0f);
  EXPECT_FLOAT_EQ(prefs->get_float("sound_value"), 1.0f);
  EXPECT_EQ(prefs->get_int("freez_count"), 1);
  EXPECT_EQ(prefs->get_int("current_rank"), 1);
  EXPECT_FLOAT_EQ(prefs->get_float("percentage"), 0.25f);
  EXPECT_EQ(prefs->get_int("rank_value", 9), 0);

  // No answer, no menu: the load waits held back at the dialog for ever.
  EXPECT_TRUE(shown(kDialog));
  frames(600);
  EXPECT_EQ(world->active_scene_name(), "start_up");
  EXPECT_FALSE(shown(kBar));
}

struct ConsentCase {
  const char* name;
  int stored;          // -2: nothing stored
  const char* button;  // pressed when the dialog shows
  bool dialog;
  int consent_after;
};

class ConsentTable : public StartUpTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentTable, TheQuestionIsAskedOnceAndTheBarThenLetsTheMenuIn) {
  const ConsentCase& c = GetParam();
  if (c.stored != -2) prefs->set_int("consent", c.stored);
  open("start_up");
  frames(2);
  EXPECT_EQ(shown(kDialog), c.dialog);
  if (c.dialog) {
    EXPECT_FALSE(shown(kBar));
    ASSERT_TRUE(click(c.button));
    EXPECT_FALSE(shown(kDialog));
  }
  EXPECT_TRUE(shown(kBar));
  EXPECT_EQ(prefs->get_int("consent", 99), c.consent_after);

  // The bar is a fixed wait of two seconds; the menu comes in once it is full.
  frames(115);
  EXPECT_EQ(world->active_scene_name(), "start_up");
  ASSERT_TRUE(frames_until_scene("main_menu", 30));
  frames(1);
  EXPECT_TRUE(shown("Canvas/Main"));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConsentTable,
    ::testing::Values(ConsentCase{"FirstRunAgrees", -2, kAgree, true, 1},
                      ConsentCase{"FirstRunDeclines", -2, kDecline, true, 0},
                      ConsentCase{"NotAskedYetAgrees", -1, kAgree, true, 1},
                      ConsentCase{"AgreedBefore", 1, nullptr, false, 1},
                      ConsentCase{"DeclinedBefore", 0, nullptr, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUpTest, StoredKeysAreKeptAndAMissingRankStartsTheBarOver) {
  prefs->set_int("total_coins", 500);
  prefs->set_int("levels_unlocked", 12);
  prefs->set_float("sen_value", 1.6f);
  prefs->set_float("percentage", 0.9f);
  prefs->set_int("rank_value", 7);
  open("start_up");
  frames(1);
  EXPECT_EQ(prefs->get_int("total_coins"), 500);
  EXPECT_EQ(prefs->get_int("levels_unlocked"), 12);
  EXPECT_FLOAT_EQ(prefs->get_float("sen_value"), 1.6f);
  // "current_rank" was missing: the rank bar and points start over with it.
  EXPECT_EQ(prefs->get_int("current_rank"), 1);
  EXPECT_FLOAT_EQ(prefs->get_float("percentage"), 0.25f);
  EXPECT_EQ(prefs->get_int("rank_value"), 0);
}

TEST_F(StartUpTest, AStoredRankKeepsItsBar) {
  prefs->set_int("current_rank", 3);
  prefs->set_float("percentage", 0.9f);
  prefs->set_int("rank_value", 7);
  open("start_up");
  frames(1);
  EXPECT_EQ(prefs->get_int("current_rank"), 3);
  EXPECT_FLOAT_EQ(prefs->get_float("percentage"), 0.9f);
  EXPECT_EQ(prefs->get_int("rank_value"), 7);
}

struct BuildCase {
  const char* name;
  bool dev;
  bool few_coins;
  int coins;
  bool ignore_country;
};

class BuildTable : public StartUpTest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(BuildTable, DevelopmentBuildsStartRichAndIgnoreTheCountry) {
  const BuildCase& c = GetParam();
  platform.set_dev_build(c.dev);
  open("start_up");
  auto* start = find("Start")->get_component<preloadingscene>();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->default_coins, c.dev ? 999999 : 10);  // decided at creation
  start->doNotIncreaseCoins = c.few_coins;
  if (c.dev) start->MakeTestingModeEnable();
  frames(1);
  EXPECT_EQ(prefs->get_int("total_coins"), c.coins);
  EXPECT_EQ(preloadingscene::ignore_country, c.ignore_country);
}

INSTANTIATE_TEST_SUITE_P(Builds, BuildTable,
                         ::testing::Values(BuildCase{"Release", false, false, 10, false},
                                           BuildCase{"Development", true, false, 999999, true},
                                           BuildCase{"DevelopmentFewCoins", true, true, 20, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUpTest, TheAdsObjectLivesOnceAcrossEveryLoad) {
  prefs->set_int("consent", 1);
  open("start_up");
  ASSERT_TRUE(frames_until_scene("main_menu", 400));
  ASSERT_EQ(world->find_all_with_tag("ads_obj").size(), 1u);
  const ObjectRef ads = world->find_with_tag("ads_obj")->ref();

  // A second start-up scene brings a second copy: it goes at once.
  world->load_scene("start_up");
  ASSERT_TRUE(frames_until_scene("start_up", 5));
  frames(1);
  EXPECT_EQ(world->find_all_with_tag("ads_obj").size(), 1u);
  EXPECT_TRUE(ads);
  ASSERT_TRUE(frames_until_scene("main_menu", 400));
  EXPECT_EQ(world->find_all_with_tag("ads_obj").size(), 1u);
  EXPECT_EQ(world->find_with_tag("ads_obj"), ads.get());
}

TEST_F(StartUpTest, TheBarFillsForTwoSecondsAndTheMenuComesInWhenItIsFull) {
  prefs->set_int("consent", 1);
  open("start_up");
  frames(1);
  auto* bar = find(kBar)->get_component<fake_loading>();
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->originalTime, 2.0f);
  frames(60);
  EXPECT_TRUE(bar->canRun);
  EXPECT_NEAR(bar->timeToLoad, 1.0f, 0.05f);
  // The start-up scene goes with its bar the frame the wait is over.
  const ObjectRef panel = find(kBar)->ref();
  int n = 61;
  while (panel && n < 300) {
    frames(1);
    ++n;
  }
  EXPECT_NEAR(n, 121, 2);
  EXPECT_EQ(world->active_scene_name(), "main_menu");
}

}  // namespace
}  // namespace brack::test
