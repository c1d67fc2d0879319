/*
 * Turns the stored triangle pieces into tiles of a Detour mesh and answers nearest-point and path
 * queries on it. Changing a piece only stores its triangles and puts the grid squares it can
 * affect into dirty_tiles_, which rebuild_dirty() empties. There each square goes through
 * make_tile(), which reads pieces and settings and fills a TileBuild, perhaps on a worker thread,
 * and then through apply_tile(), which swaps the tile in the Detour mesh on the calling thread.
 * The pieces must not change while a build runs.
 */
#include "platform/nav/nav_mesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <thread>

#include "platform/core/log.h"

namespace brack {

namespace {

// Tile and polygon bits share 22 of a 32-bit poly reference (the rest is the
// salt that tells a rebuilt tile's polygons from the old ones).
constexpr int kMaxTiles = 1 << 11;
// Detour refuses a grid that leaves fewer than 10 bits for the salt. With 11 bits for tiles and 11
// for polygons exactly 10 remain, so doubling either limit means halving the other.
constexpr int kMaxPolysPerTile = 1 << 11;
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 512;
constexpr unsigned short kWalkFlag = 1;

// Recast reports build problems through its context; they are kept with the
// tile (which may be built on a worker thread) and go to our log with it.
class RecastLog : public rcContext {
 public:
  explicit RecastLog(std::vector<std::string>& errors) : rcContext(true), errors_(errors) {
    enableTimer(false);
  }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR)
      errors_.push_back("navmesh build: " +
                        std::string(msg, static_cast<std::size_t>(std::max(0, len))));
  }

 private:
  std::vector<std::string>& errors_;
};

// Tiles build side by side once there are this many to build.
constexpr std::size_t kParallelTiles = 4;
constexpr unsigned kMaxBuildThreads = 8;

// Recast objects must go back through their own free functions. With these deleters each early
// return in make_tile() releases whatever has been allocated up to that point.
struct FreeHeightfield {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

NavBox box_of(const std::vector<Vec3>& tris) {
  NavBox b;
  if (tris.empty()) return b;
  b.min = b.max = tris.front();
  for (const Vec3& v : tris) {
    b.min = glm::min(b.min, v);
    b.max = glm::max(b.max, v);
  }
  return b;
}

}  // namespace

NavMesh::NavMesh(const NavBuildSettings& settings)
    : settings_(settings), filter_(std::make_unique<dtQueryFilter>()) {
  // Both sizes are divisors later, so zero or less falls back to the defaults. The corrections
  // come before the grid is set up because tile_width() depends on the cell size and the clamped
  // tile_cells.
  if (settings_.cell_size <= 0.0f) settings_.cell_size = 0.3f;
  if (settings_.cell_height <= 0.0f) settings_.cell_height = 0.2f;
  settings_.tile_cells = std::clamp(settings_.tile_cells, 16, 256);
  settings_.verts_per_poly = std::clamp(settings_.verts_per_poly, 3, DT_VERTS_PER_POLYGON);
  max_polys_per_tile_ = kMaxPolysPerTile;

  mesh_ = dtAllocNavMesh();
  dtNavMeshParams params{};
  // The grid starts at the world origin because tile_of() and tile_box() count tiles from there.
  // Detour's tileHeight is the extent along z, not y, hence the same width twice.
  params.orig[0] = params.orig[1] = params.orig[2] = 0.0f;
  params.tileWidth = settings_.tile_width();
  params.tileHeight = settings_.tile_width();
  params.maxTiles = kMaxTiles;
  params.maxPolys = kMaxPolysPerTile;
  if (dtStatusFailed(mesh_->init(&params))) log().error("navmesh: could not set up the tile grid");
  query_ = dtAllocNavMeshQuery();
  if (dtStatusFailed(query_->init(mesh_, kQueryNodes)))
    log().error("navmesh: could not set up queries");
  // Detour passes a polygon only if it shares a flag with the filter, so polygons that make_tile()
  // gives flag 0 are left out of searches.
  filter_->setIncludeFlags(kWalkFlag);
}

