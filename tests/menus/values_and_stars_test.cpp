// Value displays and stars: each display type reads its key, a bad type
// logs; the star total skips the first character, reads at most 30 and
// counts a non-digit -1; the stars rule and the strings it writes.
#include <gtest/gtest.h>

#include "core/level_stars.h"
#include "menus/level_stars_display.h"
#include "menus/main_menu_1.h"
#include "menus/shop_fixture.h"
#include "menus/show_values.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"

namespace brack::test {
namespace {

// Checks both ends of the star strings: level_stars decides and writes a level's stars,
// show_values adds them up, and level_stars_display lights them on a button. Each of three
// missions has its own string, in which the character index is the level within the mission and
// index 0 is unused. A mission covers 40 levels, so level 41 lands at index 1 of the second
// string. The displays read the store when activated or refreshed, so each test stores its values
// first.
struct StarCase {
  const char* name;
  const char* stars;
  int sum;
};

class StarSumTable : public ::testing::TestWithParam<StarCase> {};

TEST_P(StarSumTable, AddsCharactersOneToThirty) {
  EXPECT_EQ(show_values::star_sum(GetParam().stars), GetParam().sum);
}

// Worked sums: 0321 drops the 0 and gives 3 + 2 + 1 = 6; 03x2 gives 3 - 1 + 2 = 4. The last two
// cases hold the limit from both sides, as the trailing nines must add nothing.
INSTANTIATE_TEST_SUITE_P(
    Strings, StarSumTable,
    ::testing::Values(StarCase{"Empty", "", 0}, StarCase{"FirstCharacterNeverCounts", "9", 0},
                      StarCase{"Short", "0321", 6}, StarCase{"NotADigitCountsMinusOne", "03x2", 4},
                      StarCase{"ThirtyCharactersAllCount", "0111111111111111111111111111111", 30},
                      StarCase{"BeyondThirtyIsNotRead", "01111111111111111111111111111119999", 30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StarTotal, SumsTheThreeMissions) {
  auto store = PrefStore::open_in_memory();
  // Missing strings add nothing, so a new store totals 0.
  EXPECT_EQ(show_values::star_total(*store), 0);
  store->set_string("stars_value1", "0333");
  store->set_string("stars_value2", "02");
  store->set_string("stars_value3", "x1");
  // 9 from the first string, 2 from the second and 1 from the third. The x stands at index 0,
  // where it is skipped and costs no -1.
  EXPECT_EQ(show_values::star_total(*store), 12);
}

struct DisplayCase {
  show_values::value_type type;
  const char* key;
};

class DisplayTable : public ShopTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(DisplayTable, ShowsItsCountAndFollowsChanges) {
  prefs->set_int(GetParam().key, 17);
  GameObject& o = make("Display");
  Text* t = text_on(o);
  auto* v = o.add_component<show_values>();
  v->show_type = GetParam().type;
  v->text = Ref<Text>(t);
  o.set_active(true);
  EXPECT_EQ(t->text, "17");
  prefs->set_int(GetParam().key, 3);
  // The display stays active here; refresh_all must reach it through the world without it being
  // shown again.
  show_values::refresh_all(*world);
  EXPECT_EQ(t->text, "3");
}

// The keys are written out in full, spelling included, because counts already stored under them
// would be lost if a key changed.
INSTANTIATE_TEST_SUITE_P(Types, DisplayTable,
                         ::testing::Values(DisplayCase{show_values::value_type::coins, "total_coins"},
                                           DisplayCase{show_values::value_type::medic, "medic_pack_count"},
                                           DisplayCase{show_values::value_type::airstrike, "air_strike_count"},
                                           DisplayCase{show_values::value_type::rocket, "rocket_count"},
                                           DisplayCase{show_values::value_type::freez, "freez_count"}));

TEST_F(ShopTest, StarDisplayShowsTheTotalAndABadTypeLogs) {
  prefs->set_string("stars_value1", "0323");
  GameObject& o = make("Stars");
  Text* t = text_on(o, "?");
  auto* v = o.add_component<show_values>();
  v->show_type = show_values::value_type::stars;
  v->text = Ref<Text>(t);
  o.set_active(true);
  EXPECT_EQ(t->text, "8");
  // Despite its name, total_str holds the total as a number: 3 + 2 + 3 = 8.
  EXPECT_EQ(v->total_str, 8);
  // 9 matches none of the display types used in these tests; show() must then leave the text
  // untouched and log instead.
  v->show_type = static_cast<show_values::value_type>(9);
  t->text = "kept";
  LogCapture capture;
  v->show();
  EXPECT_EQ(t->text, "kept");
  EXPECT_TRUE(capture.contains("select your type"));
}

struct RuleCase {
  const char* name;
  int health_left;
  int fired;
  int hit;
  int stars;
};

class StarsRuleTable : public ::testing::TestWithParam<RuleCase> {};

TEST_P(StarsRuleTable, OneForTheWinOneForHealthOneForAim) {
  const RuleCase& c = GetParam();
  // The win itself gives one star, health of at least 50 a second, and hits on at least half the
  // shots a third.
  EXPECT_EQ(level_stars::stars_for(c.health_left, c.fired, c.hit), c.stars);
}

// 50 against 49 health and 5 against 4 hits of 10 mark the two limits. 4 of 9 falls just short of
// half. With no shot fired the aim star is still given, so 20 health and 0 of 0 makes 2.
INSTANTIATE_TEST_SUITE_P(Rule, StarsRuleTable,
                         ::testing::Values(RuleCase{"Flawless", 100, 10, 10, 3},
                                           RuleCase{"HalfHealthHalfHits", 50, 10, 5, 3},
                                           RuleCase{"HurtButAccurate", 49, 10, 5, 2},
                                           RuleCase{"HealthyButWild", 80, 10, 4, 2},
                                           RuleCase{"Scraped", 10, 9, 4, 1},
                                           RuleCase{"NoShotFired", 20, 0, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StarsRecord, WritesOneDigitPerLevelFromTheSecondCharacterAndKeepsTheBest) {
  auto store = PrefStore::open_in_memory();
  // Level 3 is written at index 3, and the places before it are filled with 0, giving 0002.
  level_stars::record(*store, 3, 2);
  EXPECT_EQ(store->get_string("stars_value1"), "0002");
  level_stars::record(*store, 1, 3);
  EXPECT_EQ(store->get_string("stars_value1"), "0302");
  level_stars::record(*store, 3, 1);  // a worse win keeps the best
  EXPECT_EQ(level_stars::stored(*store, 3), 2);
  // 41 - 40 = 1, so the digit goes to index 1 of the second string.
  level_stars::record(*store, 41, 3);  // level 1 of the second mission
  EXPECT_EQ(store->get_string("stars_value2"), "03");
  // 121 is one past 3 x 40, so no string exists for it and nothing may be written, not even an
  // empty third one.
  level_stars::record(*store, 121, 3);  // beyond the missions: nothing
  EXPECT_FALSE(store->has("stars_value3"));
  EXPECT_EQ(show_values::star_total(*store), 3 + 2 + 3);
}

TEST(StarsRecord, RepairsCharactersTheTotalWouldCountAgainst) {
  auto store = PrefStore::open_in_memory();
  store->set_string("stars_value1", "ab");
  level_stars::record(*store, 2, 1);
  // Both letters become 0 and level 2 gets its 1. Left in place, the b at index 1 would count as
  // -1 in the total.
  EXPECT_EQ(store->get_string("stars_value1"), "001");
}

}  // namespace
}  // namespace brack::test

namespace brack::test {
namespace {

TEST_F(ShopTest, LevelButtonLightsTheStarsOfItsLevelInTheMissionOnShow) {
  prefs->set_string("stars_value2", "0003");
  // The mission number is static, shared by every button, and counts from 0: 1 x 40 + position 3
  // gives level 43, read at index 3 of the second string. It is set before the button is
  // activated.
  main_menu_1::mission_no = 1;
  GameObject& button = make("Level3");
  auto* display = button.add_component<level_stars_display>();
  display->position = 3;
  for (int i = 0; i < 3; ++i) display->lit_stars.push_back(world->create_object("Lit", &button).ref());
  button.set_active(true);
  EXPECT_EQ(display->level_no, 43);
  EXPECT_EQ(display->stars, 3);
  for (const ObjectRef& star : display->lit_stars) EXPECT_TRUE(star->active_self());
  // Shown for the first mission the same button stands for level 3: no stars.
  main_menu_1::mission_no = 0;
  // Hiding and showing makes the button work out its level again; nothing is stored for the first
  // mission, so the stars lit before must go out.
  button.set_active(false);
  button.set_active(true);
  EXPECT_EQ(display->stars, 0);
  for (const ObjectRef& star : display->lit_stars) EXPECT_FALSE(star->active_self());
}

}  // namespace
}  // namespace brack::test
