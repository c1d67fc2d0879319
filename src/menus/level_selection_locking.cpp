#include "menus/level_selection_locking.h"

#include <algorithm>
#include <string_view>

#include "core/stored_keys.h"
#include "menus/main_menu_1.h"
#include "menus/mission_sel_locking.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace brack {

namespace {
constexpr std::string_view kNewestMark = "Newest";
}  // namespace

void level_selection_locking::reflect(TypeBuilder<level_selection_locking>& t) {
  using L = level_selection_locking;
  t.field("mission_selected", &L::mission_selected)
      .field("levels_unlocked", &L::levels_unlocked)
      .field("unlocked_levels", &L::unlocked_levels)
      .field("locked_levels", &L::locked_levels);
}
BRACK_REGISTER(level_selection_locking)

int level_selection_locking::open_positions(int mission, int unlocked) {
  const int per = mission_sel_locking::levels_in_mission;
  const int m = mission_sel_locking::newest_mission(unlocked);
  // If 45 unlocked levels make mission 1 the newest, it has 45 % 40 = 5 open positions.
  if (mission == m) return unlocked % per;
  // Earlier missions are capped at a full set: 45 unlocked gives 40. Later missions fall through
  // to 0.
  if (mission < m) return std::min(unlocked, per);
  return 0;
}

void level_selection_locking::on_enable() {
  levels_unlocked = world().prefs().get_int(keys::levels_unlocked, 1);
  mission_selected = main_menu_1::mission_no;
  const int count = open_positions(mission_selected, levels_unlocked);
  // The newest open level is the one to draw the eye to, when it is one of
  // this mission's open buttons (level 40 is mission 0's last, though the
  // count already opens mission 1's card).
  const int per = mission_sel_locking::levels_in_mission;
  const int newest_position = levels_unlocked - per * mission_selected;
  const int newest = newest_position >= 1 && newest_position <= count ? newest_position : 0;
  for (int p = 1; p <= kPositions; ++p)
    show_position(p, p <= count, mission_sel_locking::levels_in_mission * mission_selected + p, p == newest);
}

void level_selection_locking::show_position(int p, bool open, int level, bool newest) {
  GameObject* button = p < static_cast<int>(unlocked_levels.size()) ? unlocked_levels[p].get() : nullptr;
  GameObject* locked = p < static_cast<int>(locked_levels.size()) ? locked_levels[p].get() : nullptr;
  if (locked) locked->set_active(!open);
  if (!button) return;
  button->set_active(open);
  if (!open) return;
  if (auto* b = button->get_component<Button>())
    for (UiCall& call : b->on_click_calls.calls)
      if (call.method == "level_btn_pressed") call.arg = level;
  if (auto* label = button->get_component_in_children<Text>()) label->text = std::to_string(level);
  // Only the newest keeps the bool: a button that was newest for another
  // mission's visit lets go of it.
  if (auto* animator = button->get_component<Animator>()) animator->set_bool("unlocked", newest);
  // The frame that marks it on screen.
  for (GameObject* child : button->children())
    if (child->name() == kNewestMark) child->set_active(newest);
}

}  // namespace brack
