/*
 * Keeps an agent's orders and running state, and passes the crowd work to the Navigation service.
 * Enabling registers the agent and disabling removes it; an order given before it is registered
 * and on the mesh is held in requested_ and wants_path_. Calls that touch the crowd first check
 * that the agent is on the mesh, since crowd_index_ is meaningful only then.
 */
#include "platform/nav/nav_mesh_agent.h"

#include <DetourCrowd.h>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/navigation.h"

namespace brack {

void NavMeshAgent::reflect(TypeBuilder<NavMeshAgent>& t) {
  t.field("speed", &NavMeshAgent::speed)
      .field("angular_speed", &NavMeshAgent::angular_speed)
      .field("acceleration", &NavMeshAgent::acceleration)
      .field("stopping_distance", &NavMeshAgent::stopping_distance)
      .field("radius", &NavMeshAgent::radius)
      .field("height", &NavMeshAgent::height)
      .field("base_offset", &NavMeshAgent::base_offset)
      .field("obstacle_avoidance", &NavMeshAgent::obstacle_avoidance)
      .field("update_rotation", &NavMeshAgent::update_rotation)
      .field("destination", &NavMeshAgent::destination)
      .field("is_stopped", &NavMeshAgent::is_stopped)
      .field("has_path", &NavMeshAgent::has_path)
      .field("path_pending", &NavMeshAgent::path_pending)
      .field("path_partial", &NavMeshAgent::path_partial)
      .field("on_nav_mesh", &NavMeshAgent::on_nav_mesh)
      .field("remaining_distance", &NavMeshAgent::remaining_distance)
      .field("velocity", &NavMeshAgent::velocity)
      .message<&NavMeshAgent::msg_set_destination>("set_destination")
      .message<&NavMeshAgent::stop>("stop")
      .message<&NavMeshAgent::resume>("resume")
      .message<&NavMeshAgent::reset_path>("reset_path")
      .message<&NavMeshAgent::msg_warp>("warp")
      .message<&NavMeshAgent::msg_set_speed>("set_speed");
}
BRACK_REGISTER(NavMeshAgent)

NavMeshAgent::~NavMeshAgent() {
  // The service was handed this object by reference, so an agent still registered must leave
  // before its memory goes.
  if (nav_ && registered_) nav_->remove_agent(*this);
}

void NavMeshAgent::on_enable() {
  if (!nav_) nav_ = world().service<Navigation>();
  if (!nav_) {
    log().error("NavMeshAgent: no navigation service; \"" + game_object().path() +
                "\" will not move");
    return;
  }
  nav_->add_agent(*this);
}

// The order itself is not cleared here, only the velocity.
void NavMeshAgent::on_disable() {
  if (nav_) nav_->remove_agent(*this);
  velocity = Vec3(0.0f);
}

void NavMeshAgent::on_destroy() {
  if (nav_) nav_->remove_agent(*this);
}

bool NavMeshAgent::set_destination(const Vec3& target) {
  // Chasers order the same point every frame; replanning it each time would
  // only cost and reset the path in flight.
  if (wants_path_ && on_nav_mesh && (has_path || path_pending) &&
      glm::distance(target, requested_) < 1e-3f)
    return true;
  // Stores the point as ordered, not as snapped, because the repeat test above compares orders:
  // one within 1 mm of the last is ignored while a path is held or pending.
  requested_ = target;
  wants_path_ = true;
  arrived_ = false;
  if (!nav_ || !registered_) {
    path_pending = true;
    return false;
  }
  // Tries to join at once, unless the mesh awaits a rebuild or this version has already refused
  // the agent. The offset turns the pivot into a surface point: pivot y 1.5 with offset 1.5 looks
  // at y 0.
  if (!on_nav_mesh && !nav_->mesh().dirty() && tried_version_ != nav_->mesh().version())
    nav_->place(*this, transform().position() - Vec3(0.0f, base_offset, 0.0f));
  if (!on_nav_mesh) {
    path_pending = true;
    return false;
  }
  return nav_->request_target(*this);
}

// Leaves wants_path_ and has_path alone, so the route outlasts the halt.
void NavMeshAgent::stop() {
  is_stopped = true;
  if (nav_ && on_nav_mesh) nav_->halt(*this);
  velocity = Vec3(0.0f);
}

void NavMeshAgent::resume() {
  is_stopped = false;
}

void NavMeshAgent::reset_path() {
  wants_path_ = false;
  arrived_ = false;
  has_path = path_pending = path_partial = false;
  remaining_distance = 0.0f;
  // The crowd holds its own copy of the target and would keep walking to it if only the fields
  // were cleared.
  if (nav_ && on_nav_mesh && nav_->crowd_) nav_->crowd_->resetMoveTarget(crowd_index_);
}

bool NavMeshAgent::warp(const Vec3& position) {
  if (!nav_ || !registered_) return false;
  Vec3 snapped;
  const float r = radius > 0.0f ? radius : 0.0f;
  // Radius 0.5 and height 2 search 2.5 m sideways and 4 m up and down. The search comes before
  // unplace(), so a failed warp leaves the agent where it was.
  const Vec3 ext(2.0f + r, (height > 2.0f ? height : 2.0f) * 2.0f, 2.0f + r);
  if (!nav_->mesh().nearest_point(position, ext, snapped)) return false;
  nav_->unplace(*this);
  return nav_->place(*this, snapped);
}

void NavMeshAgent::set_velocity(const Vec3& v) {
  velocity = v;
  if (!nav_ || !on_nav_mesh || !nav_->crowd_) return;
  dtCrowdAgent* ag = nav_->crowd_->getEditableAgent(crowd_index_);
  if (!ag) return;
  // vel is the crowd's current velocity and nvel the one it accelerates towards; setting both
  // leaves no difference between them to steer out.
  ag->vel[0] = ag->nvel[0] = v.x;
  ag->vel[1] = ag->nvel[1] = v.y;
  ag->vel[2] = ag->nvel[2] = v.z;
}

}  // namespace brack
