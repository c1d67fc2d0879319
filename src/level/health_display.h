// The player's health on the HUD: a bar and a number, redrawn each time the
// player's health reports the damage taken so far ("health_changes"). It
// sits beside the level manager on the "ingamegui" object, where the report
// arrives. Health above 100 (a shield) is kept apart; below 0 shows 0.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class Image;
class Text;

class health_display : public Behaviour {
  BRACK_BEHAVIOUR(health_display)
 public:
  static void reflect(TypeBuilder<health_display>& t);

  Ref<Image> health_img;         // filled to the health's share of 100
  Ref<Text> health_value_count;  // the health as a number
  int player_health = 100;
  int shield_value = 0;

  void awake() override;
  void health_changes(int damage);

 private:
  void show();
};

}  // namespace brack