NavMesh::~NavMesh() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

// Must agree with borderSize in make_tile(), or a change just outside a tile would not mark it.
// With the default radius 0.5 and cells of 0.3, 1.67 rounds up to 2 cells, and 3 more make 5 cells
// or 1.5 metres.
float NavMesh::border() const {
  const int radius_cells =
      static_cast<int>(std::ceil(settings_.agent_radius / settings_.cell_size));
  return static_cast<float>(radius_cells + 3) * settings_.cell_size;
}

// Rounds down rather than toward zero, which would give tile 0 both sides of the origin. With
// tiles 19.2 wide, x = -0.5 is in tile -1 and x = 20 in tile 1.
std::pair<int, int> NavMesh::tile_of(const Vec3& p) const {
  const float tw = settings_.tile_width();
  return {static_cast<int>(std::floor(p.x / tw)), static_cast<int>(std::floor(p.z / tw))};
}

NavBox NavMesh::tile_box(int tx, int tz) const {
  const float tw = settings_.tile_width();
  NavBox b;
  b.min = Vec3(static_cast<float>(tx) * tw, 0.0f, static_cast<float>(tz) * tw);
  b.max = Vec3(static_cast<float>(tx + 1) * tw, 0.0f, static_cast<float>(tz + 1) * tw);
  return b;
}

void NavMesh::mark_tiles(const NavBox& box) {
  // A tile reads geometry up to `border` outside its own square.
  const Vec3 pad(border(), 0.0f, border());
  // With the default tiles of 19.2 and border of 1.5, a box from x 18 to 19 widens to 16.5 to 20.5
  // and marks tiles 0 and 1, although it lies wholly in tile 0.
  const auto lo = tile_of(box.min - pad);
  const auto hi = tile_of(box.max + pad);
  for (int tz = lo.second; tz <= hi.second; ++tz)
    for (int tx = lo.first; tx <= hi.first; ++tx) dirty_tiles_.insert({tx, tz});
}

void NavMesh::mark_dirty(const NavBox& box) {
  mark_tiles(box);
}

void NavMesh::set_piece(PieceId id, std::vector<Vec3> triangles) {
  triangles.resize(triangles.size() - triangles.size() % 3);
  auto it = pieces_.find(id);
  if (it != pieces_.end()) mark_tiles(it->second.box);
  Piece piece;
  piece.box = box_of(triangles);
  piece.triangles = std::move(triangles);
  if (!piece.triangles.empty()) mark_tiles(piece.box);
  pieces_[id] = std::move(piece);
}

void NavMesh::remove_piece(PieceId id) {
  auto it = pieces_.find(id);
  if (it == pieces_.end()) return;
  if (!it->second.triangles.empty()) mark_tiles(it->second.box);
  pieces_.erase(it);
}

int NavMesh::rebuild_dirty() {
  if (dirty_tiles_.empty()) return 0;
  std::set<std::pair<int, int>> tiles;
  tiles.swap(dirty_tiles_);
  std::vector<TileBuild> builds(tiles.size());
  std::size_t k = 0;
  for (const auto& [tx, tz] : tiles) {
    builds[k].tx = tx;
    builds[k].tz = tz;
    ++k;
  }
  // Each tile reads only the pieces and the settings, so tiles build on
  // worker threads; they go into the mesh in grid order on this thread, so
  // the mesh, its references and the log come out as a one-by-one build's.
  const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
  // The calling thread works too and counts as one. Ten tiles on a machine with 4 hardware threads
  // give 4, so 3 are started; with three tiles none is.
  const std::size_t threads =
      builds.size() < kParallelTiles ? 1 : std::min<std::size_t>(builds.size(), std::min(hw, kMaxBuildThreads));
  if (threads <= 1) {
    for (TileBuild& b : builds) make_tile(b);
  } else {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
      for (std::size_t i = next++; i < builds.size(); i = next++) make_tile(builds[i]);
    };
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
  }
  int rebuilt = 0;
  for (TileBuild& b : builds)
    if (apply_tile(b)) ++rebuilt;
  // The version takes one step per build, however many tiles changed. Tiles that were empty and
  // came out empty again do not count, so such a build leaves it alone.
  if (rebuilt > 0) {
    ++version_;
    poly_count_ = count_polys();
  }
  return rebuilt;
}

