// The desktop vertical look: the "Mouse Y" axis tilts the object, slower
// while the "Aim" button is held. Off on the phone, where the touch look
// turns the view.
//
// Scene fields: none required.
#pragma once

#include "platform/core/type_registry.h"

namespace brack {

class camerarotate : public Behaviour {
  BRACK_BEHAVIOUR(camerarotate)
 public:
  static void reflect(TypeBuilder<camerarotate>& t);

  float sensitivityY = 6.0f;
  float minimumY = -70.0f;
  float maximumY = 70.0f;
  float aimSens = 2.0f;
  float normalSens = 6.0f;
  float speed = 1.0f;
  float smooth = 0.5f;
  float rotationY = 0.0f;

  void update() override;
  void dorecoil(float recoil) { rotationY += delta_time() * recoil * 20.0f; }
};

}  // namespace brack
