/*
 * Keeps the mesh in step with the world's static colliders and walks the agents over it with a
 * Detour crowd. Collider changes gather in changed_, become mesh pieces in take_changes() and are
 * built by apply_rebuild(), which a navigation step runs before it touches the agents. The step
 * then brings the crowd up to date with the objects in step_agents(), advances it, and writes the
 * results back in follow_agents(). place() and unplace() join an agent to the crowd and take it
 * out; rebuild_crowd() makes a new crowd, after which old crowd indices no longer hold.
 */
#include "platform/nav/navigation.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"

namespace brack {

namespace {

constexpr float kArriveEpsilon = 0.1f;  // stopping distance 0 still ends somewhere
constexpr float kMaxSubstep = 0.05f;    // long frames are walked in pieces
constexpr float kMovedByCode = 1e-3f;   // object moved by something other than its agent
constexpr int kFirstCrowdCapacity = 64;
constexpr float kFirstCrowdRadius = 2.0f;
constexpr int kMaxStraightPath = 257;

bool placed(const NavMeshAgent& a) {
  return a.on_nav_mesh;
}
// Where the agent stands: its object's pivot is base_offset above the mesh.
Vec3 foot(const NavMeshAgent& a) {
  return a.transform().position() - Vec3(0.0f, a.base_offset, 0.0f);
}

}  // namespace

Navigation::Navigation(const NavBuildSettings& settings) : mesh_(settings) {}

Navigation::~Navigation() {
  // Agents outlive nothing here: the world frees objects before services,
  // and on_object_freed has dropped them all by then.
  for (NavMeshAgent* a : agents_) {
    a->nav_ = nullptr;
    a->registered_ = false;
    a->crowd_index_ = -1;
    a->on_nav_mesh = false;
  }
  // Done here because the crowd points into mesh_, and members are destroyed only after this body
  // has run.
  dtFreeCrowd(crowd_);
}

NavMesh::PieceId Navigation::add_geometry(std::vector<Vec3> triangles) {
  // The same counter numbers the pieces made from colliders, so the two kinds do not share an id.
  const NavMesh::PieceId id = next_piece_++;
  mesh_.set_piece(id, std::move(triangles));
  return id;
}

void Navigation::remove_geometry(NavMesh::PieceId id) {
  mesh_.remove_piece(id);
}

void Navigation::refresh(World& world) {
  scan_static_geometry(world);
  apply_rebuild();
}

bool Navigation::sample_position(const Vec3& p, float max_distance, Vec3& out) const {
  const float d = std::max(0.01f, max_distance);
  if (!mesh_.nearest_point(p, Vec3(d), out)) return false;
  // The search area is a box, whose corners lie farther away than d. For d = 1 a hit 0.9 off in
  // both x and z is 1.27 away and is refused.
  return glm::distance(p, out) <= d;
}

// --- the frame ----------------------------------------------------------------

void Navigation::on_creation_pass_complete(World& world) {
  take_changes(world);
  apply_rebuild();
  // Agents created in this pass stand on the mesh before their start runs;
  // a changed mesh gives every agent left off it another try.
  const bool all = mesh_.version() != placed_all_at_;
  placed_all_at_ = mesh_.version();
  for (NavMeshAgent* a : all ? agents_ : fresh_)
    if (!placed(*a) && a->is_active_and_enabled() && a->tried_version_ != mesh_.version())
      place(*a, foot(*a));
  fresh_.clear();
}

void Navigation::on_navigation(World& world, float dt) {
  // Colliders put on live objects by code come with no creation pass.
  take_changes(world);
  apply_rebuild();
  step_agents(dt);
}

void Navigation::on_object_freed(World&, GameObject& object) {
  // The keys of statics_ and the entries of changed_ and agents_ are bare pointers, so they must
  // be dropped before the object's memory goes.
  for (const auto& b : object.behaviours()) {
    std::erase(changed_, b.get());
    auto it = statics_.find(b.get());
    if (it != statics_.end()) {
      mesh_.remove_piece(it->second.id);
      statics_.erase(it);
    }
    if (auto* agent = dynamic_cast<NavMeshAgent*>(b.get())) remove_agent(*agent);
  }
}

void Navigation::apply_rebuild() {
  if (!mesh_.dirty()) return;
  if (mesh_.rebuild_dirty() == 0) return;
  // Replan every walking agent: the crowd would notice invalid polygons on
  // its own only near them, and a new wall far down a path must be seen now.
  for (NavMeshAgent* a : agents_)
    if (placed(*a) && a->wants_path_) request_target(*a);
}

// Agents are first matched to their objects and settings, then the crowd moves, then
// follow_agents() copies the outcome back.
void Navigation::step_agents(float dt) {
  for (std::size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent& a = *agents_[i];
    if (!a.is_active_and_enabled()) {
      unplace(a);
      continue;
    }
    if (!placed(a)) {
      if (a.tried_version_ != mesh_.version()) place(a, foot(a));
      continue;
    }
    const Vec3 at = a.transform().position();
    // The distance is taken from where the agent last put its object, so a larger gap means other
    // code moved it. Leaving and joining anew drops the crowd's old position, and place() pushes
    // the settings itself, so the loop can go on.
    if (glm::distance(at, a.written_position_) > kMovedByCode) {
      unplace(a);
      place(a, foot(a));
      continue;
    }
    push_params(a);
  }
  // With no time passing, the joins, warps and settings above still take effect, but nobody moves.
  if (!crowd_ || dt <= 0.0f) return;
  // A frame of 0.12 s gives 2.4, rounded up to 3 steps of 0.04 s, so a step is not longer than
  // kMaxSubstep.
  const int steps = std::max(1, static_cast<int>(std::ceil(dt / kMaxSubstep)));
  const float sub = dt / static_cast<float>(steps);
  for (int s = 0; s < steps; ++s) crowd_->update(sub, nullptr);
  follow_agents(dt);
}

void Navigation::follow_agents(float dt) {
  for (std::size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent& a = *agents_[i];
    if (!placed(a)) continue;
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowd_index_);
    if (!ag || !ag->active) continue;
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
      // The mesh under it went (a tower dropped on it): find the nearest ground.
      unplace(a);
      place(a, foot(a));
      continue;
    }

