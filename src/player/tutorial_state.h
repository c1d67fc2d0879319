// Whether the first level's tutorial is running: the class-wide
// `tutorial.is_tut_running`. Enemies may shoot at the player while it teaches,
// but on level 1 the player takes no damage until it ends. The tutorial sets
// it; everything else only reads it.
#pragma once

namespace brack {

struct tutorial_state {
  static bool is_tut_running;  // shown as tutorial.is_tut_running
};

}  // namespace brack
