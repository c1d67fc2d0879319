// The kill-cam camera flying home after the golden bullet's hit, still
// looking back at the scene, until it reaches the player; then the freeze of
// the kill-cam ends.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class goBack_to_player : public Behaviour {
  BRACK_BEHAVIOUR(goBack_to_player)
 public:
  static void reflect(TypeBuilder<goBack_to_player>& t);

  bool start_going_back = false;
  float speed = 300.0f;
  ObjectRef target_obj;  // the bullet it keeps looking at while that exists
  ObjectRef player_trans;

  void start() override;
  void update() override;

  void start_backing(const ObjectRef& bullet);

  static constexpr float kHomeDistance = 5.0f;

 private:
  void arrive();
};

}  // namespace brack
