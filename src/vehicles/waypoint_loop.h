// A waypoint loop: the container object and all its descendants in
// hierarchy order (depth first, parents before children). Entry 0 is the
// container itself and is never flown to.
#pragma once

#include <vector>

#include "platform/core/object_ref.h"

namespace brack {

class GameObject;

std::vector<ObjectRef> waypoint_loop(GameObject& container);

}  // namespace brack
