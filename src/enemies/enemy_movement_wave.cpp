/*
 * Registers the type; its behaviour comes entirely from enemy_movement_route.
 */
#include "enemies/enemy_movement_wave.h"

namespace brack {

BRACK_REGISTER(enemy_movement_wave)

}  // namespace brack
