// An agent that walks its object over the navmesh: give it a destination and
// it plans a path, steers round walls and other agents, and moves and turns
// its object every navigation step of the frame (scaled time).
//
// Settings are plain fields, read every step, so code and content may change
// them at any time (a soldier that leaves cover runs at speed 4). Running
// state (destination, has_path, path_pending, remaining_distance, velocity,
// is_stopped) is kept in fields too, so the state dump shows what each agent
// is doing.
//
// An agent that is not on the mesh when it is enabled (no navmesh yet, or it
// stands too far from one) keeps trying each step and joins as soon as it can;
// its destination is kept meanwhile. Disabling it takes it out of the crowd.
// Moving its object by code warps it there.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace brack {

class Navigation;

class NavMeshAgent : public Behaviour {
  BRACK_BEHAVIOUR(NavMeshAgent)
 public:
  static void reflect(TypeBuilder<NavMeshAgent>& t);
  ~NavMeshAgent() override;

  // --- settings --------------------------------------------------------------
  float speed = 3.5f;              // metres per second
  float angular_speed = 120.0f;    // degrees per second, turning to face the way it goes
  float acceleration = 8.0f;       // metres per second squared
  float stopping_distance = 0.0f;  // halts this far short of the destination
  float radius = 0.5f;
  float height = 2.0f;
  float base_offset = 0.0f;        // object pivot above the mesh surface
  bool obstacle_avoidance = true;  // steer round other agents
  bool update_rotation = true;     // turn the object to face along its velocity

  // --- running state (read-only for callers; shown in the dump) ------------
  Vec3 destination{0.0f};  // where the current path leads (on the mesh)
  bool is_stopped = false;
  bool has_path = false;
  bool path_pending = false;
  bool path_partial = false;  // the destination cannot be reached; goes as near as it can
  bool on_nav_mesh = false;
  float remaining_distance = 0.0f;  // along the path; infinite while it is being planned
  Vec3 velocity{0.0f};

  // --- operations --------------------------------------------------------------
  // Plans a path to the walkable point nearest `target` (straight below or
  // above it, or beside it). False when there is no mesh near the target; an
  // agent not yet on the mesh keeps the order for when it joins.
  bool set_destination(const Vec3& target);
  // Halts at once, keeping the path; resume() goes on along it.
  void stop();
  void resume();
  // Forgets the path; the agent slows to a halt where it is.
  void reset_path();
  // Puts the agent at the walkable point nearest `position` at once. Keeps
  // its destination. False (and nothing moves) when no mesh is near.
  bool warp(const Vec3& position);
  // Sets the velocity directly for this step (zero halts the agent at once).
  void set_velocity(const Vec3& v);

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  friend class Navigation;

  // Message forms (void, so the message table can take them).
  void msg_set_destination(const Vec3& target) { set_destination(target); }
  void msg_warp(const Vec3& position) { warp(position); }
  void msg_set_speed(float v) { speed = v; }

  Navigation* nav_ = nullptr;
  int crowd_index_ = -1;
  bool registered_ = false;
  bool wants_path_ = false;  // a destination order is in force
  bool arrived_ = false;     // within stopping distance of the end
  Vec3 requested_{0.0f};     // the destination as ordered, before snapping
  std::uint32_t target_poly_ = 0;
  Vec3 written_position_{0.0f};          // where the agent last put its object
  std::uint64_t tried_version_ = ~0ull;  // mesh version of the last failed join
  bool warned_off_mesh_ = false;
  // Crowd parameters as last pushed, to push only changes.
  float pushed_speed_ = -1.0f, pushed_accel_ = -1.0f, pushed_radius_ = -1.0f,
        pushed_height_ = -1.0f;
  bool pushed_avoid_ = false;
};

}  // namespace brack
