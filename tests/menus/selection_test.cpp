// Mission cards and level buttons from "levels_unlocked": which missions
// and positions open, a multiple of 40 opening the next card with none of
// its levels, paging both ways, and the level each button carries.
#include <gtest/gtest.h>

#include "menus/level_selection_locking.h"
#include "menus/main_menu_1.h"
#include "menus/menu_fixture.h"
#include "menus/mission_sel_locking.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace brack::test {
namespace {

constexpr const char* kCards = "Canvas/Missions/Cards";
constexpr const char* kGrid = "Canvas/Levels/Grid";

class SelectionTest : public MenuTest {
 protected:
  // The store is filled before the scene opens, and one frame lets its components start.
  void open_with(int unlocked) {
    prefs->set_int("levels_unlocked", unlocked);
    open("main_menu");
    frames(1);
  }
  std::string card(int k) { return std::string(kCards) + "/Card" + std::to_string(k); }
  // "U" or "L" per card: its open or locked look.
  std::string card_looks() {
    std::string out;
    for (int k = 0; k < 3; ++k) {
      // active_self() reads the look's own switch, so the answer holds even for cards, or a whole
      // screen, that are hidden at the moment.
      const bool open = find(card(k) + "/Unlocked")->active_self();
      // Exactly one of the two looks may be on; both or neither fails here.
      EXPECT_NE(open, find(card(k) + "/Locked")->active_self()) << k;
      out += open ? "U" : "L";
    }
    return out;
  }
  int shown_card() {
    // -1 means no card is shown, and it also lets the loop notice a second one.
    int shown_at = -1;
    for (int k = 0; k < 3; ++k)
      if (find(card(k))->active_self()) {
        EXPECT_EQ(shown_at, -1) << "two cards shown";
        shown_at = k;
      }
    return shown_at;
  }
  // The positions whose button shows, and the level of the first and last.
  int open_positions_shown(int* first_level = nullptr, int* last_level = nullptr) {
    int n = 0;
    for (int p = 1; p <= 40; ++p) {
      GameObject* b = find(std::string(kGrid) + "/Level" + std::to_string(p));
      GameObject* l = find(std::string(kGrid) + "/Locked" + std::to_string(p));
      EXPECT_NE(b->active_self(), l->active_self()) << p;
      if (!b->active_self()) continue;
      ++n;
      // The level comes from the label the player reads, so a wrong number on a button is caught
      // too.
      const int level = std::stoi(b->get_component_in_children<Text>()->text);
      // `n` was just raised, so 1 marks the first open position; `last_level` is overwritten until
      // the loop ends. With nothing open, neither is written.
      if (first_level && n == 1) *first_level = level;
      if (last_level) *last_level = level;
    }
    return n;
  }
  // The mission is set first, and then the screen is switched off and on, because the grid fills
  // itself when it is shown. Switching on a screen that is already on would change nothing.
  void show_levels_of(int mission) {
    main_menu_1::mission_no = mission;
    find("Canvas/Levels")->set_active(false);
    find("Canvas/Levels")->set_active(true);
  }
};

struct LockCase {
  const char* name;
  int unlocked;
  const char* looks;  // per mission card
  int card;           // the card the screen opens on
  // Forty levels to a mission: 85 unlocked gives 40, 40 and 85 - 80 = 5.
  int open_in[3];     // open positions per mission
};

class LockTable : public SelectionTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockTable, CardsAndLevelButtonsFollowTheUnlockedLevel) {
  const LockCase& c = GetParam();
  open_with(c.unlocked);
  // Switches the screens directly, without buttons, so the check does not depend on the menu's
  // navigation.
  find("Canvas/Main")->set_active(false);
  find("Canvas/Missions")->set_active(true);
  EXPECT_EQ(card_looks(), c.looks);
  EXPECT_EQ(shown_card(), c.card);
  EXPECT_EQ(find(kCards)->get_component<mission_sel_locking>()->current_mission, c.card);
  for (int m = 0; m < 3; ++m) {
    show_levels_of(m);
    int first = 0;
    EXPECT_EQ(open_positions_shown(&first), c.open_in[m]) << "mission " << m;
    if (c.open_in[m] > 0) {
      // Mission 2 starts at level 40 * 2 + 1 = 81.
      EXPECT_EQ(first, 40 * m + 1);
    }
  }
}