    const unsigned char ts = ag->targetState;
    const bool pending = ts == DT_CROWDAGENT_TARGET_REQUESTING ||
                         ts == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                         ts == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    if (a.wants_path_ && ts == DT_CROWDAGENT_TARGET_FAILED) {
      a.wants_path_ = false;
      a.has_path = false;
    }
    a.path_pending = a.wants_path_ && pending;
    // While a new route is being worked out, an agent that had a path keeps saying so; one that
    // had none waits for a valid target.
    a.has_path = a.wants_path_ && (ts == DT_CROWDAGENT_TARGET_VALID || (pending && a.has_path));
    a.path_partial = a.has_path && ag->partial;

    if (a.has_path && !a.path_pending) {
      a.remaining_distance = path_length(a);
      // With stopping_distance 0 the agent arrives within 0.1 of the end. arrived_ is set before
      // halt(), because halt() calls push_params(), which reads it to bring the speed limit down
      // to 0.
      if (!a.arrived_ && a.remaining_distance <= std::max(a.stopping_distance, kArriveEpsilon)) {
        a.arrived_ = true;
        halt(a);
      }
    } else {
      a.remaining_distance = a.path_pending ? std::numeric_limits<float>::infinity() : 0.0f;
    }

    const Vec3 pos(ag->npos[0], ag->npos[1] + a.base_offset, ag->npos[2]);
    a.transform().set_position(pos);
    // Read back from the transform, so that any rounding in it is not taken for a move by other
    // code on the next step.
    a.written_position_ = a.transform().position();
    a.velocity =
        (a.is_stopped || a.arrived_) ? Vec3(0.0f) : Vec3(ag->vel[0], ag->vel[1], ag->vel[2]);

