// The mini-map camera: after every frame's updates it hangs above the
// player at its own height, looking straight down, turned with the player.
//
// Scene fields: `player`.
#pragma once

#include "platform/core/object_ref.h"
#include "platform/core/type_registry.h"

namespace brack {

class Mini_map_follow : public Behaviour {
  BRACK_BEHAVIOUR(Mini_map_follow)
 public:
  static void reflect(TypeBuilder<Mini_map_follow>& t);

  static constexpr float kLookDown = 90.0f;

  ObjectRef player;

  void late_update() override;
};

}  // namespace brack
