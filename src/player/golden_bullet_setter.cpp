#include "player/golden_bullet_setter.h"

#include "player/golden_effect_controller.h"

namespace brack {

BRACK_REGISTER(golden_bullet_setter)

void golden_bullet_setter::start() {
  golden_effect_controller::is_golden_bullet = false;
}

}  // namespace brack
