// The in-game interface of a level, on the object tagged "ingamegui" next to
// the level manager. This part of it answers the gun: the rocket counter and
// the out-of-rockets notice, a spent rocket, and hiding and showing the HUD
// while the carrier moves between fighting points. The interface mode every
// input checks is the class-wide InGameGUI.Mode (core/interface_mode.h).
//
// Scene fields: `ingame_penel` (the HUD panel), `out_of_rockets` (the
// notice), `rocket_count` (a Text with the rockets left); optional
// `rocket_count_left` (the panel that holds the rocket counter).
#pragma once

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Text;

class InGameGUI : public Behaviour {
  BRACK_BEHAVIOUR(InGameGUI)
 public:
  static void reflect(TypeBuilder<InGameGUI>& t);

  ObjectRef ingame_penel;
  ObjectRef out_of_rockets;
  ObjectRef rocket_count_left;
  Ref<Text> rocket_count;
  int total_rocket_pack = 0;  // rockets the player holds, as last reported
  ObjectRef store_item_controller;

  void awake() override;

  void update_rocket_value(int rockets);
  void rocket_finished();
  void disbale_out_of_rocket();
  void enbale_out_of_rocket();
  void rocket_used();
  void deactive_ingame_panel();
  void activeate_ingame_panel();
};

}  // namespace brack
