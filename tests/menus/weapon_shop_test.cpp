// The weapon screen: who owns what on a fresh install, paging round both
// ways, buying at, above and below the balance, play handing the weapon and
// its upgrade levels to the level, and the equip button of a card.
#include <gtest/gtest.h>

#include "core/game_data.h"
#include "core/game_manager.h"
#include "menus/guns.h"
#include "menus/shop_fixture.h"
#include "menus/weapon_selection.h"
#include "menus/weapons_upgrade.h"
#include "platform/ui/text.h"
#include "player/equip_weapon_buttons.h"

namespace brack::test {
namespace {

constexpr int kWeapons = 4;  // cards 1..4; card 0 is no weapon

// The world is filled by build() and not by a SetUp override, so a test can put keys in prefs
// first. Whatever the screen reads or overwrites on opening then sees those stored values.
class WeaponShopTest : public ShopTest {
 protected:
  // Builds the selection screen with its panels, cards and labels, and opens it only at the very
  // end. Call it once the test's prefs are set. A second call adds another full screen to the same
  // world and points the members at the new one.
  void build() {
    screen_obj = &make("Selection");
    level_panel = &make("Levels");
    upgrade_panel = &make("Upgrade");
    loading = &make("Loading");
    loader = loading->add_component<ShopProbe>();
    popup = &make("NotEnough");
    screen = screen_obj->add_component<weapon_selection>();
    // Runs from 0 through kWeapons so that a position in guns and in guns_activated_blip is the
    // weapon number itself. Slot 0 gets a card and a blip as well; without them each weapon would
    // sit one place too low.
    for (int n = 0; n <= kWeapons; ++n) {
      GameObject& card = make("Card" + std::to_string(n), screen_obj);
      GameObject& blip = make("Blip" + std::to_string(n), screen_obj);
      screen->guns.push_back(card.ref());
      screen->guns_activated_blip.push_back(blip.ref());
      // Card 0 stops here, with no overlays, price or guns behaviour. price[0] and equip_of[0]
      // therefore stay null, and overlay_locked() and price_label() take only 1..kWeapons.
      if (n == 0) continue;
      GameObject& locked = world->create_object("Locked", &card);
      GameObject& unlocked = world->create_object("Unlocked", &card);
      // The price follows the weapon number, so card 3 reads "300".
      price[n] = text_on(world->create_object("Price", &locked), std::to_string(100 * n));
      auto* g = card.add_component<guns>();
      g->this_weapon_no = n;
      g->locked_obj = locked.ref();
      g->unlocked_obj = unlocked.ref();
      GameObject& equip = world->create_object("Equip", &unlocked);
      GameObject& marker = world->create_object("Equipped", &unlocked);
      GameObject& play = world->create_object("Play", &unlocked);
      auto* e = unlocked.add_component<equip_weapon_buttons>();
      e->this_weapon_no = n;
      e->equip_btn = equip.ref();
      e->equipped_marker = marker.ref();
      e->play_btn = play.ref();
      e->weapon_selection_obj = screen_obj->ref();
      equip_of[n] = e;
    }
    screen->level_selection_panel = level_panel->ref();
    screen->upgrade_panel = upgrade_panel->ref();
    screen->loading_obj = loading->ref();
    screen->not_enough_coinobj = popup->ref();
    // Has to come last: activation lets the behaviours wake, and by then the card lists and panel
    // references must be filled in.
    screen_obj->set_active(true);
  }
  GameObject* card(int n) { return screen->guns[static_cast<std::size_t>(n)].get(); }
  // active_self() reads the overlay's own flag, not whether its parents are showing, so this also
  // answers for a card that is paged out of view.
  bool overlay_locked(int n) { return card(n)->find_path("Locked")->active_self(); }
  // The one card (and marker) shown, -1 for none, -2 for more than one.
  int shown_card() {
    int shown = -1;
    for (int n = 0; n <= kWeapons; ++n) {
      const bool c = card(n)->active_self();
      // Each marker must agree with its card. A mismatch is reported with the card's number, and
      // the loop goes on to the others.
      EXPECT_EQ(c, screen->guns_activated_blip[static_cast<std::size_t>(n)]->active_self()) << n;
      // With cards 1 and 3 both active, shown goes from -1 to 1 and then to -2. Any further active
      // card leaves it at -2, since only -1 accepts a number.
      if (c) shown = shown == -1 ? n : -2;
    }
    return shown;
  }
  ObjectRef price_label(int n) { return ObjectRef(&price[n]->game_object()); }

