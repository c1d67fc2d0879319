// The main menu's play button: shows the loading object and sends it the
// level scene to load. Which level the scene plays is GameManager.level_no;
// the level start moves 0 (nothing chosen yet) to level 1.
#pragma once

#include <string>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class menu_play_button : public Behaviour {
  BRACK_BEHAVIOUR(menu_play_button)
 public:
  static void reflect(TypeBuilder<menu_play_button>& t);

  ObjectRef loading_obj;
  std::string scene_name = "assult_scene";

  void play_pressed();
};

}  // namespace brack
