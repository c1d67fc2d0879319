#include "enemies/enemy_movement2.h"

namespace brack {

BRACK_REGISTER(enemy_movement2)

}  // namespace brack