    const Vec3 flat(a.velocity.x, 0.0f, a.velocity.z);
    // Below 0.05 metres per second (0.0025 is its square) the object keeps its facing. The test
    // also keeps a zero vector away from normalize(), which cannot give it a direction.
    if (a.update_rotation && glm::dot(flat, flat) > 0.0025f) {
      const Quat want = look_rotation(glm::normalize(flat));
      a.transform().set_rotation(
          rotate_towards(a.transform().rotation(), want, std::max(0.0f, a.angular_speed) * dt));
    }
  }
}

// --- agents ---------------------------------------------------------------------

void Navigation::add_agent(NavMeshAgent& agent) {
  if (agent.registered_) return;
  agent.registered_ = true;
  agent.nav_ = this;
  agent.tried_version_ = ~0ull;
  agents_.push_back(&agent);
  fresh_.push_back(&agent);
  // An agent added to a live object stands on the mesh at once. Inside a
  // creation pass the mesh may not hold this pass's geometry yet, so a miss
  // here says nothing; the pass's end tries again and reports.
  if (!mesh_.dirty()) place(agent, foot(agent), true);
}

void Navigation::remove_agent(NavMeshAgent& agent) {
  if (!agent.registered_) return;
  unplace(agent);
  agent.registered_ = false;
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
  std::erase(fresh_, &agent);
}

// Joins the agent to the crowd at the mesh point nearest `at` and moves its object there. A quiet
// miss neither records the version nor warns, so a later attempt on the same mesh is still made.
bool Navigation::place(NavMeshAgent& agent, const Vec3& at, bool quiet) {
  if (!quiet) agent.tried_version_ = mesh_.version();
  if (mesh_.empty()) return false;
  const float r = std::max(0.0f, agent.radius);
  const Vec3 ext(2.0f + r, std::max(agent.height, 2.0f) * 2.0f, 2.0f + r);
  Vec3 snapped;
  if (!mesh_.nearest_point(at, ext, snapped)) {
    if (!quiet && !agent.warned_off_mesh_) {
      agent.warned_off_mesh_ = true;
      log().warning("NavMeshAgent: \"" + agent.game_object().path() +
                    "\" is not close enough to the navmesh");
    }
    return false;
  }
  ensure_crowd(r);
  dtCrowdAgentParams params{};
  params.radius = r;
  params.height = std::max(0.01f, agent.height);
  params.maxAcceleration = std::max(0.0f, agent.acceleration);
  params.maxSpeed = 0.0f;
  // These two ranges are worked out again in push_params() and must stay the same in both. Radius
  // 0.5 gives 6 and 15 metres; very small agents get the lower limits of 1 and 10.
  params.collisionQueryRange = std::max(r * 12.0f, 1.0f);
  params.pathOptimizationRange = std::max(r * 30.0f, 10.0f);
  params.separationWeight = 2.0f;
  params.obstacleAvoidanceType = 1;
  params.queryFilterType = 0;
  params.userData = &agent;
  const float pos[3] = {snapped.x, snapped.y, snapped.z};
  int idx = crowd_->addAgent(pos, &params);
  // A negative index means that no slot is free. Doubling, say from 64 to 128, makes a new crowd,
  // so the agent has to be added again there.
  if (idx < 0) {
    rebuild_crowd(crowd_capacity_ * 2, crowd_max_radius_);
    if (placed(agent)) return true;  // the rebuild placed it with the others
    idx = crowd_->addAgent(pos, &params);
    if (idx < 0) {
      log().error("NavMeshAgent: the crowd is full; \"" + agent.game_object().path() +
                  "\" stays where it is");
      return false;
    }
  }
  agent.crowd_index_ = idx;
  agent.on_nav_mesh = true;
  agent.warned_off_mesh_ = false;
  agent.pushed_speed_ = -1.0f;  // force the real parameters at the next step
  agent.transform().set_position(snapped + Vec3(0.0f, agent.base_offset, 0.0f));
  agent.written_position_ = agent.transform().position();
  push_params(agent);
  if (agent.wants_path_) request_target(agent);
  return true;
}

