/*
 * Sends an agent from point to point: start finds the agent and sets it off, then update waits for
 * arrival, counts it, lets the pause run out and calls go for the next point. Without loop, done_
 * ends the patrol at the last point.
 */
#include "platform/nav/nav_patrol.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"

namespace brack {

void NavPatrol::reflect(TypeBuilder<NavPatrol>& t) {
  t.field("points", &NavPatrol::points)
      .field("loop", &NavPatrol::loop)
      .field("pause", &NavPatrol::pause)
      .field("index", &NavPatrol::index)
      .field("visits", &NavPatrol::visits)
      .field("waited", &NavPatrol::waited);
}
BRACK_REGISTER(NavPatrol)

void NavPatrol::start() {
  agent_ = game_object().get_component<NavMeshAgent>();
  if (!agent_) {
    log().error("NavPatrol: \"" + game_object().path() + "\" has no NavMeshAgent");
    return;
  }
  if (points.empty()) return;
  // With 3 points, an index of 7 becomes 2 and -1 becomes 0.
  index = std::clamp(index, 0, static_cast<int>(points.size()) - 1);
  go();
}

void NavPatrol::go() {
  waited = 0.0f;
  at_point_ = false;
  // An agent that is itself off the mesh raises no warning here, since its point may be fine.
  if (!agent_->set_destination(points[static_cast<std::size_t>(index)]) && agent_->on_nav_mesh)
    log().warning("NavPatrol: point " + std::to_string(index) + " of \"" + game_object().path() +
                  "\" is off the navmesh");
}

void NavPatrol::update() {
  if (!agent_ || points.empty() || done_) return;
  if (!agent_->on_nav_mesh || agent_->path_pending) return;
  // A point off the mesh has no path: it is passed over.
  if (agent_->has_path && agent_->remaining_distance > std::max(agent_->stopping_distance, 0.2f))
    return;
  if (!at_point_) {
    at_point_ = true;
    if (agent_->has_path) ++visits;
  }
  waited += delta_time();
  if (waited < pause) return;
  if (index + 1 >= static_cast<int>(points.size()) && !loop) {
    done_ = true;
    return;
  }
  // With 3 points, index 2 goes on to (2 + 1) % 3 = 0.
  index = (index + 1) % static_cast<int>(points.size());
  go();
}

}  // namespace brack
