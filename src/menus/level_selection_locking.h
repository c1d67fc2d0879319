// The level buttons of the chosen mission: position p (1 to 40) of mission
// k plays level 40k + p. Positions up to the number open in that mission
// show their button, the rest their locked look; the newest open level's
// button gets the animator bool "unlocked" and shows its child "Newest" (the
// frame that marks it; the others hide theirs). Each open button is labelled
// with, and sends, the level number of its position in the chosen mission.
//
// Scene fields: `unlocked_levels`, `locked_levels` (position 0 unused).
#pragma once

#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class level_selection_locking : public Behaviour {
  BRACK_BEHAVIOUR(level_selection_locking)
 public:
  static void reflect(TypeBuilder<level_selection_locking>& t);

  static constexpr int kPositions = 40;

  int mission_selected = 0;
  int levels_unlocked = 1;
  std::vector<ObjectRef> unlocked_levels;
  std::vector<ObjectRef> locked_levels;

  void on_enable() override;

  // How many positions of `mission` are open with `levels_unlocked`.
  static int open_positions(int mission, int levels_unlocked);

 private:
  void show_position(int p, bool open, int level, bool newest);
};

}  // namespace brack
