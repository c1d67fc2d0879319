// The assault levels' move points: the object tagged "player_move_points"
// and everything under it in hierarchy order, the container itself first, so
// the first real point is entry 1. The player's mover and the camera's turn
// both take the list when they are enabled.
#pragma once

#include <vector>

#include "platform/core/object_ref.h"

namespace brack {

class World;

namespace move_points {

inline constexpr const char* kTag = "player_move_points";

// Empty when the level has no move points.
std::vector<ObjectRef> take(World& world);

}  // namespace move_points
}  // namespace brack
