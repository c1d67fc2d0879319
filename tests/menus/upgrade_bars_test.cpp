// Stat bars: the key and its default, the fill per level, the price of the
// next level, "UPGRADED" and no button at the last level, buying at exactly
// the balance, too few coins; the display-only bar and the marker row.
#include <gtest/gtest.h>

#include "core/game_data.h"
#include "menus/bar_fill.h"
#include "menus/clip_size_controller.h"
#include "menus/inventory.h"
#include "menus/shop_fixture.h"
#include "menus/show_values.h"
#include "menus/weapon_upgrade.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace brack::test {
namespace {

// Drives the shop's stat bars through stored integers and the objects those bars change. Tests put
// levels and coins in prefs before activating anything, because a bar works out its level, fill
// and price when it is shown; the checks then read both the store and the labels. The priced-bar
// tests share build() and the pointers it fills in, which are null until it has run. The
// display-only bar, the marker row and the tabs make their own objects on the plain shop fixture
// instead.
class UpgradeBarTest : public ShopTest {
 protected:
  // Weapon 2's clip-size bar, levels 1 to 5, and a coin display.
  void build() {
    GameObject& bar_obj = make("ClipBar");
    button = &world->create_object("Upgrade", &bar_obj);
    popup = &make("NotEnough");
    bar = bar_obj.add_component<inventory>();
    bar->inventory_name = "clipsize";
    bar->weapon_number = 2;
    // Level 5 is the last one, so a level is worth 1/5 of the fill, the 0.2 the tables multiply
    // by.
    bar->final_value = 5;
    // Indexed by the level being bought, not the level owned: at level 1 the label shows entry 2,
    // which is 60. No test expects entries 0 and 1 on the label.
    bar->upgrade_prices = {0, 0, 60, 120, 200, 300};
    bar->upgrade_price_text = Ref<Text>(text_on(world->create_object("Price", &bar_obj)));
    bar->bar_image = Ref<Image>(image_on(world->create_object("Fill", &bar_obj)));
    bar->upgrade_btn = button->ref();
    bar->not_enough_coinobj = popup->ref();
    GameObject& display = make("Coins");
    coin_text = text_on(display);
    display.add_component<show_values>()->text = Ref<Text>(coin_text);
    display.set_active(true);
    // The bar is activated last, once its references, weapon number and prices are set, since the
    // tests read its label and fill straight after build().
    bar_obj.set_active(true);
  }
  std::string price_shown() const { return bar->upgrade_price_text->text; }
  float fill() const { return bar->bar_image->fill_amount; }

  inventory* bar = nullptr;
  GameObject* button = nullptr;
  GameObject* popup = nullptr;
  Text* coin_text = nullptr;
};

TEST_F(UpgradeBarTest, WritesItsStartLevelWhenMissing) {
  build();
  // The key joins the weapon number and the inventory name: weapon_, 2, _clipsize.
  EXPECT_EQ(bar->weapon_name, "weapon_2_clipsize");
  EXPECT_EQ(prefs->get_int("weapon_2_clipsize"), 1);
}

struct LevelCase {
  int level;
  const char* price;  // shown on the label
  bool button;
};

class LevelTable : public UpgradeBarTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelTable, ShowsTheFillAndTheNextPrice) {
  const LevelCase& c = GetParam();
  prefs->set_int("weapon_2_clipsize", c.level);
  build();
  // The fill is not capped at 1: stored level 7 is expected to give 1.4.
  EXPECT_FLOAT_EQ(fill(), c.level * 0.2f);
  EXPECT_EQ(price_shown(), c.price);
  EXPECT_EQ(button->active_self(), c.button);
  // The next level stops moving at the top: level 4 gives 5, while 5 stays 5 and 7 stays 7.
  EXPECT_EQ(bar->next_invent_no, c.button ? c.level + 1 : c.level);
}

// Level 7 lies above final_value and is shown as a finished bar, without a price lookup past the
// end of the list.
INSTANTIATE_TEST_SUITE_P(Levels, LevelTable,
                         ::testing::Values(LevelCase{1, "60", true}, LevelCase{2, "120", true},
                                           LevelCase{4, "300", true}, LevelCase{5, "UPGRADED", false},
                                           LevelCase{7, "UPGRADED", false}));

struct PayCase {
  const char* name;
  int coins;
  bool bought;
  int coins_after;
};

class PayTable : public UpgradeBarTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(PayTable, BuysTheNextLevelOnlyWhenTheBalanceCoversIt) {
  const PayCase& c = GetParam();
  prefs->set_int("total_coins", c.coins);
  build();
  // No level is stored in these cases, so the bar starts at 1 and this press asks for level 2 at
  // 60 coins.
  bar->upgrade_pressed();
  EXPECT_EQ(coins(), c.coins_after);
  EXPECT_EQ(prefs->get_int("weapon_2_clipsize"), c.bought ? 2 : 1);
  EXPECT_EQ(popup->active_self(), !c.bought);
  // After buying, the label moves on to the price of level 3; a refused press leaves it at 60.
  EXPECT_EQ(price_shown(), c.bought ? "120" : "60");
  EXPECT_FLOAT_EQ(fill(), c.bought ? 0.4f : 0.2f);
  // The coin display shows the balance at once.
  EXPECT_EQ(coin_text->text, std::to_string(c.coins_after));
}

