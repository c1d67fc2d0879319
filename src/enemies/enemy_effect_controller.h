// The close call: when an enemy is about to finish the player, the screen
// fades in, the player is turned to face the killer and time crawls; when the
// fade is complete the enemy is told to strike and the player lowers the gun.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class enemy_effect_controller : public Behaviour {
  BRACK_BEHAVIOUR(enemy_effect_controller)
 public:
  static void reflect(TypeBuilder<enemy_effect_controller>& t);

  ObjectRef fade_in_object;  // carries the fade-in image
  ObjectRef player_obj;
  ObjectRef touch_script;       // the player's touch look (MouseLook)
  ObjectRef fade_inout_script;  // the fade-in image's behaviour, read for its progress
  ObjectRef enemy_anim;         // the attacking enemy's animation player
  bool effect_running = false;

  void start() override;
  void update() override;

  void start_the_effect(const ObjectRef& enemy_animation);

  static constexpr float kCloseCallTimeScale = 0.2f;
  // The player's look, held still during the effect (found by its type name).
  static constexpr const char* kPlayerLook = "MouseLook";

 private:
  float fade_progress() const;
};

}  // namespace brack
