// The mission cards: one card shown at a time, paged with next and
// previous (wrapping round), each card open or locked by "levels_unlocked"
// (40 levels a mission; the mission holding the newest unlocked level and
// every one before it are open). The screen opens on the card of the
// newest open mission, so the card shown and the paging position agree.
//
// Scene fields: `missions` (the cards), `mission_unlocked`,
// `mission_locked` (per card, its open and locked look).
#pragma once

#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class mission_sel_locking : public Behaviour {
  BRACK_BEHAVIOUR(mission_sel_locking)
 public:
  static void reflect(TypeBuilder<mission_sel_locking>& t);

  static int levels_in_mission;
  int levels_unlocked = 1;
  std::vector<ObjectRef> missions;
  std::vector<ObjectRef> mission_unlocked;
  std::vector<ObjectRef> mission_locked;
  int current_mission = 0;
  int total_misison = 0;

  void on_enable() override;
  void next_weapon_btn_click();
  void prev_weapon_btn_click();

  // The mission that holds the newest unlocked level.
  static int newest_mission(int levels_unlocked);

 private:
  void show_card(int index, bool shown);
};

}  // namespace brack
