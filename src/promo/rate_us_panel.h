// The rate-us panel's buttons: open the game's store page (and remember it
// was opened from the level), close, or, on the main menu's exit panel, quit.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class rate_us_panel : public Behaviour {
  BRACK_BEHAVIOUR(rate_us_panel)
 public:
  static void reflect(TypeBuilder<rate_us_panel>& t);

  void rate_us_pressed();
  void rate_us_ingame_pressed();
  void close_ingame_pressed();
  void close_main_menu_pressed();
};

}  // namespace brack
