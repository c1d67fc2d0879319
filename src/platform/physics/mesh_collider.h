// A triangle mesh, static only: level geometry, terrain, buildings.
// The triangles come from `vertices` (three corners per triangle, in the
// object's frame, counter-clockwise seen from outside) when that is set,
// otherwise from the MeshParts of the object and its children (a
// ModelInstance's parts included), as they stand when first needed.
// rebuild() takes them again (after a model swap, say).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/collider.h"

namespace brack {

class MeshCollider : public Collider {
  BRACK_BEHAVIOUR(MeshCollider)
 public:
  static void reflect(TypeBuilder<MeshCollider>& t);

  std::vector<Vec3> vertices;

  ColliderShape shape() const override;
  void rebuild();
  // The triangles in the object's frame (three corners each).
  const std::vector<Vec3>& triangles() const;

 private:
  void build() const;
  mutable std::vector<Vec3> triangles_;
  mutable bool built_ = false;
  mutable std::uint64_t version_ = 0;
};

}  // namespace brack
