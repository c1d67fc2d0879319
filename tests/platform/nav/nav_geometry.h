// Raw triangle soup for navigation tests: floors and boxes in world space.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/nav/nav_mesh.h"

namespace brack::test {

// A flat floor at height y from (x0, z0) to (x1, z1), facing up.
inline std::vector<Vec3> floor_tris(float x0, float z0, float x1, float z1, float y = 0.0f) {
  return {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x0, y, z0}, {x1, y, z1}, {x1, y, z0}};
}

// An axis-aligned box, twelve triangles facing outward.
inline std::vector<Vec3> box_tris(const Vec3& center, const Vec3& size) {
  std::vector<Vec3> out;
  append_box_triangles(center, size, out);
  return out;
}

inline std::vector<Vec3> joined(std::vector<Vec3> a, const std::vector<Vec3>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline float path_length(const std::vector<Vec3>& corners) {
  float d = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i) d += glm::distance(corners[i - 1], corners[i]);
  return d;
}

// True when the segment a-b passes through the box's footprint (x-z plane).
inline bool crosses_footprint(const Vec3& a, const Vec3& b, const Vec3& center, const Vec3& size) {
  for (int i = 0; i <= 64; ++i) {
    const Vec3 p = a + (b - a) * (static_cast<float>(i) / 64.0f);
    if (std::abs(p.x - center.x) < size.x * 0.5f && std::abs(p.z - center.z) < size.z * 0.5f)
      return true;
  }
  return false;
}

}  // namespace brack::test