// Leaves wants_path_ and requested_ alone, so the next place() takes up the same destination.
void Navigation::unplace(NavMeshAgent& agent) {
  if (agent.crowd_index_ >= 0 && crowd_) crowd_->removeAgent(agent.crowd_index_);
  agent.crowd_index_ = -1;
  agent.on_nav_mesh = false;
  agent.velocity = Vec3(0.0f);
}

bool Navigation::snap_target(const Vec3& p, Vec3& out, std::uint32_t& poly) const {
  // A destination may be high above the ground (the player's helicopter):
  // look straight down first, then ever wider.
  static const Vec3 kSteps[] = {{2.0f, 4.0f, 2.0f}, {4.0f, 60.0f, 4.0f}, {25.0f, 200.0f, 25.0f}};
  // The first box with a hit wins. Over flat ground a target 50 metres up misses with 4 and is
  // found with 60.
  for (const Vec3& ext : kSteps)
    if (mesh_.nearest_point(p, ext, out, &poly)) return true;
  return false;
}

// Plans from requested_, the order as given, and finds its polygon afresh each time, since
// references into rebuilt tiles go stale. With no ground found the order is dropped, so later
// rebuilds do not ask again.
bool Navigation::request_target(NavMeshAgent& a) {
  Vec3 snapped;
  std::uint32_t poly = 0;
  if (!snap_target(a.requested_, snapped, poly)) {
    a.wants_path_ = false;
    a.has_path = a.path_pending = a.path_partial = false;
    a.remaining_distance = 0.0f;
    if (placed(a)) crowd_->resetMoveTarget(a.crowd_index_);
    return false;
  }
  a.destination = snapped;
  a.target_poly_ = poly;
  // Cleared before push_params() runs below, or an agent that had arrived would keep a speed limit
  // of 0.
  a.arrived_ = false;
  if (!placed(a)) {
    a.path_pending = true;
    return false;
  }
  const float pos[3] = {snapped.x, snapped.y, snapped.z};
  crowd_->requestMoveTarget(a.crowd_index_, poly, pos);
  a.path_pending = true;
  a.remaining_distance = std::numeric_limits<float>::infinity();
  push_params(a);
  return true;
}

void Navigation::push_params(NavMeshAgent& a) {
  if (!placed(a)) return;
  const bool halted = a.is_stopped || a.arrived_;
  const float spd = halted ? 0.0f : std::max(0.0f, a.speed);
  const bool avoid = a.obstacle_avoidance && !halted;
  // Exact comparison is enough, as the settings are stored below just as they were read. A
  // pushed_speed_ of -1 matches no clamped speed, so place() uses it to force a push.
  if (spd == a.pushed_speed_ && a.acceleration == a.pushed_accel_ && a.radius == a.pushed_radius_ &&
      a.height == a.pushed_height_ && avoid == a.pushed_avoid_)
    return;
  if (a.radius > crowd_max_radius_) {
    // A bigger agent than the crowd was sized for: size it again (this
    // places every agent anew, this one included).
    rebuild_crowd(crowd_capacity_, a.radius * 1.5f);
    return;
  }
  const dtCrowdAgent* ag = crowd_->getAgent(a.crowd_index_);
  dtCrowdAgentParams p = ag->params;
  const float r = std::max(0.0f, a.radius);
  p.radius = r;
  p.height = std::max(0.01f, a.height);
  p.maxAcceleration = std::max(0.0f, a.acceleration);
  p.maxSpeed = spd;
  p.collisionQueryRange = std::max(r * 12.0f, 1.0f);
  p.pathOptimizationRange = std::max(r * 30.0f, 10.0f);
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (avoid) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  crowd_->updateAgentParameters(a.crowd_index_, &p);
  a.pushed_speed_ = spd;
  a.pushed_accel_ = a.acceleration;
  a.pushed_radius_ = a.radius;
  a.pushed_height_ = a.height;
  a.pushed_avoid_ = avoid;
}

