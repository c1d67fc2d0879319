/*
 * Turns a box, plane, sphere, cylinder, capsule or terrain part into a flat list of triangle
 * corners. The entry function picks a shape, builds its faces around the origin as quads, and
 * passes them to one emitter, which splits them, fixes the winding, applies the frame and appends
 * to the caller's list. Existing contents of that list stay. Round shapes share one path: a
 * profile of rings is swept around Y.
 */
#include "platform/physics/primitive_triangles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/assets/model_instance.h"

namespace brack {

namespace {

constexpr int kSegments = 12;
// Must stay even: the capsule splits its rings in two at the equator, and kRings / 2 has to land
// exactly on it.
constexpr int kRings = 6;

struct Emitter {
  const Mat4& m;
  std::vector<Vec3>& out;
  // The origin serves because the closed shapes built here are convex and centred on it.
  Vec3 inside{0.0f};    // a point inside a closed shape, for winding
  bool closed = true;   // false: wind so the normal points up

  void tri(const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, n) < 1e-12f) return;  // degenerate (a pole)
    // A normal pointing back towards `inside` means the corners run clockwise seen from outside,
    // so b and c swap.
    const bool flip = closed ? glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f : n.y < 0.0f;
    emit(a);
    emit(flip ? c : b);
    emit(flip ? b : c);
  }
  void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    tri(a, b, c);
    tri(a, c, d);
  }
  void emit(const Vec3& p) { out.push_back(Vec3(m * Vec4(p, 1.0f))); }
};

void box(Emitter& e, const Vec3& size) {
  const Vec3 h = size * 0.5f;
  auto p = [&](int i) {
    // Bits 0, 1 and 2 of the index choose the +x, +y and +z side, so p(5) is (+x, -y, +z). Quads
    // list corners around the edge, hence 0, 1, 3, 2.
    return Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
  };
  e.quad(p(0), p(1), p(3), p(2));  // -z
  e.quad(p(4), p(5), p(7), p(6));  // +z
  e.quad(p(0), p(2), p(6), p(4));  // -x
  e.quad(p(1), p(3), p(7), p(5));  // +x
  e.quad(p(0), p(1), p(5), p(4));  // -y
  e.quad(p(2), p(3), p(7), p(6));  // +y
}

// A surface of revolution around Y: rings of (radius, y) from bottom to top.
void revolve(Emitter& e, const std::vector<Vec2>& profile) {
  const float step = 2.0f * std::numbers::pi_v<float> / kSegments;
  auto at = [&](const Vec2& ry, int s) {
    return Vec3(ry.x * std::cos(s * step), ry.y, ry.x * std::sin(s * step));
  };
  // Where a ring has radius 0, one triangle of each quad collapses and is dropped, leaving a fan.
  for (std::size_t r = 0; r + 1 < profile.size(); ++r)
    for (int s = 0; s < kSegments; ++s)
      e.quad(at(profile[r], s), at(profile[r], s + 1), at(profile[r + 1], s + 1),
             at(profile[r + 1], s));
}

void sphere_profile(std::vector<Vec2>& out, float radius, float y_offset, int first_ring,
                    int last_ring) {
  for (int i = first_ring; i <= last_ring; ++i) {
    // Latitude in 30 degree steps: ring 0 is the bottom pole, 3 the equator, 6 the top.
    const float a = -std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> * i / kRings;
    out.push_back(Vec2(radius * std::cos(a), radius * std::sin(a) + y_offset));
  }
}

}  // namespace

void append_primitive_triangles(const MeshPart& part, const Mat4& to_frame,
                                std::vector<Vec3>& out) {
  Emitter e{to_frame, out};
  const Vec3 size = part.size;
  switch (part.shape) {
    case PartShape::box:
      box(e, size);
      break;
    case PartShape::plane:
      e.closed = false;
      e.quad(Vec3(-size.x / 2, 0, -size.z / 2), Vec3(-size.x / 2, 0, size.z / 2),
             Vec3(size.x / 2, 0, size.z / 2), Vec3(size.x / 2, 0, -size.z / 2));
      break;
    case PartShape::sphere: {
      std::vector<Vec2> prof;
      sphere_profile(prof, size.x / 2, 0.0f, 0, kRings);
      revolve(e, prof);
      break;
    }
    case PartShape::cylinder: {
      const float r = size.x / 2, h = size.y / 2;
      revolve(e, {Vec2(0, -h), Vec2(r, -h), Vec2(r, h), Vec2(0, h)});
      break;
    }
    case PartShape::capsule: {
      const float r = size.x / 2;
      // Half the straight section, as size.y includes both caps: size (1, 3, 1) gives r = 0.5 and
      // half = 1. A part shorter than its width becomes a sphere.
      const float half = std::max(0.0f, size.y / 2 - r);
      std::vector<Vec2> prof;
      sphere_profile(prof, r, -half, 0, kRings / 2);
      sphere_profile(prof, r, half, kRings / 2, kRings);
      revolve(e, prof);
      break;
    }
    case PartShape::terrain: {
      e.closed = false;
      const int n = part.resolution;
      // Below two samples the grid spacing would divide by zero, and a wrong height count would
      // index out of range, so such terrain adds nothing.
      if (n < 2 || part.heights.size() != static_cast<std::size_t>(n) * n) break;
      auto p = [&](int row, int col) {
        return Vec3(-size.x / 2 + size.x * col / (n - 1), part.heights[row * n + col] * size.y,
                    -size.z / 2 + size.z * row / (n - 1));
      };
      for (int r = 0; r + 1 < n; ++r)
        for (int c = 0; c + 1 < n; ++c) e.quad(p(r, c), p(r + 1, c), p(r + 1, c + 1), p(r, c + 1));
      break;
    }
  }
}

}  // namespace brack