int NavMesh::rebuild_all() {
  for (const auto& [id, piece] : pieces_)
    if (!piece.triangles.empty()) mark_tiles(piece.box);
  for (const auto& t : built_tiles_) dirty_tiles_.insert(t);
  return rebuild_dirty();
}

// Puts a made tile into the mesh, or takes the old one out when it came out
// empty. Returns whether the tile changed (built, rebuilt or removed).
bool NavMesh::apply_tile(TileBuild& b) {
  for (const std::string& e : b.errors) log().error(e);
  const int tx = b.tx, tz = b.tz;
  const bool had_tile = built_tiles_.count({tx, tz}) != 0;
  // No data means either no walkable ground or a failed step in make_tile(); in both cases the old
  // tile goes.
  if (!b.data) {
    if (!had_tile) return false;
    mesh_->removeTile(mesh_->getTileRefAt(tx, tz, 0), nullptr, nullptr);
    built_tiles_.erase({tx, tz});
    return true;
  }
  // Detour does not add a tile where one already stands, so the old one must be out first.
  if (had_tile) mesh_->removeTile(mesh_->getTileRefAt(tx, tz, 0), nullptr, nullptr);
  unsigned char* data = b.data;
  b.data = nullptr;
  // DT_TILE_FREE_DATA makes the mesh the owner of the buffer, but only when addTile() succeeds; on
  // failure it is still ours to free. The old tile is already out by then, so the result is
  // had_tile: a lost tile counts as a change.
  if (dtStatusFailed(mesh_->addTile(data, b.size, DT_TILE_FREE_DATA, 0, nullptr))) {
    dtFree(data);
    built_tiles_.erase({tx, tz});
    log().error("navmesh: no room for tile " + std::to_string(tx) + "," + std::to_string(tz));
    return had_tile;
  }
  built_tiles_.insert({tx, tz});
  return true;
}

