// The sound settings as the level and the menus read them at start, and the
// request from the level's "next" button to open the menu on level selection.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class GameManager1 : public Behaviour {
  BRACK_BEHAVIOUR(GameManager1)
 public:
  static void reflect(TypeBuilder<GameManager1>& t);

  static bool isMusicMute;
  static bool isSoundMute;
  static bool make_weapon_selection;

  void awake() override;
};

}  // namespace brack
