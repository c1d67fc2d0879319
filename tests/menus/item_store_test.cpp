// The item store: packs bought at, above and below the price; every display
// refreshed after a purchase; inside a level time stands still while it is
// open and runs again however it closes; from the menu time keeps running;
// the panels it was opened from come back.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "menus/purchase_meta.h"
#include "menus/shop_fixture.h"
#include "menus/show_values.h"
#include "menus/store_item_open.h"
#include "menus/store_selection.h"
#include "platform/ui/text.h"

namespace brack::test {
namespace {

// Builds a store with four tabs, two packs and three value displays, then buys from it and closes
// it in different ways. A test writes its stored counts first, calls build, wires any previous
// panels and then calls open, which activates the store. Purchases are checked in the stored
// values and in the displays, pausing through the world's time scale. Tests that concern a level
// also create a Player and a GameManager.
class ItemStoreTest : public ShopTest {
 protected:
  // These counts are the baseline for the expected values: three medic packs on top of 2 make 5,
  // two air strikes on top of 4 make 6. A test that needs another balance overwrites it before
  // opening the store.
  void SetUp() override {
    ShopTest::SetUp();
    prefs->set_int("total_coins", 100);
    prefs->set_int("medic_pack_count", 2);
    prefs->set_int("air_strike_count", 4);
  }
  void build(bool in_level) {
    // Within build the object tagged Player is all that separates a level from the menu, and it
    // has to exist before the store opens.
    if (in_level) world->create_object("Player").set_tag("Player");
    store_obj = &make("Store");
    popup = &make("NotEnough");
    store = store_obj->add_component<store_selection>();
    for (int i = 0; i < 4; ++i) {
      GameObject& tab = world->create_object("Tab" + std::to_string(i), store_obj);
      store->store_item_active[static_cast<std::size_t>(i)] = tab.ref();
    }
    store->not_enough_coinobj = popup->ref();
    // The two packs differ in size and price, so charging or crediting the wrong one shows up in
    // the numbers.
    medic_pack = pack("MedicPack", 3, 40);
    air_pack = pack("AirPack", 2, 100);
    coin_text = display(show_values::value_type::coins);
    medic_text = display(show_values::value_type::medic);
    air_text = display(show_values::value_type::airstrike);
  }
  // The returned object carries the purchase_meta; its reference is what the buy methods are
  // given, so size and price are read from the pack and not passed separately.
  GameObject* pack(const std::string& name, int items, int price) {
    GameObject& o = world->create_object(name, store_obj);
    auto* meta = o.add_component<purchase_meta>();
    meta->number_of_items = items;
    meta->price = price;
    return &o;
  }
  Text* display(show_values::value_type type) {
    GameObject& o = make("Display");
    Text* t = text_on(o);
    auto* v = o.add_component<show_values>();
    v->show_type = type;
    v->text = Ref<Text>(t);
    // Activated only after the type and text are set, so the component never runs with its fields
    // empty.
    o.set_active(true);
    return t;
  }
  // The frame after activation lets start-up work finish before a test reads tabs or counts.
  void open() {
    store_obj->set_active(true);
    frames(1);
  }
  bool tab_shown(int i) { return store->store_item_active[static_cast<std::size_t>(i)]->active_self(); }

