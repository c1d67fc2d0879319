/*
 * Builds the triangle list lazily and caches it in mutable members, so the const shape() can
 * trigger the first build. shape() hands out a pointer to that cache, which stays valid only as
 * long as the collider lives.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/assets/model_instance.h"
#include "platform/core/world.h"
#include "platform/physics/primitive_triangles.h"

namespace brack {

void MeshCollider::reflect(TypeBuilder<MeshCollider>& t) {
  reflect_collider(t);
  t.field("vertices", &MeshCollider::vertices);
}
BRACK_REGISTER(MeshCollider)

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::mesh;
  s.center = center;
  s.triangles = &triangles();
  s.mesh_version = version_;
  return s;
}

void MeshCollider::rebuild() {
  built_ = false;
  build();
}

const std::vector<Vec3>& MeshCollider::triangles() const {
  if (!built_) build();
  return triangles_;
}

void MeshCollider::build() const {
  built_ = true;
  // The list keeps its address when refilled, so this number is what tells the physics that the
  // triangles changed.
  ++version_;
  triangles_.clear();
  if (!vertices.empty()) {
    // Drops an incomplete last triangle: 8 vertices keep 6.
    const std::size_t whole = vertices.size() - vertices.size() % 3;
    triangles_.assign(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(whole));
    return;
  }
  // The parts' own frames carry their scale; into this object's frame, before
  // this object's scale.
  const Mat4 to_local = transform().world_to_local();
  for (MeshPart* part : game_object().get_components_in_children<MeshPart>(true))
    append_primitive_triangles(*part, to_local * part->transform().local_to_world(), triangles_);
}

}  // namespace brack
