// Triangles of a model primitive (a MeshPart's shape), centred on its object,
// in the object's own frame: what a MeshCollider made from parts collides with.
#pragma once

#include <vector>

#include "platform/assets/model.h"
#include "platform/core/math.h"

namespace brack {

class MeshPart;

// Appends three corners per triangle, counter-clockwise seen from outside
// (from above for planes and terrain), each passed through `to_frame`.
void append_primitive_triangles(const MeshPart& part, const Mat4& to_frame,
                                std::vector<Vec3>& out);

}  // namespace brack
