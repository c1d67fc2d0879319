// The assault levels' advance: the player's object runs from move point to
// move point with the gun lowered and stops at the points marked as fighting
// positions, where the gun comes up and the enemies aim at the player's new
// place. Each new wave sends it on ("move_to_next_point"); after the last
// point it stays. Enabled at the level's start; a level without move points
// never moves the player.
//
// The gun lives above this folder: it is told "run", "stop" and
// "active_panel" by message.
#pragma once

#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Player_move_assult : public Behaviour {
  BRACK_BEHAVIOUR(Player_move_assult)
 public:
  static void reflect(TypeBuilder<Player_move_assult>& t);

  std::vector<ObjectRef> move_points;
  int current_point = 0;
  bool start_moving = false;
  ObjectRef gun;  // the object tagged "gun"

  void on_enable() override;
  void update() override;

  void move_to_next_point();

  // Within this of the point ahead the gun is made ready again.
  static constexpr float kGunReadyDistance = 20.0f;

 private:
  void take_gun();
  void tell_gun(const char* message);
  void arrive(GameObject& point);
};

}  // namespace brack
