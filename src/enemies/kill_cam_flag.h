// Whether a golden-bullet kill-cam is running. The flag is the kill-cam's own
// class-wide `golden_effect_controller.is_golden_bullet`; enemies read it by
// that name so they freeze with the kill-cam without depending on its code.
// When no kill-cam is built into the program the flag reads false.
#pragma once

namespace brack {

bool golden_bullet_active();

}  // namespace brack
