// The in-game interface's mode, the one value every input and enemy behaviour
// checks before acting: -1 waiting for the start button, 0 playing, 1 paused,
// 2 level ended. It is class-wide on the interface (`InGameGUI.Mode`); it
// lives here so the level start gate can hold play whether or not the
// interface is in the scene.
#pragma once

namespace brack {

struct interface_mode {
  static constexpr int waiting_for_start = -1;
  static constexpr int playing = 0;
  static constexpr int paused = 1;
  static constexpr int ended = 2;

  static int Mode;  // shown as InGameGUI.Mode
};

}  // namespace brack