// The card follows unlocked / 40, held at the last card: 40 gives card 1, which opens with no
// levels yet, 85 gives card 2, and 130 would give 3 but stays at 2.
INSTANTIATE_TEST_SUITE_P(
    Progress, LockTable,
    ::testing::Values(LockCase{"FirstInstall", 1, "ULL", 0, {1, 0, 0}},
                      LockCase{"MidFirstMission", 17, "ULL", 0, {17, 0, 0}},
                      LockCase{"ExactlyForty", 40, "UUL", 1, {40, 0, 0}},
                      LockCase{"FortyOne", 41, "UUL", 1, {40, 1, 0}},
                      LockCase{"ThirdMission", 85, "UUU", 2, {40, 40, 5}},
                      // Beyond the cards the scene has, the last card shows.
                      LockCase{"PastTheLastCard", 130, "UUU", 2, {40, 40, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectionTest, PagingWrapsBothWaysWithAClickAndIgnoresLocks) {
  open_with(1);
  find("Canvas/Missions")->set_active(true);
  auto* cards = find(kCards)->get_component<mission_sel_locking>();
  // This holds the last card's index, not the number of cards: 2 for three cards.
  EXPECT_EQ(cards->total_misison, 2);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(click("Canvas/Missions/Next"));
    seen.push_back(shown_card());
  }
  // From card 0, Next passes 1 and 2, wraps to 0 and ends on 1; Prev below starts from there.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
  seen.clear();
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(click("Canvas/Missions/Prev"));
    seen.push_back(shown_card());
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 2, 1}));
  // Four presses of Next and three of Prev.
  EXPECT_EQ(clicks_heard(), 7);
  EXPECT_FALSE(find(card(1) + "/Unlocked")->active_self());  // a locked card shows locked
}

// The positions whose "Newest" frame shows.
struct MarkCase {
  int unlocked;
  int mission;
  std::vector<int> marked;
};

class NewestMark : public SelectionTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(NewestMark, OnlyTheNewestOpenLevelsButtonIsFramed) {
  open_with(GetParam().unlocked);
  show_levels_of(GetParam().mission);
  std::vector<int> marked;
  for (int p = 1; p <= 40; ++p) {
    GameObject* frame = find(std::string(kGrid) + "/Level" + std::to_string(p) + "/Newest");
    // Checks the whole hierarchy, so a frame inside a hidden, locked button does not count as
    // showing.
    if (frame->active_in_hierarchy()) marked.push_back(p);
  }
  EXPECT_EQ(marked, GetParam().marked);
}

// With 44 unlocked, the mark is at position 44 - 40 = 4 of mission 1, and mission 0 has none
// although its levels are open.
INSTANTIATE_TEST_SUITE_P(Progress, NewestMark,
                         ::testing::Values(MarkCase{1, 0, {1}}, MarkCase{17, 0, {17}},
                                           // Level 40 is mission 0's; mission 1's card opens with none.
                                           MarkCase{40, 0, {40}}, MarkCase{40, 1, {}}, MarkCase{44, 1, {4}},
                                           MarkCase{44, 0, {}}),
                         [](const auto& info) {
                           return "Unlocked" + std::to_string(info.param.unlocked) + "Mission" +
                                  std::to_string(info.param.mission);
                         });

TEST_F(SelectionTest, TheNewestOpenLevelIsMarkedAndEachButtonCarriesItsLevel) {
  open_with(44);
  show_levels_of(1);
  auto* grid = find(kGrid)->get_component<level_selection_locking>();
  EXPECT_EQ(grid->mission_selected, 1);
  int first = 0, last = 0;
  EXPECT_EQ(open_positions_shown(&first, &last), 4);
  EXPECT_EQ(first, 41);
  EXPECT_EQ(last, 44);
  ASSERT_TRUE(click(std::string(kGrid) + "/Level4"));
  // Position 4 of mission 1 must hand the menu level 40 + 4 = 44, the same number its label shows.
  EXPECT_EQ(find("Menu")->get_component<main_menu_1>()->level_no, 44);
}

// Checks the static rule without a world: unlocked - 40 * mission, kept between 0 and 40. Mission
// 0 with 200 gives 40, and mission 2 with 41 gives 41 - 80 = -39, so 0.
TEST_F(SelectionTest, OpenPositionsFollowTheRule) {
  struct Row { int mission, unlocked, open; };
  for (const Row& r : {Row{0, 1, 1}, Row{0, 39, 39}, Row{0, 40, 40}, Row{1, 40, 0}, Row{1, 41, 1},
                       Row{0, 200, 40}, Row{2, 41, 0}, Row{2, 80, 0}, Row{2, 81, 1}})
    EXPECT_EQ(level_selection_locking::open_positions(r.mission, r.unlocked), r.open)
        << "mission " << r.mission << " with " << r.unlocked;
}

}  // namespace
}  // namespace brack::test