  // These pointers are null until build has run, so open, tab_shown and the buy calls all need it
  // first.
  GameObject* store_obj = nullptr;
  GameObject* popup = nullptr;
  store_selection* store = nullptr;
  GameObject* medic_pack = nullptr;
  GameObject* air_pack = nullptr;
  Text* coin_text = nullptr;
  Text* medic_text = nullptr;
  Text* air_text = nullptr;
};

TEST_F(ItemStoreTest, OpensOnItsTabWithTheStoredCounts) {
  build(false);
  // Chosen before opening, because the store picks its first tab when it opens.
  store->panel_to_activate = 2;
  open();
  EXPECT_TRUE(tab_shown(2));
  EXPECT_FALSE(tab_shown(0));
  EXPECT_EQ(store->total_coins, 100);
  EXPECT_EQ(store->total_medi_pack, 2);
  EXPECT_EQ(store->total_air_strike_pack, 4);
  // Switching must also hide the tab shown before, so both are checked.
  store->button_item_clicked(1);
  EXPECT_TRUE(tab_shown(1));
  EXPECT_FALSE(tab_shown(2));
}

// One purchase: the balance before it and all three stored values after it. The count of the pack
// that was not bought is listed too and must stay as it was.
struct PackCase {
  const char* name;
  int coins;
  bool medic;  // the medic pack (3 for 40) or the air strikes (2 for 100)
  int coins_after;
  int medic_after;
  int air_after;
};

// Joins the store fixture with gtest's parameter interface, so each row gets its own store and
// stored values.
class PackTable : public ItemStoreTest, public ::testing::WithParamInterface<PackCase> {};

TEST_P(PackTable, BuysTheWholePackOnlyWhenTheBalanceCoversIt) {
  const PackCase& c = GetParam();
  prefs->set_int("total_coins", c.coins);
  build(false);
  open();
  // Taken after opening, so only the click of the purchase itself is counted. A refused purchase
  // clicks once as well.
  const int clicks_before = clicks->clicks;
  if (c.medic)
    store->buy_medic_pack(medic_pack->ref());
  else
    store->buy_air_strike_pack(air_pack->ref());
  EXPECT_EQ(coins(), c.coins_after);
  EXPECT_EQ(prefs->get_int("medic_pack_count"), c.medic_after);
  EXPECT_EQ(prefs->get_int("air_strike_count"), c.air_after);
  EXPECT_EQ(clicks->clicks, clicks_before + 1);
  // An unchanged balance stands for a refusal, and exactly then the popup must show. This works
  // because both prices are above zero; a free pack would need a column of its own.
  EXPECT_EQ(popup->active_self(), c.coins == c.coins_after);
  // Every display shows the stored values at once.
  EXPECT_EQ(coin_text->text, std::to_string(c.coins_after));
  EXPECT_EQ(medic_text->text, std::to_string(c.medic_after));
  EXPECT_EQ(air_text->text, std::to_string(c.air_after));
}

// The rows sit on the edges of the price check: 40 coins for a price of 40 buys and leaves 0,
// while 99 for a price of 100 buys nothing. The row names become part of the gtest names, so they
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Packs, PackTable,
                         ::testing::Values(PackCase{"MedicAtExactlyThePrice", 40, true, 0, 5, 4},
                                           PackCase{"AirStrikesAtExactlyThePrice", 100, false, 0, 2, 6},
                                           PackCase{"MedicWithCoinsToSpare", 100, true, 60, 5, 4},
                                           PackCase{"AirStrikesOneShort", 99, false, 99, 2, 4},
                                           PackCase{"MedicWithNoCoins", 0, true, 0, 2, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second purchase must start from what the first one stored: 80 - 40 - 40 leaves 0 coins, and
// 2 + 3 + 3 gives 8 packs.
TEST_F(ItemStoreTest, TwoPurchasesAddUp) {
  prefs->set_int("total_coins", 80);
  build(false);
  open();
  store->buy_medic_pack(medic_pack->ref());
  store->buy_medic_pack(medic_pack->ref());
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(prefs->get_int("medic_pack_count"), 8);
}

// Without a Player the store must leave the time scale at 1, both while it is open and after it
// closes.
TEST_F(ItemStoreTest, FromTheMenuTimeKeepsRunning) {
  build(false);
  open();
  EXPECT_FALSE(store->is_game_play);
  EXPECT_EQ(world->time().time_scale, 1.0f);
  store->back_pressed();
  EXPECT_EQ(world->time().time_scale, 1.0f);
  EXPECT_FALSE(store_obj->active_self());
}

using CloseWay = void (*)(store_selection&, GameObject& panel);

struct CloseCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture; the store and the panel
  // are handed in instead. Only the PrevPanelStore row uses the panel.
  CloseWay close;
  bool restores = true;  // the panel it was opened from comes back
};

class CloseTable : public ItemStoreTest, public ::testing::WithParamInterface<CloseCase> {};

// Runs the same open, close and reopen sequence for every way out, so a new way to close the store
// needs only a row in the table.
TEST_P(CloseTable, InALevelTimeStandsStillUntilTheStoreCloses) {
  build(true);
  GameObject& hud = make("Hud");
  world->create_object("Manager").add_component<GameManager>();
  // Set before opening, so the store knows which panel to bring back when it closes.
  store->set_prev_panel(hud.ref());
  open();
  EXPECT_TRUE(store->is_game_play);
  EXPECT_EQ(world->time().time_scale, 0.0f);
  GetParam().close(*store, hud);
  EXPECT_FALSE(store_obj->active_self());
  // This must hold for PanelHidden too, where no method of the store is called, so restarting time
  // only in the button handlers would not be enough.
  EXPECT_EQ(world->time().time_scale, 1.0f);
  EXPECT_EQ(hud.active_self(), GetParam().restores);
  // Opening again pauses again.
  store_obj->set_active(true);
  // No frame has run since the activation, so the pause has to come with the activation itself and
  // not with a later update.
  EXPECT_EQ(world->time().time_scale, 0.0f);
}

// The first five rows leave through a method of the store and bring the panel back.
INSTANTIATE_TEST_SUITE_P(
    Ways, CloseTable,
    ::testing::Values(CloseCase{"Play", [](store_selection& s, GameObject&) { s.play_btn_pressed(); }},
                      CloseCase{"Back", [](store_selection& s, GameObject&) { s.back_pressed(); }},
                      CloseCase{"BackSimple", [](store_selection& s, GameObject&) { s.back_simple(); }},
                      CloseCase{"HeaderOff", [](store_selection& s, GameObject&) { s.header_off(); }},
                      CloseCase{"PrevPanelStore",
                                [](store_selection& s, GameObject& p) { s.prev_panel_store(p.ref()); }},
                      CloseCase{"PanelHidden", [](store_selection& s, GameObject&) {
                                  // Switches the object off from outside: time must run again, but
                                  // the previous panel stays hidden.
                                  s.game_object().set_active(false);
                                }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Two previous panels are registered, but the level is already lost, so the HUD must not return
// beside the failure panel.
TEST_F(ItemStoreTest, AfterTheLevelEndedOnlyTheEndPanelComesBack) {
  build(true);
  GameObject& fail_panel = make("FailPanel");
  GameObject& hud = make("Hud");
  GameObject& manager = world->create_object("Manager");
  auto* gm = manager.add_component<GameManager>();
  // The loss is reported before the store opens, so the state is already decided when the store
  // closes.
  gm->game_lost_called();
  store->set_prev_panel(fail_panel.ref());
  store->set_prev_1_panel(hud.ref());
  open();
  store->play_btn_pressed();
  EXPECT_TRUE(fail_panel.active_self());
  EXPECT_FALSE(hud.active_self());
  EXPECT_EQ(world->time().time_scale, 1.0f);
}

// Uses the plain shop fixture, since a pack fills in its label without any store around it.
TEST_F(ShopTest, PackLabelShowsItsPrice) {
  GameObject& o = make("Pack");
  auto* meta = o.add_component<purchase_meta>();
  meta->price = 75;
  meta->text_label = Ref<Text>(text_on(world->create_object("Label", &o)));
  // Price and label are both in place before activation, so one frame is enough for the text to
  // appear.
  o.set_active(true);
  frames(1);
  EXPECT_EQ(meta->text_label->text, "75");
}

// The stored selection, 2, is used as an index into the items and their buttons. Clicking another
// entry moves the view to that index.
TEST_F(ShopTest, WeaponItemsShowTheSelectedWeaponsEntry) {
  prefs->set_int("weapon_sel_1", 2);
  GameObject& o = make("Items");
  auto* view = o.add_component<store_item_open>();
  for (int i = 0; i < 3; ++i) {
    view->items[static_cast<std::size_t>(i)] = world->create_object("Item" + std::to_string(i), &o).ref();
    view->items_button[static_cast<std::size_t>(i)] = world->create_object("Button" + std::to_string(i), &o).ref();
  }
  // Opening on entry 2 therefore meets an empty upgrade reference, which the view has to tolerate.
  view->items_upgrade[1] = world->create_object("Upgrade1", &o).ref();  // the others left empty
  o.set_active(true);
  frames(1);
  EXPECT_TRUE(view->items[2]->active_self());
  EXPECT_TRUE(view->items_button[2]->active_self());
  EXPECT_FALSE(view->items[0]->active_self());
  // Entry 1 is not selected yet, so its upgrade is hidden now and appears only after the click
  // below.
  EXPECT_FALSE(view->items_upgrade[1]->active_self());
  view->item_clicked(1);
  EXPECT_TRUE(view->items_upgrade[1]->active_self());
  EXPECT_FALSE(view->items[2]->active_self());
}

}  // namespace
}  // namespace brack::test
