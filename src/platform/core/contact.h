// What trigger and collision callbacks receive about the other side.
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace brack {

struct Contact {
  Behaviour* other_collider = nullptr;  // the other side's collider component
  ObjectRef other;                      // the object that collider sits on
  std::string tag;                      // that object's tag
  int layer = 0;                        // that object's layer
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  Vec3 relative_velocity{0.0f};
};

}  // namespace brack