void Navigation::halt(NavMeshAgent& a) {
  a.velocity = Vec3(0.0f);
  if (!placed(a)) return;
  dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowd_index_);
  // Without this the agent would glide on, since a speed limit of 0 only slows it by its
  // acceleration. is_stopped or arrived_ must be set beforehand for push_params() to see a halted
  // agent.
  for (int k = 0; k < 3; ++k) ag->vel[k] = ag->nvel[k] = ag->dvel[k] = 0.0f;
  push_params(a);
}

float Navigation::path_length(const NavMeshAgent& a) const {
  const dtCrowdAgent* ag = crowd_->getAgent(a.crowd_index_);
  const dtPathCorridor& c = ag->corridor;
  if (c.getPathCount() == 0) return 0.0f;
  // The crowd looks a few corners ahead; when the end is among them the sum
  // of those legs is the whole remaining path.
  if (ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
    // From (0,0,0) through corners (3,0,0) and (3,0,4) this adds 3 + 4 = 7.
    float d = 0.0f;
    const float* prev = ag->npos;
    for (int i = 0; i < ag->ncorners; ++i) {
      const float* cv = &ag->cornerVerts[i * 3];
      d += std::sqrt((cv[0] - prev[0]) * (cv[0] - prev[0]) + (cv[1] - prev[1]) * (cv[1] - prev[1]) +
                     (cv[2] - prev[2]) * (cv[2] - prev[2]));
      prev = cv;
    }
    return d;
  }
  // Otherwise the end lies past the known corners, and the whole corridor is straightened out to
  // measure it. The sum covers at most 257 corners.
  float straight[kMaxStraightPath * 3];
  int n = 0;
  mesh_.query()->findStraightPath(ag->npos, c.getTarget(), c.getPath(), c.getPathCount(), straight,
                                  nullptr, nullptr, &n, kMaxStraightPath);
  float d = 0.0f;
  const float* prev = ag->npos;
  for (int i = 0; i < n; ++i) {
    const float* cv = &straight[i * 3];
    d += std::sqrt((cv[0] - prev[0]) * (cv[0] - prev[0]) + (cv[1] - prev[1]) * (cv[1] - prev[1]) +
                   (cv[2] - prev[2]) * (cv[2] - prev[2]));
    prev = cv;
  }
  return d;
}

// --- the crowd ------------------------------------------------------------------

void Navigation::ensure_crowd(float radius) {
  if (!crowd_) rebuild_crowd(kFirstCrowdCapacity, std::max(kFirstCrowdRadius, radius * 1.5f));
}

// A crowd's size is fixed when it is set up, so growing means making a new one. The placed agents
// are noted with their velocities, marked as not placed while the old crowd goes, and then placed
// anew.
void Navigation::rebuild_crowd(int capacity, float max_radius) {
  struct Saved {
    NavMeshAgent* agent;
    Vec3 velocity;
  };
  std::vector<Saved> saved;
  for (NavMeshAgent* a : agents_)
    if (placed(*a)) {
      saved.push_back({a, a->velocity});
      a->crowd_index_ = -1;
      a->on_nav_mesh = false;
    }
  dtFreeCrowd(crowd_);
  crowd_capacity_ = std::max(capacity, static_cast<int>(saved.size()) + 16);
  crowd_max_radius_ = max_radius;
  // The limit must cover the saved agents; otherwise push_params() inside place() would start
  // another rebuild in the middle of this one.
  for (const Saved& s : saved) crowd_max_radius_ = std::max(crowd_max_radius_, s.agent->radius);
  crowd_ = dtAllocCrowd();
  if (!crowd_->init(crowd_capacity_, crowd_max_radius_, mesh_.detour())) {
    log().error("navigation: could not set up a crowd of " + std::to_string(crowd_capacity_));
  }
  // Two avoidance qualities: 0 cheap, 1 the default.
  dtObstacleAvoidanceParams low{};
  low.velBias = 0.5f;
  low.weightDesVel = 2.0f;
  low.weightCurVel = 0.75f;
  low.weightSide = 0.75f;
  low.weightToi = 2.5f;
  low.horizTime = 2.5f;
  low.gridSize = 33;
  low.adaptiveDivs = 5;
  low.adaptiveRings = 2;
  low.adaptiveDepth = 1;
  // Set after init(), which fills the slots with its own defaults.
  crowd_->setObstacleAvoidanceParams(0, &low);
  dtObstacleAvoidanceParams medium = low;
  medium.adaptiveDivs = 5;
  medium.adaptiveRings = 2;
  medium.adaptiveDepth = 2;
  crowd_->setObstacleAvoidanceParams(1, &medium);
  for (const Saved& s : saved) {
    if (!place(*s.agent, foot(*s.agent))) continue;
    dtCrowdAgent* ag = crowd_->getEditableAgent(s.agent->crowd_index_);
    // place() starts agents at rest; giving back the velocity keeps walkers from stopping short
    // when the crowd is remade.
    ag->vel[0] = s.velocity.x;
    ag->vel[1] = s.velocity.y;
    ag->vel[2] = s.velocity.z;
  }
}

