/*
 * Writes the shared level_state flag that freezes attackers during the kill-cam.
 */
#include "enemies/attack_fixture.h"

namespace brack::test {

void set_golden_bullet(bool on) {
  level_state::is_golden_bullet = on;
}

}  // namespace brack::test
