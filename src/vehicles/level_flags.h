// The shared level flags the carrier and the vehicles hold still for: the
// golden-bullet kill-cam and the first level's tutorial.
#pragma once

namespace brack::vehicle_flags {

bool kill_cam_running();
bool tutorial_running();

}  // namespace brack::vehicle_flags
