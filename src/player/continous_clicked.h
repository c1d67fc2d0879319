// The hold-to-fire button: every frame while a finger holds it, the player
// fires; the gun's own fire rate spaces the shots.
//
// Scene fields: none; sits on an object with a Button. The input controller
// is found on "Player".
#pragma once

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class FPSInputController;

class continous_clicked : public Behaviour {
  BRACK_BEHAVIOUR(continous_clicked)
 public:
  static void reflect(TypeBuilder<continous_clicked>& t);

  Ref<FPSInputController> input_controller;
  bool is_pressed = false;

  void start() override;
  void update() override;

 private:
  bool warned_ = false;
};

}  // namespace brack