// --- static geometry --------------------------------------------------------------

namespace {

// A sphere (half = 0) or a capsule along Y: rings of latitude, the upper half
// raised and the lower half lowered by `half`. Coarse on purpose: the mesh
// only needs the footprint and the top.
void add_round(const Vec3& c, float r, float half, std::vector<Vec3>& out) {
  constexpr int kSegs = 10;
  constexpr int kRings = 6;  // even, so the equator splits the halves
  std::vector<Vec3> rings[kRings + 2];
  int n = 0;
  // i = 0 to 6 gives latitudes from -90 to 90 degrees in steps of 30. The equator, i = 3, is added
  // twice, once per half, which makes 8 rings; the band between the two is the capsule's straight
  // wall.
  for (int i = 0; i <= kRings; ++i) {
    const float phi = glm::pi<float>() * (static_cast<float>(i) / kRings - 0.5f);
    auto ring_at = [&](float shift) {
      std::vector<Vec3>& ring = rings[n++];
      for (int k = 0; k < kSegs; ++k) {
        const float th = glm::two_pi<float>() * static_cast<float>(k) / kSegs;
        ring.push_back(c + Vec3(r * std::cos(phi) * std::cos(th), r * std::sin(phi) + shift,
                                r * std::cos(phi) * std::sin(th)));
      }
    };
    if (i * 2 == kRings) {
      ring_at(-half);
      ring_at(half);
    } else {
      ring_at(i * 2 < kRings ? -half : half);
    }
  }
  for (int i = 0; i + 1 < n; ++i)
    for (int k = 0; k < kSegs; ++k) {
      const int k1 = (k + 1) % kSegs;
      const Vec3 &a = rings[i][static_cast<std::size_t>(k)],
                 &b = rings[i][static_cast<std::size_t>(k1)];
      const Vec3 &d = rings[i + 1][static_cast<std::size_t>(k)],
                 &e = rings[i + 1][static_cast<std::size_t>(k1)];
      out.insert(out.end(), {a, d, e, a, e, b});
    }
}

std::vector<Vec3> world_triangles(const ColliderShape& s, const Mat4& pose) {
  std::vector<Vec3> local;
  switch (s.kind) {
    case ColliderShape::Kind::box:
      append_box_triangles(s.center, glm::abs(s.size), local);
      break;
    case ColliderShape::Kind::sphere:
      add_round(s.center, std::abs(s.radius), 0.0f, local);
      break;
    case ColliderShape::Kind::capsule: {
      const float r = std::abs(s.radius);
      // height is the full length with both caps: 2 with radius 0.5 leaves 0.5 for half. A capsule
      // no longer than its diameter becomes a sphere.
      add_round(s.center, r, std::max(0.0f, std::abs(s.height) * 0.5f - r), local);
      break;
    }
    case ColliderShape::Kind::mesh:
      if (s.triangles) {
        local.reserve(s.triangles->size());
        for (const Vec3& v : *s.triangles) local.push_back(v + s.center);
      }
      break;
  }
  for (Vec3& v : local) v = Vec3(pose * Vec4(v, 1.0f));
  return local;
}

}  // namespace

