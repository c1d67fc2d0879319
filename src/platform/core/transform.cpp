/*
 * Stores each pose relative to the parent and derives world values by climbing the owner's parent
 * links. World setters convert back to local values through the parent, then call touch(). World
 * matrix and rotation are cached for objects with a parent and recomputed when the chain's version
 * sum or the hierarchy epoch differs from the cached one.
 */
#include "platform/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"

namespace brack {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::set_parent(Transform* parent, bool keep_world) {
  owner_.set_parent(parent ? &parent->game_object() : nullptr, keep_world);
}

std::uint64_t Transform::chain_version() const {
  // Own version 3, parent 5 and root 1 give 9; once the parent reaches 6 the sum is 10, so
  // descendants notice without being told.
  std::uint64_t v = version_;
  for (const GameObject* o = owner_.parent(); o; o = o->parent()) v += o->transform().version_;
  return v;
}

Vec3 Transform::local_euler_angles() const { return to_euler_degrees(local_rotation_); }
void Transform::set_local_euler_angles(const Vec3& d) {
  local_rotation_ = euler_degrees(d);
  touch();
}

Mat4 Transform::local_matrix() const {
  // Builds translation * rotation * scale, so a point is scaled first, then rotated, then moved.
  Mat4 m = glm::translate(Mat4(1.0f), local_position_);
  m *= glm::mat4_cast(local_rotation_);
  return glm::scale(m, local_scale_);
}

Mat4 Transform::local_to_world() const {
  const Transform* p = parent();
  if (!p) return local_matrix();
  const std::uint64_t chain = chain_version();
  // The sum alone is not enough: after a re-parent, another chain could add up to the same number,
  // so the epoch must match too.
  if (world_.matrix_chain != chain || world_.matrix_hierarchy != hierarchy_epoch_) {
    world_.matrix = p->local_to_world() * local_matrix();
    world_.matrix_chain = chain;
    world_.matrix_hierarchy = hierarchy_epoch_;
  }
  return world_.matrix;
}

Mat4 Transform::world_to_local() const { return glm::inverse(local_to_world()); }

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->transform_point(local_position_) : local_position_;
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  if (!p) return local_rotation_;
  const std::uint64_t chain = chain_version();
  if (world_.rotation_chain != chain || world_.rotation_hierarchy != hierarchy_epoch_) {
    world_.rotation = glm::normalize(p->rotation() * local_rotation_);
    world_.rotation_chain = chain;
    world_.rotation_hierarchy = hierarchy_epoch_;
  }
  return world_.rotation;
}

Vec3 Transform::lossy_scale() const {
  const Transform* p = parent();
  // Multiplies per axis and ignores rotation, so it is only approximate when a non-uniformly
  // scaled parent has a rotated child.
  return p ? p->lossy_scale() * local_scale_ : local_scale_;
}

void Transform::set_position(const Vec3& p) {
  const Transform* par = parent();
  local_position_ = par ? par->inverse_transform_point(p) : p;
  touch();
}

void Transform::set_rotation(const Quat& q) {
  const Transform* par = parent();
  // World rotation is parent * local, hence inverse(parent) * q: under a parent yawed 90 degrees,
  // a world yaw of 120 stores 30.
  local_rotation_ = glm::normalize(par ? glm::inverse(par->rotation()) * q : q);
  touch();
}

Vec3 Transform::euler_angles() const { return to_euler_degrees(rotation()); }
void Transform::set_euler_angles(const Vec3& d) { set_rotation(euler_degrees(d)); }

void Transform::set_position_and_rotation(const Vec3& p, const Quat& q) {
  set_position(p);
  set_rotation(q);
}

Vec3 Transform::forward() const { return rotation() * kForward; }
Vec3 Transform::right() const { return rotation() * kRight; }
Vec3 Transform::up() const { return rotation() * kUp; }

Vec3 Transform::transform_point(const Vec3& local) const {
  return Vec3(local_to_world() * Vec4(local, 1.0f));
}

Vec3 Transform::inverse_transform_point(const Vec3& world) const {
  return Vec3(world_to_local() * Vec4(world, 1.0f));
}

Vec3 Transform::transform_direction(const Vec3& local) const { return rotation() * local; }
Vec3 Transform::inverse_transform_direction(const Vec3& world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::translate(const Vec3& delta, bool in_world_space) {
  // A local delta is turned but not scaled, so its length stays in world units.
  set_position(position() + (in_world_space ? delta : rotation() * delta));
}

void Transform::rotate(const Vec3& degrees, bool in_world_space) {
  const Quat r = euler_degrees(degrees);
  // Multiplying on the left turns about world axes, on the right about the object's own.
  if (in_world_space) set_rotation(r * rotation());
  else set_local_rotation(local_rotation_ * r);
}

void Transform::look_at(const Vec3& target, const Vec3& up) {
  const Vec3 d = target - position();
  // A target at the object's own position gives no direction, so the rotation is kept.
  if (glm::length(d) < 1e-6f) return;
  set_rotation(look_rotation(d, up));
}

}  // namespace brack
