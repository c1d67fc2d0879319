// The navigation service: one navmesh for the level and one crowd that moves
// every NavMeshAgent over it.
//
// The navmesh is carved from the level's static geometry: enabled, solid
// (non-trigger) colliders on objects without a Rigidbody. It is built once a
// creation pass is complete, so environments created during awake are in it
// before any start runs, and it follows later changes: a collider created
// mid-level (a tower template) or freed rebuilds only the tiles it touches.
// Geometry that no collider carries can be added as raw triangles.
//
// Agents advance in the navigation step of the frame by scaled time, so
// nothing walks while the game is paused.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/service.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/collider.h"

class dtCrowd;

namespace brack {

class Behaviour;
class Collider;
class NavMeshAgent;

class Navigation : public EngineService, public ColliderWatcher {
 public:
  explicit Navigation(const NavBuildSettings& settings = {});
  ~Navigation() override;
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  NavMesh& mesh() { return mesh_; }
  const NavMesh& mesh() const { return mesh_; }

  // Walkable geometry that no collider carries, in world space (three corners
  // per triangle). Takes effect at the next rebuild (creation pass complete,
  // navigation step or refresh).
  NavMesh::PieceId add_geometry(std::vector<Vec3> triangles);
  void remove_geometry(NavMesh::PieceId id);

  // Reads every static collider of the world again and rebuilds what
  // changed, now. Colliders enabled, disabled or destroyed (and, with a
  // physics world, moved or reshaped) are taken in by the next creation pass
  // or navigation step by themselves; this is for anything else (moving a
  // static collider in a world without physics).
  void refresh(World& world);
  // How many times every collider was read (the first look, refreshes).
  std::uint64_t scans() const { return scans_; }

  // The nearest point of the mesh within max_distance of p.
  bool sample_position(const Vec3& p, float max_distance, Vec3& out) const;
  bool find_path(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners,
                 bool* complete = nullptr) const {
    return mesh_.find_path(from, to, corners, complete);
  }

  std::size_t agent_count() const { return agents_.size(); }
  int crowd_capacity() const { return crowd_capacity_; }

  void on_creation_pass_complete(World& world) override;
  void on_navigation(World& world, float dt) override;
  void on_object_freed(World& world, GameObject& object) override;

  // Colliders tell of themselves (enabled, disabled, destroyed, and through
  // the physics moved or reshaped); only those are looked at again.
  void collider_changed(Collider& c) override;
  void collider_gone(Collider& c) override;

 private:
  friend class NavMeshAgent;

  struct StaticPiece {
    NavMesh::PieceId id = 0;
    Mat4 pose{1.0f};
    ColliderShape shape;
    bool seen = false;
  };

  // Agent bookkeeping (called by NavMeshAgent).
  void add_agent(NavMeshAgent& agent);
  void remove_agent(NavMeshAgent& agent);
  bool place(NavMeshAgent& agent, const Vec3& at, bool quiet = false);
  void unplace(NavMeshAgent& agent);
  bool request_target(NavMeshAgent& agent);
  void push_params(NavMeshAgent& agent);
  void halt(NavMeshAgent& agent);
  float path_length(const NavMeshAgent& agent) const;
  bool snap_target(const Vec3& p, Vec3& out, std::uint32_t& poly) const;

  void scan_static_geometry(World& world);
  void take_changes(World& world);
  void look_at(Collider& c);
  static bool is_static_geometry(const Collider& c);
  void apply_rebuild();
  void ensure_crowd(float radius);
  void rebuild_crowd(int capacity, float max_radius);
  void step_agents(float dt);
  void follow_agents(float dt);

  NavMesh mesh_;
  dtCrowd* crowd_ = nullptr;
  int crowd_capacity_ = 0;
  float crowd_max_radius_ = 0.0f;
  std::vector<NavMeshAgent*> agents_;
  // Agents added since the last creation pass ended, in the order they came:
  // only they (and, when the mesh has changed since, every agent) are placed
  // at a pass's end, so spawning costs the same with 10 agents about or 1,000.
  std::vector<NavMeshAgent*> fresh_;
  std::uint64_t placed_all_at_ = ~0ull;  // mesh version of the last pass that tried every agent
  std::map<const Behaviour*, StaticPiece> statics_;
  NavMesh::PieceId next_piece_ = 1;
  std::uint64_t scans_ = 0;
  bool scanned_ = false;              // the first look reads every collider
  std::vector<Collider*> changed_;    // told of since the last look
};

}  // namespace brack
