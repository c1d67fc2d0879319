// The navigation mesh: walkable surfaces voxelised from triangle soup with
// Recast and served to queries and crowds through Detour. The mesh is tiled
// on a fixed world grid, so adding or removing one piece of geometry (a tower
// dropped into a level) rebuilds only the tiles it touches; everything else,
// and every agent standing there, is left alone.
//
// Geometry is kept as pieces: each piece is a list of world-space triangles
// under an id the caller chooses (a collider, say). Pieces change the mesh
// only when rebuild_dirty() runs, so many changes in one frame cost one build.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace brack {

struct NavBox {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
  bool overlaps_xz(const NavBox& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.z <= o.max.z && max.z >= o.min.z;
  }
};

// How the walkable surface is voxelised. Distances are metres, angles degrees.
// The agent values describe the agent the mesh is carved for (the soldier):
// walls are kept agent_radius away, ceilings lower than agent_height and
// slopes steeper than max_slope are not walkable, steps up to max_climb are.
struct NavBuildSettings {
  float cell_size = 0.3f;
  float cell_height = 0.2f;
  float agent_height = 2.0f;
  float agent_radius = 0.5f;
  float max_climb = 0.4f;
  float max_slope = 45.0f;
  int tile_cells = 64;           // tile edge, in cells
  float min_region_area = 8.0f;  // cells; smaller islands are dropped
  float merge_region_area = 20.0f;
  float max_edge_length = 12.0f;
  float max_simplification_error = 1.3f;
  int verts_per_poly = 6;
  float detail_sample_distance = 6.0f;   // in cells
  float detail_sample_max_error = 1.0f;  // in cell heights

  float tile_width() const { return cell_size * static_cast<float>(tile_cells); }
};

// Appends the twelve outward-facing triangles of an axis-aligned box, three
// corners each, as a piece's triangle soup takes them.
void append_box_triangles(const Vec3& center, const Vec3& size, std::vector<Vec3>& out);

class NavMesh {
 public:
  using PieceId = std::uint64_t;

  explicit NavMesh(const NavBuildSettings& settings = {});
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  const NavBuildSettings& settings() const { return settings_; }

  // --- geometry ------------------------------------------------------------
  // Sets (or replaces) a piece: three world-space corners per triangle.
  void set_piece(PieceId id, std::vector<Vec3> triangles);
  void remove_piece(PieceId id);
  bool has_piece(PieceId id) const { return pieces_.count(id) != 0; }
  std::size_t piece_count() const { return pieces_.size(); }
  // Marks every tile overlapping `box` for rebuilding.
  void mark_dirty(const NavBox& box);

  // --- building ------------------------------------------------------------
  bool dirty() const { return !dirty_tiles_.empty(); }
  // Rebuilds the tiles touched since the last build. Returns how many.
  int rebuild_dirty();
  // Rebuilds every tile under the current geometry.
  int rebuild_all();
  // Rises with every build that changed a tile; agents and caches compare it.
  std::uint64_t version() const { return version_; }

  // --- the built mesh ------------------------------------------------------
  dtNavMesh* detour() const { return mesh_; }
  dtNavMeshQuery* query() const { return query_; }
  const dtQueryFilter& filter() const { return *filter_; }
  int tile_count() const;
  int poly_count() const { return poly_count_; }
  bool empty() const { return poly_count() == 0; }

  // Nearest point on the mesh within `half_extents` of `p` (a box).
  bool nearest_point(const Vec3& p, const Vec3& half_extents, Vec3& out,
                     std::uint32_t* poly = nullptr) const;
  // Walkable corners from `from` to `to` (start and end included). False when
  // either end is off the mesh; `complete` tells whether `to` was reached or
  // the path ends at the nearest reachable point.
  bool find_path(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners,
                 bool* complete = nullptr) const;

  // The tile grid cell holding a world point.
  std::pair<int, int> tile_of(const Vec3& p) const;

 private:
  struct Piece {
    std::vector<Vec3> triangles;
    NavBox box;
  };
  // One tile's build: made from the pieces alone (so tiles build side by
  // side on worker threads), then put into the mesh on the calling thread.
  struct TileBuild {
    int tx = 0;
    int tz = 0;
    unsigned char* data = nullptr;  // the packed Detour tile; null drops the tile
    int size = 0;
    std::vector<std::string> errors;  // logged when the tile is put in
  };
  void mark_tiles(const NavBox& box);
  void make_tile(TileBuild& build) const;
  bool apply_tile(TileBuild& build);
  NavBox tile_box(int tx, int tz) const;
  float border() const;
  int count_polys() const;

  NavBuildSettings settings_;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  std::map<PieceId, Piece> pieces_;
  std::set<std::pair<int, int>> dirty_tiles_;
  std::set<std::pair<int, int>> built_tiles_;  // tiles that hold polygons now
  std::uint64_t version_ = 0;
  int max_polys_per_tile_ = 0;
  int poly_count_ = 0;
};

}  // namespace brack
