/*
 * Builds the vertices, normals and indices of a primitive. build_primitive picks a builder by
 * shape; the builders append to one MeshData and offset their indices by the vertices already in
 * it, so a cylinder can be a tube plus two discs. Curved shapes and terrain are built with smooth
 * normals first, and make_flat splits them afterwards unless smooth is asked for. The triangles'
 * index order matters there, since the face normals are computed from it.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace brack {

namespace {

constexpr float kPi = 3.14159265358979f;

// How finely a curved shape is cut at each level of detail: segments around
// it and rings pole to pole on a sphere (even, so a capsule's caps split
// them evenly).
struct Tessellation {
  int segments;
  int rings;
};
// A sphere gets segments * rings quads of two triangles: 24 * 16 * 2 = 768, then 192, then 96.
constexpr Tessellation kTessellation[kMeshDetailLevels] = {{24, 16}, {12, 8}, {8, 6}};

void add_quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  // a b c d counter-clockwise seen along -n.
  const auto base = static_cast<std::uint32_t>(m.positions.size());
  for (const Vec3& p : {a, b, c, d}) {
    m.positions.push_back(p);
    m.normals.push_back(n);
  }
  // Triangles a b c and a c d share the diagonal. The order makes (b - a) x (c - a) point along n.
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// Faces share no vertices: each corner is stored three times, once for each face normal, which
// keeps the edges hard. That makes 24 vertices and 12 triangles.
void build_box(MeshData& m, const Vec3& size) {
  const Vec3 h = size * 0.5f;
  // +x, -x, +y, -y, +z, -z
  add_quad(m, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}, {1, 0, 0});
  add_quad(m, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z}, {-1, 0, 0});
  add_quad(m, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {0, 1, 0});
  add_quad(m, {-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {0, -1, 0});
  add_quad(m, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z}, {0, 0, 1});
  add_quad(m, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}, {0, 0, -1});
}

// One quad at y = 0 facing +y, with no underside; size.y is not used.
void build_plane(MeshData& m, const Vec3& size) {
  const float x = size.x * 0.5f, z = size.z * 0.5f;
  add_quad(m, {-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}, {0, 1, 0});
}

// A surface of revolution about y: profile points (radius, y) with normals
// (radial, y) from bottom to top. Rows of vertices around, joined by quads.
void build_revolution(MeshData& m, const std::vector<Vec2>& profile, const std::vector<Vec2>& normals,
                      int segments) {
  const auto base = static_cast<std::uint32_t>(m.positions.size());
  for (std::size_t r = 0; r < profile.size(); ++r) {
    // The last column repeats the first after a full turn, so a row has segments + 1 vertices (25
    // for 24 segments) and the quads below need no wrap-around.
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / segments;
      const float ca = std::cos(a), sa = std::sin(a);
      m.positions.emplace_back(profile[r].x * ca, profile[r].y, profile[r].x * sa);
      m.normals.push_back(glm::normalize(Vec3(normals[r].x * ca, normals[r].y, normals[r].x * sa)));
    }
  }
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t r = 0; r + 1 < profile.size(); ++r)
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      // With base 0, 8 segments (row = 9), r = 1 and s = 2, the corners are a = 11, b = 12 and,
      // one row up, c = 20, d = 21.
      const std::uint32_t a = base + r * row + s, b = a + 1, c = a + row, d = c + 1;
      // Counter-clockwise seen from outside: up the profile, then around.
      m.indices.insert(m.indices.end(), {a, c, d, a, d, b});
    }
}

// A fan around a centre vertex. The rim has its own vertices with the disc's normal, so a cylinder
// keeps a hard edge between side and cap.
void build_disc(MeshData& m, float radius, float y, bool up, int segments) {
  const auto centre = static_cast<std::uint32_t>(m.positions.size());
  const Vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
  m.positions.emplace_back(0.0f, y, 0.0f);
  m.normals.push_back(n);
  for (int s = 0; s <= segments; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / segments;
    m.positions.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
    m.normals.push_back(n);
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
    const std::uint32_t a = centre + 1 + s, b = a + 1;
    // Swapping the rim vertices turns the triangle over, so that its winding agrees with n for
    // both caps.
    if (up) m.indices.insert(m.indices.end(), {centre, b, a});
    else m.indices.insert(m.indices.end(), {centre, a, b});
  }
}

void build_sphere(MeshData& m, float radius, Tessellation t) {
  std::vector<Vec2> profile, normals;
  for (int r = 0; r <= t.rings; ++r) {
    // Latitude from -90 to +90 degrees: of 16 rings, r = 4 lies at -45. The unit vector at that
    // angle is the normal and, times the radius, the profile point.
    const float phi = -kPi * 0.5f + kPi * static_cast<float>(r) / t.rings;
    const Vec2 n(std::cos(phi), std::sin(phi));
    profile.push_back(n * radius);
    normals.push_back(n);
  }
  build_revolution(m, profile, normals, t.segments);
}

void build_cylinder(MeshData& m, float radius, float height, Tessellation t) {
  const float h = height * 0.5f;
  build_revolution(m, {{radius, -h}, {radius, h}}, {{1, 0}, {1, 0}}, t.segments);
  build_disc(m, radius, h, true, t.segments);
  build_disc(m, radius, -h, false, t.segments);
}

void build_capsule(MeshData& m, float radius, float height, Tessellation t) {
  // Half the straight part, which is also how far each cap's centre lies from the middle. Radius
  // 0.5 and height 2 give 0.5, so the poles end at y = -1 and 1. A height below the diameter gives
  // 0, a plain sphere.
  const float body = std::max(0.0f, height - 2.0f * radius) * 0.5f;
  std::vector<Vec2> profile, normals;
  const int half_rings = t.rings / 2;
  for (int r = 0; r <= half_rings; ++r) {  // bottom cap, pole to equator
    const float phi = -kPi * 0.5f + kPi * 0.5f * static_cast<float>(r) / half_rings;
    const Vec2 n(std::cos(phi), std::sin(phi));
    profile.push_back(n * radius + Vec2(0.0f, -body));
    normals.push_back(n);
  }
  // The equator is added a second time, at +body instead of -body; the quads between these two
  // rows form the straight side.
  for (int r = 0; r <= half_rings; ++r) {  // top cap, equator to pole
    const float phi = kPi * 0.5f * static_cast<float>(r) / half_rings;
    const Vec2 n(std::cos(phi), std::sin(phi));
    profile.push_back(n * radius + Vec2(0.0f, body));
    normals.push_back(n);
  }
  build_revolution(m, profile, normals, t.segments);
}

// Clamping lets build_terrain ask for neighbours beyond the border and get the edge sample back.
// Heights must hold resolution * resolution values.
float height_at(const std::vector<float>& heights, int resolution, int row, int column) {
  row = std::clamp(row, 0, resolution - 1);
  column = std::clamp(column, 0, resolution - 1);
  return heights[static_cast<std::size_t>(row) * resolution + column];
}

void build_terrain(MeshData& m, const Vec3& size, int resolution, const std::vector<float>& heights) {
  const auto base = static_cast<std::uint32_t>(m.positions.size());
  // Needs a resolution of at least 2, or this divides by zero; build_primitive sees to that.
  const float dx = size.x / static_cast<float>(resolution - 1);
  const float dz = size.z / static_cast<float>(resolution - 1);
  for (int r = 0; r < resolution; ++r)
    for (int c = 0; c < resolution; ++c) {
      m.positions.push_back(terrain_vertex(size, resolution, heights, r, c));
      // Central differences give the smooth normal of the height field.
      const float hl = height_at(heights, resolution, r, c - 1) * size.y;
      const float hr = height_at(heights, resolution, r, c + 1) * size.y;
      const float hd = height_at(heights, resolution, r - 1, c) * size.y;
      const float hu = height_at(heights, resolution, r + 1, c) * size.y;
      // On a border the clamped neighbour is the vertex itself, so the two samples lie one cell
      // apart, not two. Dividing by 2 * dx there would halve the slope.
      const float sx = (c == 0 || c == resolution - 1) ? dx : 2.0f * dx;
      const float sz = (r == 0 || r == resolution - 1) ? dz : 2.0f * dz;
      // A rise of 1 per unit along x gives (-1, 1, 0) before normalizing, leaning away from the
      // climb.
      m.normals.push_back(glm::normalize(Vec3(-(hr - hl) / sx, 1.0f, -(hu - hd) / sz)));
    }
  const auto n = static_cast<std::uint32_t>(resolution);
  for (std::uint32_t r = 0; r + 1 < n; ++r)
    for (std::uint32_t c = 0; c + 1 < n; ++c) {
      const std::uint32_t a = base + r * n + c, b = a + 1, d = a + n, e = d + 1;
      // Seen from above (+y), x right and z up the page: a b e d is clockwise
      // in the x-z plane, which is counter-clockwise seen from +y.
      m.indices.insert(m.indices.end(), {a, d, e, a, e, b});
    }
}

// Faceted look: every triangle gets its own vertices and its face normal.
void make_flat(MeshData& m) {
  // Built apart from m, whose shared vertices are still being read. The new indices simply count
  // up, three for each triangle.
  MeshData flat;
  flat.positions.reserve(m.indices.size());
  flat.normals.reserve(m.indices.size());
  flat.indices.reserve(m.indices.size());
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
               c = m.positions[m.indices[i + 2]];
    Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // Degenerate triangles (the poles of a sphere) borrow the smooth normal.
    n = len > 1e-12f ? n / len : m.normals[m.indices[i]];
    for (const Vec3& p : {a, b, c}) {
      flat.indices.push_back(static_cast<std::uint32_t>(flat.positions.size()));
      flat.positions.push_back(p);
      flat.normals.push_back(n);
    }
  }
  // The corners have not moved, so the radius still holds.
  flat.bounding_radius = m.bounding_radius;
  m = std::move(flat);
}

}  // namespace

// Resolution 3 and size.x 10 put columns 0, 1 and 2 at x = -5, 0 and 5. Only the height lookup
// clamps row and column; x and z follow them past the edge.
Vec3 terrain_vertex(const Vec3& size, int resolution, const std::vector<float>& heights, int row,
                    int column) {
  const float fx = static_cast<float>(column) / static_cast<float>(resolution - 1);
  const float fz = static_cast<float>(row) / static_cast<float>(resolution - 1);
  return Vec3((fx - 0.5f) * size.x, height_at(heights, resolution, row, column) * size.y,
              (fz - 0.5f) * size.z);
}

MeshData build_primitive(const PrimitiveDesc& desc) {
  MeshData m;
  // A negative size would mirror the shape and turn its winding inside out.
  const Vec3 size = glm::abs(desc.size);
  // Curved shapes take their radius from x alone, so size.z has no effect on them.
  const float radius = size.x * 0.5f;
  const Tessellation t = kTessellation[std::clamp(desc.detail, 0, kMeshDetailLevels - 1)];
  // Stays true for terrain too, which is therefore faceted unless desc.smooth is set.
  bool curved = true;
  switch (desc.shape) {
    case PartShape::box: build_box(m, size); curved = false; break;
    case PartShape::plane: build_plane(m, size); curved = false; break;
    case PartShape::sphere: build_sphere(m, radius, t); break;
    case PartShape::cylinder: build_cylinder(m, radius, size.y, t); break;
    case PartShape::capsule: build_capsule(m, radius, std::max(size.y, size.x), t); break;
    case PartShape::terrain: {
      const int res = desc.resolution;
      // The order matters: heights is tested for null before it is read. The product is taken as
      // size_t, so a large resolution does not overflow int.
      const bool ok = res >= 2 && desc.heights &&
                      desc.heights->size() == static_cast<std::size_t>(res) * res;
      // Four zeros are the smallest grid build_terrain accepts, 2 x 2.
      const std::vector<float> flat_ground(ok ? 0 : 4, 0.0f);
      if (ok) build_terrain(m, size, res, *desc.heights);
      else build_terrain(m, size, 2, flat_ground);
      break;
    }
  }
  // Measured from the origin to the farthest vertex: a 2 x 2 x 2 box gives about 1.73.
  for (const Vec3& p : m.positions) m.bounding_radius = std::max(m.bounding_radius, glm::length(p));
  if (curved && !desc.smooth) make_flat(m);
  return m;
}

}  // namespace brack