// Builds one tile's data from the pieces; touches nothing but `b`.
void NavMesh::make_tile(TileBuild& b) const {
  const NavBuildSettings& s = settings_;
  const int tx = b.tx, tz = b.tz;

  rcConfig cfg{};
  cfg.cs = s.cell_size;
  cfg.ch = s.cell_height;
  cfg.walkableSlopeAngle = s.max_slope;
  // Rounding goes against the agent: height and radius up, climb down. With cells 0.2 high and 0.3
  // wide, the defaults give 10 cells of headroom, 2 of climb and 2 of radius.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.max_climb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.max_edge_length / cfg.cs);
  cfg.maxSimplificationError = s.max_simplification_error;
  cfg.minRegionArea = static_cast<int>(s.min_region_area);
  cfg.mergeRegionArea = static_cast<int>(s.merge_region_area);
  cfg.maxVertsPerPoly = s.verts_per_poly;
  cfg.tileSize = s.tile_cells;
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = s.detail_sample_distance < 0.9f ? 0.0f : cfg.cs * s.detail_sample_distance;
  cfg.detailSampleMaxError = cfg.ch * s.detail_sample_max_error;

  const NavBox tile = tile_box(tx, tz);
  const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
  NavBox reach;
  reach.min = tile.min - Vec3(pad, 0.0f, pad);
  reach.max = tile.max + Vec3(pad, 0.0f, pad);

  // Only the triangles that reach into this tile (with its border).
  std::vector<float> verts;
  float ymin = std::numeric_limits<float>::max();
  float ymax = std::numeric_limits<float>::lowest();
  for (const auto& [id, piece] : pieces_) {
    if (piece.triangles.empty() || !piece.box.overlaps_xz(reach)) continue;
    const auto& t = piece.triangles;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
      NavBox tb;
      tb.min = glm::min(t[i], glm::min(t[i + 1], t[i + 2]));
      tb.max = glm::max(t[i], glm::max(t[i + 1], t[i + 2]));
      if (!tb.overlaps_xz(reach)) continue;
      // A broken corner (NaN from a degenerate transform) would poison the
      // whole tile's bounds; such triangles are skipped.
      if (!std::isfinite(tb.min.x + tb.min.y + tb.min.z + tb.max.x + tb.max.y + tb.max.z)) continue;
      for (std::size_t k = 0; k < 3; ++k) {
        const Vec3& v = t[i + k];
        verts.insert(verts.end(), {v.x, v.y, v.z});
      }
      ymin = std::min(ymin, tb.min.y);
      ymax = std::max(ymax, tb.max.y);
    }
  }
  if (verts.empty()) return;

  const int nverts = static_cast<int>(verts.size() / 3);
  const int ntris = nverts / 3;
  std::vector<int> tris(static_cast<std::size_t>(nverts));
  for (int i = 0; i < nverts; ++i) tris[static_cast<std::size_t>(i)] = i;

  // Every tile shares one vertical grid, its lines just below multiples of
  // the cell height: floors at such heights (most level floors) then come
  // out exact instead of a cell too high, and tiles meet at equal heights.
  cfg.bmin[0] = reach.min.x;
  // With the lowest corner at 0 and cells of 0.2 this is -5 cells plus a twentieth, or -0.99. A
  // floor at 0 then lies 4.95 cells up and rounds to 5, height 0.01. Right on a line, a tiny
  // rounding error could lift it a whole cell.
  cfg.bmin[1] = std::floor((ymin - 1.0f) / cfg.ch) * cfg.ch + cfg.ch * 0.05f;
  cfg.bmin[2] = reach.min.z;
  cfg.bmax[0] = reach.max.x;
  cfg.bmax[1] = ymax + s.agent_height + 1.0f;
  cfg.bmax[2] = reach.max.z;

  RecastLog ctx(b.errors);
  std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
  // This and the later early returns leave b.data null, which makes apply_tile() take out the old
  // tile. What Recast reported as an error is in b.errors by then.
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return;
  std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris,
                          areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid,
                            cfg.walkableClimb))
    return;
  // Order matters: the first pass can make a blocked span walkable when it is a small step up from
  // a walkable one. The ledge and headroom passes only take walkable spans away, and run after it
  // so that they judge those spans too.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return;
  solid.reset();
  // Erosion comes before the distance field and the regions, so that these see only ground where
  // the agent's centre may stand. The regions in turn are grown from the distance field.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return;
  if (!rcBuildDistanceField(&ctx, *chf)) return;
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
    return;

  std::unique_ptr<rcContourSet, FreeContours> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return;
  if (cset->nconts == 0) return;
  std::unique_ptr<rcPolyMesh, FreePolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return;
  std::unique_ptr<rcPolyMeshDetail, FreeDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                       cfg.detailSampleMaxError, *dmesh))
    return;
  if (pmesh->npolys == 0) return;
  // Polygon indices must fit the bits set aside for them in a reference, so a tile that is too
  // full is left out whole, and an old tile in its place is removed too.
  if (pmesh->npolys > max_polys_per_tile_) {
    b.errors.push_back("navmesh: tile " + std::to_string(tx) + "," + std::to_string(tz) + " has " +
                       std::to_string(pmesh->npolys) + " polygons, more than " +
                       std::to_string(max_polys_per_tile_) + "; left out");
    return;
  }
  for (int i = 0; i < pmesh->npolys; ++i)
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = s.agent_height;
  params.walkableRadius = s.agent_radius;
  params.walkableClimb = s.max_climb;
  params.tileX = tx;
  params.tileY = tz;
  params.tileLayer = 0;
  // These are the tile's own bounds: Recast took the border off when it built the contours.
  // cfg.bmin and cfg.bmax still include it and would shift the tile.
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    b.errors.push_back("navmesh: could not pack tile " + std::to_string(tx) + "," + std::to_string(tz));
    return;
  }
  b.data = data;
  b.size = size;
}

