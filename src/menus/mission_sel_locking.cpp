/*
 * Turns the stored number of unlocked levels into a mission index whenever the screen is enabled,
 * then uses that index to choose the card to show and the open or locked look of each mission. The
 * paging handlers move current_mission from there and swap cards, relying on total_misison as
 * on_enable() left it. Paging does not look at the lock state, so locked cards can be browsed too.
 */
#include "menus/mission_sel_locking.h"

#include <algorithm>

#include "core/stored_keys.h"
#include "platform/core/class_wide.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"

namespace brack {

int mission_sel_locking::levels_in_mission = 40;
BRACK_CLASS_WIDE(mission_sel_locking, levels_in_mission);

void mission_sel_locking::reflect(TypeBuilder<mission_sel_locking>& t) {
  using M = mission_sel_locking;
  t.field("levels_unlocked", &M::levels_unlocked)
      .field("missions", &M::missions)
      .field("mission_unlocked", &M::mission_unlocked)
      .field("mission_locked", &M::mission_locked)
      .field("current_mission", &M::current_mission)
      .field("total_misison", &M::total_misison)
      .message<&M::next_weapon_btn_click>("next_weapon_btn_click")
      .message<&M::prev_weapon_btn_click>("prev_weapon_btn_click");
}
BRACK_REGISTER(mission_sel_locking)

int mission_sel_locking::newest_mission(int unlocked) {
  // With 40 levels a mission, 39 gives mission 0 and 40 gives mission 1. Holding the divisor at 1
  // or more keeps a class-wide value of 0 from dividing by zero.
  return std::max(0, unlocked) / std::max(1, levels_in_mission);
}

void mission_sel_locking::show_card(int index, bool shown) {
  if (index >= 0 && index < static_cast<int>(missions.size()) && missions[index])
    missions[index]->set_active(shown);
}

void mission_sel_locking::on_enable() {
  levels_unlocked = world().prefs().get_int(keys::levels_unlocked, 1);
  const int m = newest_mission(levels_unlocked);
  // The index of the last card, not a count: three cards give 2, and an empty list gives -1, which
  // the paging handlers test for.
  total_misison = static_cast<int>(missions.size()) - 1;
  current_mission = std::clamp(m, 0, std::max(0, total_misison));
  for (int k = 0; k < static_cast<int>(missions.size()); ++k) show_card(k, k == current_mission);

  // The two lists may differ in length, so the loop runs to the longer one and checks each index
  // separately.
  const std::size_t looks = std::max(mission_unlocked.size(), mission_locked.size());
  for (std::size_t k = 0; k < looks; ++k) {
    const bool open = static_cast<int>(k) <= m;
    if (k < mission_unlocked.size() && mission_unlocked[k]) mission_unlocked[k]->set_active(open);
    if (k < mission_locked.size() && mission_locked[k]) mission_locked[k]->set_active(!open);
  }
}

void mission_sel_locking::next_weapon_btn_click() {
  if (GameObject* camera = find_with_tag("MainCamera")) send(*camera, "Click");
  if (total_misison < 0) return;
  show_card(current_mission, false);
  current_mission = current_mission + 1 > total_misison ? 0 : current_mission + 1;
  show_card(current_mission, true);
}

void mission_sel_locking::prev_weapon_btn_click() {
  if (GameObject* camera = find_with_tag("MainCamera")) send(*camera, "Click");
  if (total_misison < 0) return;
  show_card(current_mission, false);
  current_mission = current_mission - 1 < 0 ? total_misison : current_mission - 1;
  show_card(current_mission, true);
}

}  // namespace brack