  // These are plain pointers to objects the world owns. They are null until build() runs and must
  // not be used after the world is gone.
  GameObject* screen_obj = nullptr;
  GameObject* level_panel = nullptr;
  GameObject* upgrade_panel = nullptr;
  GameObject* loading = nullptr;
  GameObject* popup = nullptr;
  ShopProbe* loader = nullptr;
  weapon_selection* screen = nullptr;
  // One slot more than there are weapons, so the weapon number is the index here too.
  Text* price[kWeapons + 1] = {};
  equip_weapon_buttons* equip_of[kWeapons + 1] = {};
};

TEST_F(WeaponShopTest, FreshInstallOwnsWeaponOneAndShowsItsCard) {
  build();
  // Four, although the guns list holds five entries: card 0 is not counted.
  EXPECT_EQ(screen->total_weapons, kWeapons);
  EXPECT_EQ(shown_card(), 1);
  EXPECT_EQ(prefs->get_int("weapon_sel_1"), 1);
  EXPECT_EQ(prefs->get_int("current_weapon"), 1);
  EXPECT_FALSE(overlay_locked(1));
  for (int n = 2; n <= kWeapons; ++n) {
    card(n)->set_active(true);  // every card writes its key when first shown
    EXPECT_TRUE(overlay_locked(n)) << n;
    EXPECT_TRUE(prefs->has("weapons_unlocked_" + std::to_string(n))) << n;
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(prefs->get_int("weapons_unlocked_" + std::to_string(n), -1), 0) << n;
  }
}

TEST_F(WeaponShopTest, WeaponOneIsOwnedEvenWhenStoredLocked) {
  prefs->set_int("weapons_unlocked_1", 0);
  build();
  EXPECT_EQ(prefs->get_int("weapons_unlocked_1"), 1);
  EXPECT_FALSE(overlay_locked(1));
}

struct PageCase {
  const char* name;
  // Stored as the selected weapon before build(), so it is also the card the screen opens on.
  int from;
  bool next;  // next (carrying from + 1) or previous
  int to;
};

class PagingTable : public WeaponShopTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PagingTable, PagesRoundBothWaysWithOneCardShown) {
  const PageCase& c = GetParam();
  prefs->set_int("weapon_sel_1", c.from);
  build();
  // Stops the case here if the screen opened on another card, as the page checks below would mean
  // nothing.
  ASSERT_EQ(shown_card(), c.from);
  const int clicks_before = clicks->clicks;
  // Next is told its target while previous works from the screen's own current_weapon. From card 4
  // the target passed is 5, which has no card and must come out as 1.
  if (c.next)
    screen->next_weapon_btn_click(c.from + 1);
  else
    screen->prev_weapon_btn_click();
  EXPECT_EQ(screen->current_weapon, c.to);
  EXPECT_EQ(shown_card(), c.to);
  EXPECT_EQ(clicks->clicks, clicks_before + 1);
  // Paging never changes what is taken into the level.
  EXPECT_EQ(prefs->get_int("weapon_sel_1"), c.from);
}

// Card 0 must never be a stop: going back from 1 leads to 4, and going back from 2 ends on 1.
INSTANTIATE_TEST_SUITE_P(Weapons, PagingTable,
                         ::testing::Values(PageCase{"NextFromFirst", 1, true, 2},
                                           PageCase{"NextFromLastWrapsToOne", kWeapons, true, 1},
                                           PageCase{"PreviousFromOneWrapsToLast", 1, false, kWeapons},
                                           PageCase{"PreviousFromThree", 3, false, 2},
                                           PageCase{"PreviousFromTwoStopsAtOne", 2, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BuyCase {
  const char* name;
  int coins;
  const char* label;  // card 3's price label
  bool bought;
  int coins_after;
};

class BuyTable : public WeaponShopTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyTable, BuysOnlyWhatTheBalanceCovers) {
  const BuyCase& c = GetParam();
  prefs->set_int("total_coins", c.coins);
  build();
  // Pages from 1 through 2 to 3, so card 3 has been shown before the purchase is tried.
  screen->next_weapon_btn_click(2);
  screen->next_weapon_btn_click(3);
  // Replaces the "300" that build() put there, so the purchase has to go by the label's text at
  // the moment of buying.
  price[3]->text = c.label;
  const int clicks_before = clicks->clicks;
  screen->buy_weapon(price_label(3));
  EXPECT_EQ(coins(), c.coins_after);
  EXPECT_GE(coins(), 0);
  EXPECT_EQ(prefs->get_int("weapons_unlocked_3"), c.bought ? 1 : 0);
  // The std::string wrapper makes this compare text; a bare const char* against a literal would
  // compare addresses.
  EXPECT_EQ(popup->active_self(), !c.bought && std::string(c.label) != "");
  EXPECT_EQ(clicks->clicks, clicks_before + 1);
  if (c.bought) {
    // The bought weapon is the one taken along, its card open.
    EXPECT_EQ(prefs->get_int("weapon_sel_1"), 3);
    EXPECT_EQ(prefs->get_int("current_weapon"), 3);
    EXPECT_EQ(shown_card(), 3);
    EXPECT_FALSE(overlay_locked(3));
  } else {
    // Paging to card 3 and failing to buy it must both leave weapon 1 as the one taken along.
    EXPECT_EQ(prefs->get_int("weapon_sel_1"), 1);
    EXPECT_TRUE(overlay_locked(3));
  }
}

// The edge lies at equality: 300 coins against 300 buys and leaves 0, while 299 buys nothing and
// opens the popup. "300 coins" must count as 300, so 350 leaves 50.
INSTANTIATE_TEST_SUITE_P(Coins, BuyTable,
                         ::testing::Values(BuyCase{"ExactlyTheBalanceLeavesNothing", 300, "300", true, 0},
                                           BuyCase{"MoreThanThePrice", 1000, "300", true, 700},
                                           BuyCase{"OneShort", 299, "300", false, 299},
                                           BuyCase{"PriceWithItsWord", 350, "300 coins", true, 50},
                                           BuyCase{"LabelWithoutAPriceBuysNothing", 500, "", false, 500}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponShopTest, PlayHandsTheWeaponAndItsLevelsToTheLevel) {
  prefs->set_int("weapon_sel_1", 2);
  // Three different levels, so a value handed to the wrong field shows up. The stability level is
  // the one that arrives in zoom.
  prefs->set_int("weapon_2_clipsize", 3);
  prefs->set_int("weapon_2_damage", 2);
  prefs->set_int("weapon_2_stability", 4);
  build();
  screen->next_pressed();
  game_data* data = game_data::Instance(*world);
  EXPECT_EQ(data->ist_weapon_no(), 2);
  EXPECT_EQ(data->ist_clip_size, 3);
  EXPECT_EQ(data->ist_damage, 2);
  EXPECT_EQ(data->zoom, 4);
  EXPECT_FALSE(screen_obj->active_self());
  EXPECT_TRUE(loading->active_self());
  // Comparing the whole list also fails if the scene is asked for twice.
  EXPECT_EQ(loader->loads, std::vector<std::string>{"assult_scene"});
}

TEST_F(WeaponShopTest, AStoredWeaponWithoutACardFallsBackToTheFirst) {
  // 0 is a valid index into guns but no weapon, 5 is the first number past the last card, and 7
  // lies further out.
  for (int stored : {0, kWeapons + 1, 7}) {
    SCOPED_TRACE(stored);
    // Stored afresh each round, because the fallback has written 1 over the previous value.
    prefs->set_int("weapon_sel_1", stored);
    build();
    EXPECT_EQ(shown_card(), 1);
    EXPECT_EQ(screen->current_weapon, 1);
    EXPECT_EQ(prefs->get_int("weapon_sel_1"), 1);
    // The next build() adds a new screen to the same world, so the old one is closed first.
    screen_obj->set_active(false);
  }
}

// A new install has bought nothing and its bars have not written their keys
// yet: the level still gets a loaded gun, not a clip of 0.
TEST_F(WeaponShopTest, AStatNeverBoughtIsAtTheFirstLevel) {
  prefs->set_int("weapon_sel_1", 4);
  build();
  screen->next_pressed();
  const game_data* data = game_data::Instance(*world);
  EXPECT_EQ(data->ist_clip_size, 1);
  EXPECT_EQ(data->ist_damage, 1);
  EXPECT_EQ(data->zoom, 1);
}

TEST_F(WeaponShopTest, BackAndUpgradeOpenTheirScreens) {
  build();
  screen->upgrade_weapon(3);
  // The number travels in a class-wide field, which the upgrade screen's own test below sets by
  // hand.
  EXPECT_EQ(GameManager::weapon_upgrade_no, 3);
  EXPECT_TRUE(upgrade_panel->active_self());
  EXPECT_FALSE(screen_obj->active_self());
  // upgrade_weapon() closed the screen, so it is opened again to let back_pressed() show that it
  // closes it too.
  screen_obj->set_active(true);
  screen->back_pressed();
  EXPECT_TRUE(level_panel->active_self());
  EXPECT_FALSE(screen_obj->active_self());
}

TEST_F(WeaponShopTest, EquipMakesTheShownWeaponTheOneTakenAlong) {
  prefs->set_int("weapons_unlocked_2", 1);
  build();
  EXPECT_TRUE(equip_of[1]->play_btn->active_self());
  EXPECT_TRUE(equip_of[1]->equipped_marker->active_self());
  EXPECT_FALSE(equip_of[1]->equip_btn->active_self());
  // Card 2 is unlocked but not selected, so showing it must offer equip and hold back play.
  screen->next_weapon_btn_click(2);
  EXPECT_TRUE(equip_of[2]->equip_btn->active_self());
  EXPECT_FALSE(equip_of[2]->play_btn->active_self());
  const int clicks_before = clicks->clicks;
  equip_of[2]->btn_equip();
  EXPECT_EQ(prefs->get_int("weapon_sel_1"), 2);
  EXPECT_TRUE(equip_of[2]->play_btn->active_self());
  EXPECT_TRUE(equip_of[2]->equipped_marker->active_self());
  EXPECT_FALSE(equip_of[2]->equip_btn->active_self());
  EXPECT_EQ(clicks->clicks, clicks_before + 1);
  // Weapon 1's card shows its equip button the next time it is shown.
  screen->prev_weapon_btn_click();
  EXPECT_TRUE(equip_of[1]->equip_btn->active_self());
  EXPECT_FALSE(equip_of[1]->play_btn->active_self());
}

TEST(WeaponsUpgradeScreen, ShowsTheAskedCardAndGoesBack) {
  // There is no fixture here, so the test resets class-wide state itself before it makes its own
  // world.
  ClassWide::instance().reset_all();
  World w;
  GameObject& screen_obj = w.create_object("Upgrade");
  // Closed before the behaviour is added, which leaves time to fill its lists and panels ahead of
  // the activation below.
  screen_obj.set_active(false);
  auto* up = screen_obj.add_component<weapons_upgrade>();
  std::vector<GameObject*> cards;
  for (int n = 0; n < 4; ++n) {
    cards.push_back(&w.create_object("Card" + std::to_string(n), &screen_obj));
    up->guns.push_back(cards.back()->ref());
  }
  GameObject& selection = w.create_object("Selection");
  GameObject& main = w.create_object("Main");
  selection.set_active(false);
  main.set_active(false);
  up->weapons_selection_panel = selection.ref();
  up->main_menu_panel = main.ref();
  // Must be set before the screen opens, since the card to show is picked on activation.
  GameManager::weapon_upgrade_no = 2;
  screen_obj.set_active(true);
  // The cards were created active, so the screen has to hide 0, 1 and 3 as well as keep 2.
  for (int n = 0; n < 4; ++n) EXPECT_EQ(cards[static_cast<std::size_t>(n)]->active_self(), n == 2) << n;
  EXPECT_EQ(up->current_weapon, 2);
  up->back_to_main_menu();
  EXPECT_TRUE(main.active_self());
  EXPECT_FALSE(screen_obj.active_self());
  // Going back must clear each card's own flag; closing only the parent screen would leave card 2
  // marked active.
  for (GameObject* c : cards) EXPECT_FALSE(c->active_self());
}

}  // namespace
}  // namespace brack::test
