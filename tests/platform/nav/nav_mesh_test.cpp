// The Recast/Detour core on raw triangles: no world, no physics.
#include "platform/nav/nav_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/nav/nav_geometry.h"
#include "platform/core/log.h"
#include "platform/nav/nav_wall.h"

namespace brack::test {
namespace {


TEST(NavMeshCore, FloorBuildsAndPathsGoRoundAWall) {
  NavMesh mesh;
  mesh.set_piece(1, floor_tris(-20, -20, 20, 20));
  mesh.set_piece(2, box_tris(kWallCenter, kWallSize));
  EXPECT_TRUE(mesh.empty());  // nothing is built until asked
  EXPECT_GT(mesh.rebuild_dirty(), 0);
  EXPECT_FALSE(mesh.empty());
  EXPECT_FALSE(mesh.dirty());

  std::vector<Vec3> corners;
  bool complete = false;
  ASSERT_TRUE(mesh.find_path({-8, 0, 0}, {8, 0, 0}, corners, &complete));
  EXPECT_TRUE(complete);
  // Round the wall's end (z = +-8, plus the agent radius), never through it.
  EXPECT_GT(path_length(corners), 2.0f * std::sqrt(64.0f + 64.0f));
  for (std::size_t i = 1; i < corners.size(); ++i)
    EXPECT_FALSE(crosses_footprint(corners[i - 1], corners[i], kWallCenter, kWallSize))
        << "leg " << i;
  EXPECT_NEAR(corners.back().x, 8.0f, 0.05f);

  // The wall's top is a walkable island of its own, out of reach from the floor.
  Vec3 on_top;
  ASSERT_TRUE(mesh.nearest_point({0, 2.1f, 0}, {0.5f, 0.5f, 0.5f}, on_top));
  EXPECT_NEAR(on_top.y, 2.0f, 0.3f);
  ASSERT_TRUE(mesh.find_path({-8, 0, 0}, on_top, corners, &complete));
  EXPECT_FALSE(complete);
}

TEST(NavMeshCore, AddingAndRemovingAPieceRebuildsOnlyItsTiles) {
  NavMesh mesh;
  mesh.set_piece(1, floor_tris(-50, -50, 50, 50));
  const int all = mesh.rebuild_dirty();
  EXPECT_GE(all, 25);  // 100 m at 19.2 m a tile: 6 x 6
  EXPECT_EQ(mesh.tile_count(), all);
  const auto v0 = mesh.version();

  std::vector<Vec3> corners;
  ASSERT_TRUE(mesh.find_path({-10, 0, 5}, {10, 0, 5}, corners));
  EXPECT_NEAR(path_length(corners), 20.0f, 0.01f);

  // A tower 4 x 4 in the way: only the tiles round it are rebuilt.
  const Vec3 tower{0.0f, 5.0f, 5.0f}, tower_size{4.0f, 10.0f, 4.0f};
  mesh.set_piece(7, box_tris(tower, tower_size));
  EXPECT_TRUE(mesh.dirty());
  const int touched = mesh.rebuild_dirty();
  EXPECT_GE(touched, 1);
  EXPECT_LE(touched, 4);
  EXPECT_GT(mesh.version(), v0);
  ASSERT_TRUE(mesh.find_path({-10, 0, 5}, {10, 0, 5}, corners));
  EXPECT_GT(path_length(corners), 20.1f);
  for (std::size_t i = 1; i < corners.size(); ++i)
    EXPECT_FALSE(crosses_footprint(corners[i - 1], corners[i], tower, tower_size));

  mesh.remove_piece(7);
  EXPECT_LE(mesh.rebuild_dirty(), 4);
  ASSERT_TRUE(mesh.find_path({-10, 0, 5}, {10, 0, 5}, corners));
  EXPECT_NEAR(path_length(corners), 20.0f, 0.01f);
}

TEST(NavMeshCore, RemovingTheLastGeometryEmptiesTheMesh) {
  NavMesh mesh;
  mesh.set_piece(1, floor_tris(-5, -5, 5, 5));
  mesh.rebuild_dirty();
  ASSERT_FALSE(mesh.empty());
  mesh.remove_piece(1);
  mesh.rebuild_dirty();
  EXPECT_TRUE(mesh.empty());
  EXPECT_EQ(mesh.tile_count(), 0);
  std::vector<Vec3> corners;
  EXPECT_FALSE(mesh.find_path({0, 0, 0}, {1, 0, 1}, corners));
}

TEST(NavMeshCore, BrokenTrianglesAreSkippedNotFatal) {
  NavMesh mesh;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<Vec3> tris = floor_tris(-5, -5, 5, 5);
  tris.insert(tris.end(), {{nan, 0, 0}, {1, 0, 1}, {1, 0, 0}});
  tris.push_back({3, 0, 3});  // a stray corner that makes no triangle
  mesh.set_piece(1, tris);
  mesh.rebuild_dirty();
  EXPECT_FALSE(mesh.empty());
  Vec3 p;
  EXPECT_TRUE(mesh.nearest_point({0, 0.5f, 0}, {1, 1, 1}, p));
  EXPECT_NEAR(p.y, 0.0f, 0.25f);
}

TEST(NavMeshCore, SteepSlopesAndLowCeilingsAreNotWalkable) {
  NavMesh mesh;
  // A 60-degree ramp (steeper than 45) beside a flat floor.
  const float rise = std::tan(glm::radians(60.0f)) * 5.0f;
  mesh.set_piece(
      1, {{10, 0, -5}, {10, 0, 5}, {15, rise, 5}, {10, 0, -5}, {15, rise, 5}, {15, rise, -5}});
  // A floor under a slab 1 m above it: too low for a 2 m agent.
  mesh.set_piece(2, joined(floor_tris(-5, -5, 5, 5), box_tris({0, 1.1f, 0}, {10, 0.2f, 10})));
  mesh.rebuild_dirty();
  Vec3 p;
  EXPECT_FALSE(mesh.nearest_point({12.5f, rise * 0.5f, 0}, {0.5f, 0.5f, 0.5f}, p));
  EXPECT_FALSE(mesh.nearest_point({0, 0.1f, 0}, {0.5f, 0.3f, 0.5f}, p));
}

TEST(NavMeshCore, LowStepsAreClimbedHighOnesWalkedRound) {
  struct Case {
    float height;
    bool climbed;
  };
  for (const Case c : {Case{0.2f, true}, Case{0.35f, true}, Case{0.6f, false}, Case{1.0f, false}}) {
    NavMesh mesh;
    mesh.set_piece(1, floor_tris(-20, -20, 20, 20));
    // A slab 4 m deep across the route, 10 m wide: going round costs a detour.
    mesh.set_piece(2, box_tris({0, c.height * 0.5f, 0}, {4, c.height, 10}));
    mesh.rebuild_dirty();
    std::vector<Vec3> corners;
    ASSERT_TRUE(mesh.find_path({-8, 0, 0}, {8, 0, 0}, corners)) << c.height;
    const float extra = path_length(corners) - 16.0f;
    if (c.climbed)
      EXPECT_LT(extra, 0.5f) << c.height;
    else
      EXPECT_GT(extra, 2.0f) << c.height;
  }
}

}  // namespace
}  // namespace brack::test
