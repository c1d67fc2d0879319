// The kill-cam is a cinematic: while the golden bullet flies and its camera
// comes home, the HUD, the level tip and the crosshair are put away, and
// whatever was showing comes back with the camera.
#pragma once

#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class kill_cam_hud : public Behaviour {
  BRACK_BEHAVIOUR(kill_cam_hud)
 public:
  static void reflect(TypeBuilder<kill_cam_hud>& t);

  std::vector<ObjectRef> hidden_during_kill_cam;  // configured
  std::vector<ObjectRef> put_away;                // those this run hid
  bool kill_cam_seen = false;

  void late_update() override;
};

}  // namespace brack
