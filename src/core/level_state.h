// The level state that several subsystems share, kept class-wide in one place
// so each reader depends only on core. Each flag is registered under the name
// of the behaviour that owns it in the game (its writer), which is where the
// state dump shows it:
//   golden_effect_controller.is_golden_bullet  a kill-cam flight is running;
//                                              enemies and the carrier hold still
//   tutorial.is_tut_running                    the first level's tutorial is
//                                              teaching; the player takes no damage
// The rest of the shared level state lives beside it in core: the level
// context (`GameManager`), the game end (`game_data.is_game_end`) and the
// interface mode (`InGameGUI.Mode`, interface_mode.h).
#pragma once

namespace brack {

struct level_state {
  static bool is_golden_bullet;  // shown as golden_effect_controller.is_golden_bullet
  static bool is_tut_running;    // shown as tutorial.is_tut_running
  // The freeze power-up is running: enemies hold their fire. Written by the
  // power-up controller; registered for the dump once that controller exists.
  static bool is_freez;
};

}  // namespace brack
