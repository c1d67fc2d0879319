// The wall the navigation tests build across their floor.
#pragma once

#include "platform/core/math.h"

namespace brack::test {

inline const Vec3 kWallCenter{0.0f, 1.0f, 0.0f};
inline const Vec3 kWallSize{2.0f, 2.0f, 16.0f};

}  // namespace brack::test
