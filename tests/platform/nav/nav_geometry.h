// Raw triangle soup for navigation tests: floors and boxes in world space.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace brack::test {

// A flat floor at height y from (x0, z0) to (x1, z1), facing up.
inline std::vector<Vec3> floor_tris(float x0, float z0, float x1, float z1, float y = 0.0f) {
  return {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x0, y, z0}, {x1, y, z1}, {x1, y, z0}};
}

// An axis-aligned box, twelve triangles facing outward.
inline std::vector<Vec3> box_tris(const Vec3& center, const Vec3& size) {
  const Vec3 h = size * 0.5f;
  const Vec3 c[8] = {center + Vec3(-h.x, -h.y, -h.z), center + Vec3(h.x, -h.y, -h.z),
                     center + Vec3(h.x, -h.y, h.z),   center + Vec3(-h.x, -h.y, h.z),
                     center + Vec3(-h.x, h.y, -h.z),  center + Vec3(h.x, h.y, -h.z),
                     center + Vec3(h.x, h.y, h.z),    center + Vec3(-h.x, h.y, h.z)};
  const int quads[6][4] = {{4, 7, 6, 5}, {0, 1, 2, 3}, {0, 4, 5, 1},
                           {2, 6, 7, 3}, {1, 5, 6, 2}, {3, 7, 4, 0}};
  std::vector<Vec3> out;
  for (const auto& q : quads) {
    out.insert(out.end(), {c[q[0]], c[q[1]], c[q[2]], c[q[0]], c[q[2]], c[q[3]]});
  }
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
