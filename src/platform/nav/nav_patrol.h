// Walks the object's NavMeshAgent round a list of points, pausing at each:
// ambient walkers and demo scenes. The agent does the walking; this only
// hands it the next point once it has arrived.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace brack {

class NavMeshAgent;

class NavPatrol : public Behaviour {
  BRACK_BEHAVIOUR(NavPatrol)
 public:
  static void reflect(TypeBuilder<NavPatrol>& t);

  std::vector<Vec3> points;  // world positions, visited in order
  bool loop = true;          // after the last point, back to the first
  float pause = 0.0f;        // seconds (scaled) at each point
  int index = 0;             // the point being walked to
  int visits = 0;            // points reached so far
  float waited = 0.0f;

  void start() override;
  void update() override;

 private:
  void go();
  NavMeshAgent* agent_ = nullptr;
  bool done_ = false;
  bool at_point_ = false;
};

}  // namespace brack
