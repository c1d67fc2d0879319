// A body the physics world moves: the colliders on its own object make its
// shape. Dynamic bodies move their object after every step; kinematic ones
// follow their object (moved by code) and push dynamic bodies out of the way.
// Moving a dynamic body's object by code teleports the body.
//
// Field values are live: velocity and angular_velocity read what the last
// step left, and writing them (or mass, drag, flags) takes effect at the next
// step.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace brack {

class Physics;

enum class ForceMode {
  force,            // newtons, over the next step
  acceleration,     // m/s², over the next step, whatever the mass
  impulse,          // newton-seconds, at once
  velocity_change,  // m/s, at once, whatever the mass
};

class Rigidbody : public Behaviour {
  BRACK_BEHAVIOUR(Rigidbody)
 public:
  static void reflect(TypeBuilder<Rigidbody>& t);
  ~Rigidbody() override;

  float mass = 1.0f;
  float drag = 0.0f;          // linear damping per second
  float angular_drag = 0.05f;  // angular damping per second
  bool use_gravity = true;
  bool is_kinematic = false;
  bool freeze_rotation = false;
  // Radians a second the body may spin at most; 0 for no limit. A light body
  // (an ejected case) given a hand-sized torque would otherwise spin at
  // millions of turns a second and fall through the ground.
  float max_angular_velocity = 0.0f;
  Vec3 velocity{0.0f};
  Vec3 angular_velocity{0.0f};  // radians per second, world axes
  // Bodies sharing a non-zero group never collide with each other (a
  // ragdoll's limbs).
  int ignore_group = 0;

  // World-frame forces and torques.
  void add_force(const Vec3& force, ForceMode mode = ForceMode::force);
  void add_torque(const Vec3& torque, ForceMode mode = ForceMode::force);
  // The same in the body's own frame (as it stands now).
  void add_relative_force(const Vec3& force, ForceMode mode = ForceMode::force);
  void add_relative_torque(const Vec3& torque, ForceMode mode = ForceMode::force);
  void add_force_at_position(const Vec3& force, const Vec3& world_point,
                             ForceMode mode = ForceMode::force);

  // Kinematic moves: the body travels there during the next step.
  void move_position(const Vec3& position);
  void move_rotation(const Quat& rotation);

  bool is_sleeping() const;
  void wake_up();
  // Dynamic, not kinematic, enabled and alive: the physics drives the object.
  bool is_dynamic() const;

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

  // Messages for content: "add_force" (Vec3) and "add_relative_force" (Vec3).
  void add_force_message(const Vec3& f) { add_force(f); }
  void add_relative_force_message(const Vec3& f) { add_relative_force(f); }

 private:
  friend class Physics;
  Physics* physics_ = nullptr;
  // Accumulated until the next step, world frame.
  Vec3 pending_force_{0.0f};
  Vec3 pending_torque_{0.0f};
  Vec3 pending_impulse_{0.0f};       // linear, N·s
  Vec3 pending_angular_impulse_{0.0f};
  Vec3 pending_angular_acceleration_{0.0f};  // rad/s², whatever the inertia
  Vec3 pending_angular_velocity_change_{0.0f};
  // What the physics last wrote into the fields, to spot writes by code.
  Vec3 synced_velocity_{0.0f};
  Vec3 synced_angular_velocity_{0.0f};
  bool sleeping_ = false;
  bool wake_requested_ = false;
};

}  // namespace brack
