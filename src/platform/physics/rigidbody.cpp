/*
 * Buffers pushes on a body and ties its lifetime to the physics world. Forces, impulses and
 * torques are only summed here into pending fields, which Physics, a friend class, can reach.
 * Enabling registers the body, disabling or destroying removes it, and each of these also tells
 * the object's colliders that their role changed.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace brack {

void Rigidbody::reflect(TypeBuilder<Rigidbody>& t) {
  t.field("mass", &Rigidbody::mass)
      .field("drag", &Rigidbody::drag)
      .field("angular_drag", &Rigidbody::angular_drag)
      .field("use_gravity", &Rigidbody::use_gravity)
      .field("is_kinematic", &Rigidbody::is_kinematic)
      .field("freeze_rotation", &Rigidbody::freeze_rotation)
      .field("max_angular_velocity", &Rigidbody::max_angular_velocity)
      .field("velocity", &Rigidbody::velocity)
      .field("angular_velocity", &Rigidbody::angular_velocity)
      .field("ignore_group", &Rigidbody::ignore_group)
      .message<&Rigidbody::add_force_message>("add_force")
      .message<&Rigidbody::add_relative_force_message>("add_relative_force");
}
BRACK_REGISTER(Rigidbody)

Rigidbody::~Rigidbody() {
  if (physics_) physics_->forget(*this);
}

namespace {
// A body makes its object's colliders part of it, so no longer ground.
void note_colliders_of(GameObject& o) {
  for (const auto& b : o.behaviours())
    if (auto* c = dynamic_cast<Collider*>(b.get()); c && !c->destroyed() && c->enabled()) c->note_changed();
}
}  // namespace

void Rigidbody::on_enable() {
  // Looked up once and kept across later disable and enable. Without a Physics service the pointer
  // stays null, so every use of it is guarded.
  if (!physics_) physics_ = world().service<Physics>();
  if (physics_) physics_->add(*this);
  note_colliders_of(game_object());
}

void Rigidbody::on_disable() {
  if (physics_) physics_->remove(*this);
  note_colliders_of(game_object());
}

void Rigidbody::on_destroy() {
  if (physics_) physics_->remove(*this);
  note_colliders_of(game_object());
}

// Four modes fold into two sums by multiplying with the mass at call time: with mass 2, an
// acceleration of 3 adds a force of 6. Changing mass afterwards does not rescale what is already
// pending.
void Rigidbody::add_force(const Vec3& f, ForceMode mode) {
  switch (mode) {
    case ForceMode::force: pending_force_ += f; break;
    case ForceMode::acceleration: pending_force_ += f * mass; break;
    case ForceMode::impulse: pending_impulse_ += f; break;
    case ForceMode::velocity_change: pending_impulse_ += f * mass; break;
  }
}

// Unlike the linear case, the mass-independent modes keep their own sums, since no inertia is at
// hand here to convert them.
void Rigidbody::add_torque(const Vec3& t, ForceMode mode) {
  switch (mode) {
    case ForceMode::force: pending_torque_ += t; break;
    case ForceMode::impulse: pending_angular_impulse_ += t; break;
    case ForceMode::acceleration: pending_angular_acceleration_ += t; break;
    case ForceMode::velocity_change: pending_angular_velocity_change_ += t; break;
  }
}

void Rigidbody::add_relative_force(const Vec3& f, ForceMode mode) {
  add_force(transform().rotation() * f, mode);
}

void Rigidbody::add_relative_torque(const Vec3& t, ForceMode mode) {
  add_torque(transform().rotation() * t, mode);
}

void Rigidbody::add_force_at_position(const Vec3& f, const Vec3& world_point, ForceMode mode) {
  add_force(f, mode);
  // The lever arm runs from the object's position: a force (0,10,0) applied 2 along x adds torque
  // (0,0,20).
  add_torque(glm::cross(world_point - transform().position(), f), mode);
}

void Rigidbody::move_position(const Vec3& position) {
  // The null argument leaves rotation out of the target, so position and rotation can be set by
  // separate calls.
  if (is_kinematic && physics_) physics_->set_kinematic_target(*this, &position, nullptr);
  else transform().set_position(position);
}

void Rigidbody::move_rotation(const Quat& rotation) {
  if (is_kinematic && physics_) physics_->set_kinematic_target(*this, nullptr, &rotation);
  else transform().set_rotation(rotation);
}

bool Rigidbody::is_sleeping() const { return physics_ && physics_->is_sleeping(*this); }

void Rigidbody::wake_up() { wake_requested_ = true; }

bool Rigidbody::is_dynamic() const {
  return !is_kinematic && enabled() && !destroyed() && !game_object().destroyed();
}

}  // namespace brack
