// The two pieces of level state every zombie checks before acting: whether
// the golden-bullet kill-cam is running (zombies stand still for it, like
// soldiers) and whether the freeze power-up is on (zombies crawl under it).
// Both are class-wide flags of behaviours that live above the zombies; this
// is the one place the zombies read and clear them.
#pragma once

namespace brack::zombie_level {

// golden_effect_controller.is_golden_bullet
bool kill_cam_running();

// store_item_controller.is_freez
bool freeze_on();
void set_freeze(bool on);

}  // namespace brack::zombie_level