int NavMesh::tile_count() const {
  return static_cast<int>(built_tiles_.size());
}

int NavMesh::count_polys() const {
  int n = 0;
  // The const pointer picks Detour's public getTile(); the overload for a non-const mesh is
  // private.
  const dtNavMesh* m = mesh_;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* t = m->getTile(i);
    if (t && t->header) n += t->header->polyCount;
  }
  return n;
}

bool NavMesh::nearest_point(const Vec3& p, const Vec3& half_extents, Vec3& out,
                            std::uint32_t* poly) const {
  dtPolyRef ref = 0;
  float nearest[3];
  const float center[3] = {p.x, p.y, p.z};
  const float ext[3] = {half_extents.x, half_extents.y, half_extents.z};
  // Detour reports success even when the box holds no polygon, and then leaves the reference 0, so
  // both are tested. out and poly are written only on success.
  if (dtStatusFailed(query_->findNearestPoly(center, ext, filter_.get(), &ref, nearest)) || !ref)
    return false;
  out = Vec3(nearest[0], nearest[1], nearest[2]);
  if (poly) *poly = ref;
  return true;
}

bool NavMesh::find_path(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners,
                        bool* complete) const {
  corners.clear();
  if (complete) *complete = false;
  const Vec3 ext(2.0f, 4.0f, 2.0f);
  Vec3 a, b;
  std::uint32_t ra = 0, rb = 0;
  if (!nearest_point(from, ext, a, &ra) || !nearest_point(to, ext, b, &rb)) return false;
  dtPolyRef path[kMaxPathPolys];
  int npath = 0;
  const float sa[3] = {a.x, a.y, a.z};
  float sb[3] = {b.x, b.y, b.z};
  query_->findPath(ra, rb, sa, sb, filter_.get(), path, &npath, kMaxPathPolys);
  if (npath == 0) return false;
  // The route stops short when the goal is cut off or the search hits its node or polygon limit.
  // The end is then moved onto the last polygon reached, so the corners end there and complete
  // stays false.
  if (path[npath - 1] != rb) {
    float closest[3];
    query_->closestPointOnPoly(path[npath - 1], sb, closest, nullptr);
    rcVcopy(sb, closest);
  } else if (complete) {
    *complete = true;
  }
  float straight[kMaxPathPolys * 3];
  int nstraight = 0;
  query_->findStraightPath(sa, sb, path, npath, straight, nullptr, nullptr, &nstraight,
                           kMaxPathPolys);
  for (int i = 0; i < nstraight; ++i)
    corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
  return !corners.empty();
}

void append_box_triangles(const Vec3& center, const Vec3& size, std::vector<Vec3>& out) {
  const Vec3 h = size * 0.5f;
  const Vec3 v[8] = {center + Vec3(-h.x, -h.y, -h.z), center + Vec3(h.x, -h.y, -h.z),
                     center + Vec3(h.x, -h.y, h.z),   center + Vec3(-h.x, -h.y, h.z),
                     center + Vec3(-h.x, h.y, -h.z),  center + Vec3(h.x, h.y, -h.z),
                     center + Vec3(h.x, h.y, h.z),    center + Vec3(-h.x, h.y, h.z)};
  // The order within each quad decides which way its two triangles face, and Recast takes only
  // upward-facing ones as ground. For the top, 4 to 7 runs along +z and 4 to 6 along +x and +z;
  // their cross product points to +y.
  static const int quads[6][4] = {{4, 7, 6, 5}, {0, 1, 2, 3}, {0, 4, 5, 1},
                                  {2, 6, 7, 3}, {1, 5, 6, 2}, {3, 7, 4, 0}};
  for (const auto& q : quads)
    out.insert(out.end(), {v[q[0]], v[q[1]], v[q[2]], v[q[0]], v[q[2]], v[q[3]]});
}

}  // namespace brack
