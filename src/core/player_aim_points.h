// The points on the player's rig that enemy bullets aim at on a boat level.
// The player's health owns them; enemy bullets reach them through this face,
// so enemies need no player code.
#pragma once

#include <vector>

#include "platform/core/object_ref.h"

namespace brack {

class player_aim_points {
 public:
  virtual ~player_aim_points() = default;
  virtual const std::vector<ObjectRef>& points_to_shoot_at() const = 0;
};

}  // namespace brack
