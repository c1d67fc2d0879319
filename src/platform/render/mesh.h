// Triangle meshes of the model primitives, built on the CPU. Sizes are baked
// into the vertices (a capsule's caps must stay round whatever its height),
// so a mesh belongs to one shape and one size; the renderer caches them so.
//
// Every mesh is centred on its object. Winding: counter-clockwise seen from
// outside, in the engine's axes (x right, y up, z forward).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/assets/model.h"
#include "platform/core/math.h"

namespace brack {

struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<std::uint32_t> indices;
  float bounding_radius = 0.0f;  // around the object's origin

  std::size_t triangle_count() const { return indices.size() / 3; }
};

// Curved shapes (sphere, cylinder, capsule) come in levels of detail: 0 is
// the full one (768 triangles on a sphere), 1 a quarter of it, 2 an eighth,
// for parts that cover only a few pixels. Boxes, planes and terrain have one.
inline constexpr int kMeshDetailLevels = 3;

struct PrimitiveDesc {
  PartShape shape = PartShape::box;
  Vec3 size{1.0f};
  bool smooth = false;
  int resolution = 0;                  // terrain
  const std::vector<float>* heights = nullptr;  // terrain, resolution x resolution
  int detail = 0;                      // curved shapes: 0 .. kMeshDetailLevels - 1
};

// Whether a shape has levels of detail.
inline bool has_detail_levels(PartShape shape) {
  return shape == PartShape::sphere || shape == PartShape::cylinder || shape == PartShape::capsule;
}

// The mesh of a primitive. A terrain whose heights do not match its
// resolution is built flat (all heights 0) rather than read out of bounds.
MeshData build_primitive(const PrimitiveDesc& desc);

// Terrain layout shared with physics: column c runs along x from -size.x/2,
// row r along z from -size.z/2; height = heights[r * resolution + c] * size.y.
Vec3 terrain_vertex(const Vec3& size, int resolution, const std::vector<float>& heights, int row,
                    int column);

}  // namespace brack