// 60 and 59 sit on either side of the price: 60 - 60 leaves 0 and buys, 59 buys nothing and is
// kept whole.
INSTANTIATE_TEST_SUITE_P(Coins, PayTable,
                         ::testing::Values(PayCase{"ExactlyThePrice", 60, true, 0},
                                           PayCase{"MoreThanThePrice", 100, true, 40},
                                           PayCase{"OneShort", 59, false, 59}, PayCase{"None", 0, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The price list ends at index 5, so no price exists for a level 6; a press at the top must leave
// both coins and level alone, however large the balance.
TEST_F(UpgradeBarTest, TheLastLevelSellsNothingMore) {
  prefs->set_int("weapon_2_clipsize", 5);
  prefs->set_int("total_coins", 1000);
  build();
  bar->upgrade_pressed();
  EXPECT_EQ(coins(), 1000);
  EXPECT_EQ(prefs->get_int("weapon_2_clipsize"), 5);
}

TEST_F(UpgradeBarTest, BuyingUpToTheTopEndsOnUpgraded) {
  // The sum is 680, exactly the four steps from level 1 to 5, so a wrong price on one step would
  // leave coins over or stop short.
  prefs->set_int("total_coins", 60 + 120 + 200 + 300);
  build();
  for (int i = 0; i < 4; ++i) bar->upgrade_pressed();
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(prefs->get_int("weapon_2_clipsize"), 5);
  EXPECT_EQ(price_shown(), "UPGRADED");
  EXPECT_FALSE(button->active_self());
  EXPECT_FLOAT_EQ(fill(), 1.0f);
}

class DisplayBarTable : public ShopTest, public ::testing::WithParamInterface<int> {};

TEST_P(DisplayBarTable, FillsAQuarterPerLevelAndHandsTheClipSize) {
  const int level = GetParam();
  prefs->set_int("weapon_3_clipsize", level);
  GameObject& o = make("Bar");
  auto* b = o.add_component<bar_fill>();
  b->inventory_name = "clipsize";
  b->weapon_number = 3;
  b->bar_image = Ref<Image>(image_on(world->create_object("Fill", &o)));
  o.set_active(true);
  EXPECT_FLOAT_EQ(b->bar_image->fill_amount, level * 0.25f);
  // Showing the bar also has an effect beyond the picture: it puts the level into the shared game
  // data.
  EXPECT_EQ(game_data::Instance(*world)->ist_clip_size, level);
}

INSTANTIATE_TEST_SUITE_P(Levels, DisplayBarTable, ::testing::Values(1, 2, 3, 4));

TEST_F(ShopTest, MarkerRowShowsTheLevelAndTheNextPrice) {
  GameObject& o = make("Clip");
  auto* c = o.add_component<clip_size_controller>();
  c->weapon_number = 2;
  // The last index is 3, so this row tops out at level 3; the markers are indexed by level too,
  // which is why four are made.
  c->upgrade_prices = {0, 0, 50, 90};
  c->upgrade_price_text = Ref<Text>(text_on(world->create_object("Price", &o)));
  GameObject& button = world->create_object("Button", &o);
  c->upgrade_btn = button.ref();
  for (int i = 0; i < 4; ++i) c->blips.push_back(world->create_object("Blip" + std::to_string(i), &o).ref());
  o.set_active(true);
  EXPECT_EQ(prefs->get_int("weapon_2_clipsize"), 1);
  EXPECT_EQ(c->upgrade_price_text->text, "50");
  EXPECT_TRUE(button.active_self());
  EXPECT_TRUE(c->blips[1]->active_self());
  EXPECT_FALSE(c->blips[2]->active_self());
  prefs->set_int("weapon_2_clipsize", 3);
  // The row is hidden and shown again so that it takes up the level just stored.
  o.set_active(false);
  o.set_active(true);
  // At the top this row empties its label, unlike the priced bar, which writes UPGRADED.
  EXPECT_EQ(c->upgrade_price_text->text, "");
  EXPECT_FALSE(button.active_self());
  EXPECT_TRUE(c->blips[3]->active_self());
}

TEST_F(ShopTest, UpgradeTabsShowOneAtATime) {
  GameObject& o = make("Card");
  auto* tabs = o.add_component<weapon_upgrade>();
  std::vector<GameObject*> items;
  for (int i = 0; i < 3; ++i) {
    items.push_back(&world->create_object("Tab" + std::to_string(i), &o));
    tabs->items.push_back(items.back()->ref());
  }
  o.set_active(true);
  // A frame runs before the check, so hiding done on activation or in the first update both count.
  // No tab is open until active() picks one by its zero-based index.
  frames(1);
  for (GameObject* t : items) EXPECT_FALSE(t->active_self());
  tabs->active(2);
  EXPECT_FALSE(items[0]->active_self());
  EXPECT_TRUE(items[2]->active_self());
}

}  // namespace
}  // namespace brack::test
