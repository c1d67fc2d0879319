/*
 * Builds primitive meshes with build_primitive and checks their geometry without drawing anything.
 * A parameterised test runs each solid and the plane through both smooth settings and every detail
 * level, checking extent, bounding radius, winding and normals. Separate tests pin triangle counts
 * per detail level and the terrain grid's layout, including its fallback to flat ground. The tests
 * share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "platform/render/mesh.h"

namespace brack {
namespace {

// Size and extent differ where a shape ignores an axis: a sphere of size {2, 7, 7} must measure 2
// on all three, so the odd 7s and 9s expose a mesh that reads the wrong axis.
struct ShapeCase {
  PartShape shape;
  Vec3 size;
  Vec3 extent;  // expected full extent of the mesh
};

class RenderMeshShapes : public ::testing::TestWithParam<std::tuple<ShapeCase, bool, int>> {};

// At every level of detail.
TEST_P(RenderMeshShapes, FacesPointOutAndSizeIsHonoured) {
  const auto [c, smooth, detail] = GetParam();
  const MeshData m = build_primitive({c.shape, c.size, smooth, 0, nullptr, detail});
  ASSERT_GT(m.triangle_count(), 0u);
  ASSERT_EQ(m.positions.size(), m.normals.size());
  // Starts inverted so the first vertex replaces both bounds.
  Vec3 lo(1e9f), hi(-1e9f);
  for (const Vec3& p : m.positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
    EXPECT_LE(glm::length(p), m.bounding_radius + 1e-4f);
  }
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(hi[i] - lo[i], c.extent[i], 1e-3f) << "axis " << i;
  int checked = 0;
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
               d = m.positions[m.indices[i + 2]];
    // The cross product's length is twice the triangle's area, so a collapsed triangle has no
    // usable direction and would fail the strict checks below.
    const Vec3 face = glm::cross(b - a, d - a);
    if (glm::length(face) < 1e-6f) continue;  // sphere poles, a capsule with no body
    const Vec3 centroid = (a + b + d) / 3.0f;
    // Every shape here is convex around its centre: counter-clockwise from outside.
    if (c.shape != PartShape::plane) {
      EXPECT_GT(glm::dot(face, centroid), 0.0f) << "triangle " << i / 3;
    }
    // Only the sign is compared, since a smooth normal may lean away from its face.
    EXPECT_GT(glm::dot(face, m.normals[m.indices[i]]), 0.0f) << "triangle " << i / 3;
    ++checked;
  }
  // Fails if every triangle was skipped as degenerate, which would otherwise pass unnoticed.
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Render, RenderMeshShapes,
    ::testing::Combine(::testing::Values(ShapeCase{PartShape::box, {1, 2, 3}, {1, 2, 3}},
                                         ShapeCase{PartShape::plane, {4, 9, 2}, {4, 0, 2}},
                                         ShapeCase{PartShape::sphere, {2, 7, 7}, {2, 2, 2}},
                                         ShapeCase{PartShape::cylinder, {0.8f, 1.2f, 9}, {0.8f, 1.2f, 0.8f}},
                                         ShapeCase{PartShape::capsule, {0.5f, 2, 9}, {0.5f, 2, 0.5f}},
                                         // A capsule shorter than its width is a sphere.
                                         ShapeCase{PartShape::capsule, {1, 0.2f, 9}, {1, 1, 1}}),
                       ::testing::Bool(), ::testing::Range(0, kMeshDetailLevels)));

TEST(RenderMeshDetail, CurvedShapesGetCoarserAndTheRestStayTheSame) {
  struct Case {
    PartShape shape;
    // Indexed by detail, finest first. If kMeshDetailLevels grows, the missing entries become zero
    // and the comparison fails until they are filled in.
    std::size_t triangles[kMeshDetailLevels];
  };
  for (const Case& c : {Case{PartShape::sphere, {768, 192, 96}}, Case{PartShape::capsule, {816, 216, 112}},
                        Case{PartShape::cylinder, {96, 48, 32}}, Case{PartShape::box, {12, 12, 12}}}) {
    for (int d = 0; d < kMeshDetailLevels; ++d) {
      const MeshData m = build_primitive({c.shape, Vec3(1), true, 0, nullptr, d});
      EXPECT_EQ(m.triangle_count(), c.triangles[d]) << static_cast<int>(c.shape) << " at detail " << d;
    }
  }
  // A level out of range is the nearest one.
  EXPECT_EQ(build_primitive({PartShape::sphere, Vec3(1), true, 0, nullptr, 9}).triangle_count(), 96u);
}

TEST(RenderMeshTerrain, RowsRunAlongZColumnsAlongX) {
  // 3x3 with one raised sample at row 0, column 2.
  const std::vector<float> heights = {0, 0, 1, 0, 0, 0, 0, 0, 0};
  const Vec3 size(10, 4, 20);
  // Column 2 of 0..2 is the far x edge, 10 / 2 = 5; row 0 is the near z edge, -20 / 2 = -10;
  // height 1 times size.y 4 gives 4.
  const Vec3 p = terrain_vertex(size, 3, heights, 0, 2);
  EXPECT_FLOAT_EQ(p.x, 5.0f);
  EXPECT_FLOAT_EQ(p.z, -10.0f);
  EXPECT_FLOAT_EQ(p.y, 4.0f);
  const MeshData m = build_primitive({PartShape::terrain, size, true, 3, &heights});
  EXPECT_EQ(m.positions.size(), 9u);
  // Three samples a side make 2 x 2 cells of two triangles each.
  EXPECT_EQ(m.triangle_count(), 8u);
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
               c = m.positions[m.indices[i + 2]];
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "terrain faces up";
  }
}

TEST(RenderMeshTerrain, HeightsThatDoNotMatchTheResolutionGiveFlatGround) {
  const std::vector<float> short_list = {1, 2, 3};
  // Resolution 4 needs 16 heights, but only three are given.
  const MeshData m = build_primitive({PartShape::terrain, {8, 1, 8}, false, 4, &short_list});
  ASSERT_GT(m.triangle_count(), 0u);
  for (const Vec3& p : m.positions) EXPECT_FLOAT_EQ(p.y, 0.0f);
  const MeshData none = build_primitive({PartShape::terrain, {8, 1, 8}, false, 0, nullptr});
  EXPECT_GT(none.triangle_count(), 0u);
}

}  // namespace
}  // namespace brack
