/*
 * Resets its object once, in start(), to the identity rotation.
 */
#include "vehicles/heli_static_movement.h"

namespace brack {

BRACK_REGISTER(heli_static_movement)

void heli_static_movement::start() { transform().set_rotation(Quat(1.0f, 0.0f, 0.0f, 0.0f)); }

}  // namespace brack
