// Rate-us, share, the release gate and the analytics events.
#include <gtest/gtest.h>

#include <fstream>

#include "core/game_manager.h"
#include "core/outside_links.h"
#include "core/stored_keys.h"
#include "platform/core/log.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "promo/Share.h"
#include "promo/level_Start_analytics.h"
#include "promo/level_complete_analytics.h"
#include "promo/level_fail_analytics.h"
#include "promo/screen_resolution_analytics.h"
#include "promo/store_open_analytics.h"
#include "promo/can_enable.h"
#include "promo/promo_fixture.h"
#include "promo/rate_us_check.h"
#include "promo/read_date.h"

namespace brack {
namespace {

using test::PromoWorldTest;

// One row of the release gate table. A negative dev_rel or an empty country leaves that key out of
// the store, so a row can stand for a first start as well as a later one. dev_rel_after is what
// the store must hold after one frame.
struct GateCase {
  const char* name;
  UtcDate today;
  int dev_rel;  // -1: missing
  const char* country;
  bool ignore_country;  // a development build
  int expected_year;
  bool open;
  int dev_rel_after;
};

class ReleaseGateTest : public PromoWorldTest, public ::testing::WithParamInterface<GateCase> {};

// Each row fills the store and the clock before the world exists, then adds read_date and runs a
// single frame. Both results are checked: the class-wide dev_release of this run and the stored
// dev_rel that a later start reads.
TEST_P(ReleaseGateTest, OpensOnTheReleaseDayOutsideTheHeldBackCountry) {
  const GateCase& c = GetParam();
  if (c.dev_rel >= 0) prefs->set_int(keys::dev_rel, c.dev_rel);
  if (*c.country) prefs->set_string(keys::which_country, c.country);
  start_up_flags::ignore_country = c.ignore_country;
  platform.set_utc_now(c.today);
  make_world(offline_config());
  // make_world calls reset_all on the class-wide state, so the flag is written again here, before
  // read_date gets its first frame.
  start_up_flags::ignore_country = c.ignore_country;
  GameObject& o = world->create_object("DateChecker");
  o.add_component<read_date>()->expected_year = c.expected_year;
  frames(1);
  EXPECT_EQ(read_date::dev_release, c.open);
  // The default of -1 keeps a key that was never written apart from a stored 0, so the closed rows
  // prove that the 0 was really saved.
  EXPECT_EQ(prefs->get_int(keys::dev_rel, -1), c.dev_rel_after);
}

// The dates catch a comparison that looks at each part alone. 30 April has a later day than 28 May
// and must stay closed; 1 January 2017 has an earlier month and day and must open, because the
// year has passed. A stored 1 wins over both the clock and the country. The last argument turns
// the row's name into the test name, so names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Dates, ReleaseGateTest,
    ::testing::Values(
        GateCase{"release_day", {2016, 5, 28}, -1, "Netherlands", false, 2016, true, 1},
        GateCase{"day_before", {2016, 5, 27}, -1, "Netherlands", false, 2016, false, 0},
        GateCase{"month_before_later_day", {2016, 4, 30}, 0, "Netherlands", false, 2016, false, 0},
        GateCase{"next_year_early_month", {2017, 1, 1}, 0, "", false, 2016, true, 1},
        GateCase{"held_back_country", {2020, 1, 1}, 0, "Pakistan", false, 2016, false, 0},
        GateCase{"opened_before_clock_set_back", {2001, 1, 1}, 1, "Pakistan", false, 2016, true, 1},
        GateCase{"development_build", {2016, 1, 1}, -1, "Pakistan", true, 2010, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A control shows when the gate is open, or it needs no date, or it is the language changer.
// Pakistan hides it even with all three true, as in the fifth row, unless ignore_country is set,
// as in the sixth.
TEST_F(PromoWorldTest, GatedControlsFollowTheGateAndTheCountry) {
  struct Case {
    bool dev_release, without_date, language, ignore;
    const char* country;
    bool shown;
  } cases[] = {
      {false, false, false, false, "Netherlands", false}, {true, false, false, false, "Netherlands", true},
      {false, true, false, false, "Netherlands", true},   {false, false, true, false, "Netherlands", true},
      {true, true, true, false, "Pakistan", false},       {true, false, false, true, "Pakistan", true},
  };
  make_world(offline_config());
  for (const Case& c : cases) {
    // The rows share one world and one store, so each row writes every input again and inherits
    // nothing from the row before.
    read_date::dev_release = c.dev_release;
    start_up_flags::ignore_country = c.ignore;
    prefs->set_string(keys::which_country, c.country);
    GameObject& o = world->create_object("Gated");
    // The object is inactive while its fields are filled in, so can_enable becomes active with the
    // row's values and not with its defaults.
    o.set_active(false);
    auto* g = o.add_component<can_enable>();
    g->can_show_without_date = c.without_date;
    g->is_language_changer_button = c.language;
    o.set_active(true);
    frames(1);
    EXPECT_EQ(o.active_self(), c.shown) << c.country << " gate " << c.dev_release;
  }
}

TEST_F(PromoWorldTest, RateButtonReadsMoreGamesAfterADecline) {
  make_world(offline_config());
  // The links are set after make_world, which resets the class-wide state.
  outside_links::rate_us_link = "https://play.google.com/store/apps/details?id=com.brackmoor.game";
  outside_links::more_games_link = "https://play.google.com/store/apps/developer?id=Brackmoor+Games";
  struct Case {
    int answer;  // -1 not asked
    const char* caption;
    // Points at the link itself, so the comparison uses the text the link holds when the button is
    // clicked.
    const std::string* opens;
  } cases[] = {{-1, "RATE US", &outside_links::rate_us_link},
               {1, "RATE US", &outside_links::rate_us_link},
               {0, "MORE GAMES", &outside_links::more_games_link}};
  for (const Case& c : cases) {
    prefs->set_int(keys::yes_no_rate_us, c.answer);
    GameObject& b = world->create_object("RateButton");
    auto* button = b.add_component<Button>();
    // A call put there in advance, as a scene might. Finding exactly one call after the frame, and
    // the right link after the click, shows that rate_us_check replaced this call and did not add
    // its own beside it.
    button->on_click_calls.calls.push_back({nullptr, "something_else", None{}, false});
    GameObject& caption = world->create_object("Caption", &b);
    caption.add_component<Text>();
    b.add_component<rate_us_check>();
    frames(1);
    EXPECT_EQ(caption.get_component<Text>()->text, c.caption);
    ASSERT_EQ(button->on_click_calls.calls.size(), 1u);
    button->click();
    EXPECT_EQ(platform.opened().back(), *c.opens) << c.answer;
  }
  // Decided at the click: a decline after the button showed opens more games.
  prefs->set_int(keys::yes_no_rate_us, 1);
  // This object has neither a Button nor a caption, so rate_us_check must get through its first
  // frame without them. The test then calls call_listner directly, with the stored answer changed
  // from 1 to 0 in between.
  GameObject& b = world->create_object("RateButton");
  auto* check = b.add_component<rate_us_check>();
  frames(1);
  prefs->set_int(keys::yes_no_rate_us, 0);
  check->call_listner();
  EXPECT_EQ(platform.opened().back(), outside_links::more_games_link);
}

// The platform is set before the world is built. The second pass builds a new world, and
// share_sheet() looks the service up there, so the message sent in the android pass does not count
// against the desktop pass.
TEST_F(PromoWorldTest, ShareHandsTheFixedMessageToTheSheetOnAndroidOnly) {
  for (PlatformKind kind : {PlatformKind::android, PlatformKind::desktop}) {
    platform.set_platform(kind);
    make_world(offline_config());
    outside_links::rate_us_link = "https://play.google.com/store/apps/details?id=com.brackmoor.game";
    // Each pass has its own capture; a shared one would still hold the android pass's "share call
    // start" when the desktop pass expects none.
    LogCapture log;
    GameObject& o = world->create_object("Share");
    auto* share = o.add_component<Share>();
    frames(1);
    share->share_game();
    if (kind == PlatformKind::android) {
      EXPECT_TRUE(log.contains("sharePluginClass is not null"));
      ASSERT_EQ(share_sheet().shared().size(), 1u);
      const SharedMessage& m = share_sheet().shared()[0];
      EXPECT_EQ(m.title, "Brackmoor");
      EXPECT_EQ(m.subject, "Real awesome game");
      EXPECT_EQ(m.text, "Try this game as a challenge " + outside_links::rate_us_link);
      EXPECT_TRUE(log.contains("share call start"));
      EXPECT_TRUE(log.contains("share call end"));
    } else {
      EXPECT_TRUE(share_sheet().shared().empty());
      EXPECT_FALSE(log.contains("share call start"));
    }
  }
}

// Parses one JSON value per line. A file that cannot be opened gives an empty list, which the
// caller's size check catches, while a blank or broken line makes parse throw and fails the test.
std::vector<nlohmann::json> analytics_lines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

// The order of the lines is the order in which things happen: the two components on the active
// level report in the first frame, then the panels report as they are activated, complete, store
// and fail.
TEST_F(PromoWorldTest, AnalyticsEventsGoToTheDataFolderAsJsonLines) {
  make_world(offline_config());
  world->set_screen_size({1280.0f, 720.0f});
  GameManager::level_no = 7;
  GameObject& level = world->create_object("Level");
  level.add_component<level_Start_analytics>();
  level.add_component<screen_resolution_analytics>();
  GameObject& complete = world->create_object("CompletePanel");
  // The panels are switched off before their components are added; otherwise their events could
  // come before the level's and shift every index below.
  complete.set_active(false);
  complete.add_component<level_complete_analytics>();
  GameObject& fail = world->create_object("FailPanel");
  fail.set_active(false);
  fail.add_component<level_fail_analytics>();
  GameObject& store = world->create_object("StorePanel");
  store.set_active(false);
  store.add_component<store_open_analytics>();
  frames(1);
  complete.set_active(true);
  store.set_active(true);
  fail.set_active(true);
  // No frame runs between the activations and this read, so the three panel events must be in the
  // file by the time set_active returns.
  const auto lines = analytics_lines(data_dir / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0]["event"], "Level_Start");
  EXPECT_EQ(lines[0]["data"], (nlohmann::json{{"level_number", 7}}));
  EXPECT_EQ(lines[1]["event"], "ScreenResolution ");  // the trailing blank is part of the name
  EXPECT_EQ(lines[1]["data"], (nlohmann::json{{"Width*Height", "1280x720"}}));
  EXPECT_EQ(lines[2]["event"], "Level_Complete");
  EXPECT_EQ(lines[3]["event"], "store_opened");
  EXPECT_EQ(lines[3]["data"], (nlohmann::json{{"store_type", "soft"}}));
  EXPECT_EQ(lines[4]["event"], "Level_Fail");
  EXPECT_EQ(lines[4]["data"], (nlohmann::json{{"level_number", 7}}));
  EXPECT_TRUE(lines[4]["time"].is_string());
}

}  // namespace
}  // namespace brack
