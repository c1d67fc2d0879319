// The crosshair colour a gun sets every frame: red over a soldier, green over
// anything else, unchanged over empty sky. The ray runs from the main camera
// through the screen centre past the player's own layer (8), as far as the
// gun shoots (250 for a semi-automatic gun, 1500 otherwise).
#pragma once

#include "platform/core/math.h"

namespace brack {

class Image;
class World;

inline constexpr int kPlayerLayer = 8;
inline const Color kCrosshairEnemy{1.0f, 0.0f, 0.0f, 1.0f};
inline const Color kCrosshairOther{0.0f, 1.0f, 0.0f, 1.0f};

float crosshair_reach(bool semi_auto);
// The screen centre in whole pixels, as the guns aim.
Vec2 screen_centre(const World& world);
// Recolours `crosshair` (when set) for what lies under the screen centre.
void update_crosshair(World& world, Image* crosshair, bool semi_auto);

}  // namespace brack