bool Navigation::is_static_geometry(const Collider& c) {
  if (!c.enabled() || c.is_trigger || c.attached_rigidbody()) return false;
  // Colliders that walk with an agent (a soldier's hit boxes) are not ground:
  // carving them would leave a hole wherever the agent was created.
  for (const GameObject* o = &c.game_object(); o; o = o->parent())
    if (o->get_component<NavMeshAgent>()) return false;
  return true;
}

// Brings the piece of one collider up to date: removes it when the collider no longer counts as
// ground, adds it when new, and replaces it under the same id when its pose or shape differs.
void Navigation::look_at(Collider& c) {
  auto it = statics_.find(&c);
  const bool ground = !c.destroyed() && !c.game_object().destroyed() &&
                      c.game_object().active_in_hierarchy() && is_static_geometry(c);
  if (!ground) {
    if (it != statics_.end()) {
      mesh_.remove_piece(it->second.id);
      statics_.erase(it);
    }
    return;
  }
  const ColliderShape shape = c.shape();
  const Mat4 pose = c.transform().local_to_world();
  if (it != statics_.end() && it->second.pose == pose && it->second.shape.same_as(shape)) return;
  if (it == statics_.end()) it = statics_.emplace(&c, StaticPiece{next_piece_++, pose, shape, true}).first;
  it->second.pose = pose;
  it->second.shape = shape;
  mesh_.set_piece(it->second.id, world_triangles(shape, pose));
}

// Only notes the collider, once; take_changes() reads it later, so many changes between two builds
// cost one read.
void Navigation::collider_changed(Collider& c) {
  if (std::find(changed_.begin(), changed_.end(), &c) == changed_.end()) changed_.push_back(&c);
}

// Acts at once instead of waiting for take_changes(), because the pointer may no longer be valid
// by then.
void Navigation::collider_gone(Collider& c) {
  std::erase(changed_, &c);
  auto it = statics_.find(&c);
  if (it == statics_.end()) return;
  mesh_.remove_piece(it->second.id);
  statics_.erase(it);
}

void Navigation::take_changes(World& world) {
  if (!scanned_) {
    scan_static_geometry(world);
    return;
  }
  if (changed_.empty()) return;
  std::vector<Collider*> list;
  list.swap(changed_);
  // In the order they entered the world, as a full read would meet them.
  std::sort(list.begin(), list.end(), [](const Collider* a, const Collider* b) {
    return a->creation_index() < b->creation_index();
  });
  // New pieces get their ids in this order, and NavMesh goes through its pieces by id, so it also
  // decides the order in which triangles reach Recast.
  for (Collider* c : list) look_at(*c);
}

void Navigation::scan_static_geometry(World& world) {
  ++scans_;
  scanned_ = true;
  changed_.clear();
  // All pieces start as unseen. The next loop marks those still backed by a static collider, and
  // the last one removes the rest, such as the pieces of disabled colliders.
  for (auto& [key, piece] : statics_) piece.seen = false;
  for (Collider* c : world.find_objects_of_type<Collider>()) {
    if (!is_static_geometry(*c)) continue;
    const ColliderShape shape = c->shape();
    const Mat4 pose = c->transform().local_to_world();
    auto it = statics_.find(c);
    if (it != statics_.end() && it->second.pose == pose && it->second.shape.same_as(shape)) {
      it->second.seen = true;
      continue;
    }
    if (it == statics_.end())
      it = statics_.emplace(c, StaticPiece{next_piece_++, pose, shape, true}).first;
    it->second.pose = pose;
    it->second.shape = shape;
    it->second.seen = true;
    mesh_.set_piece(it->second.id, world_triangles(shape, pose));
  }
  for (auto it = statics_.begin(); it != statics_.end();) {
    if (it->second.seen) {
      ++it;
      continue;
    }
    mesh_.remove_piece(it->second.id);
    it = statics_.erase(it);
  }
}

}  // namespace brack
