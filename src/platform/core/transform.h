// Local and world pose of a scene object. Local values are stored; world values
// are derived through the parents on request and kept until the object or a
// parent changes. Poses are read and written on the world's thread only.
#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace brack {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& game_object() const { return owner_; }

  // Local pose, relative to the parent.
  const Vec3& local_position() const { return local_position_; }
  const Quat& local_rotation() const { return local_rotation_; }
  const Vec3& local_scale() const { return local_scale_; }
  void set_local_position(const Vec3& p) {
    local_position_ = p;
    touch();
  }
  void set_local_rotation(const Quat& q) {
    local_rotation_ = glm::normalize(q);
    touch();
  }
  void set_local_scale(const Vec3& s) {
    local_scale_ = s;
    touch();
  }
  Vec3 local_euler_angles() const;
  void set_local_euler_angles(const Vec3& degrees);

  // World pose.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossy_scale() const;
  void set_position(const Vec3& p);
  void set_rotation(const Quat& q);
  Vec3 euler_angles() const;
  void set_euler_angles(const Vec3& degrees);
  void set_position_and_rotation(const Vec3& p, const Quat& q);

  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;

  Mat4 local_matrix() const;
  Mat4 local_to_world() const;
  Mat4 world_to_local() const;
  Vec3 transform_point(const Vec3& local) const;
  Vec3 inverse_transform_point(const Vec3& world) const;
  Vec3 transform_direction(const Vec3& local) const;
  Vec3 inverse_transform_direction(const Vec3& world) const;

  void translate(const Vec3& delta, bool in_world_space = false);
  // Rotates by Euler degrees, in the object's own frame unless in_world_space.
  void rotate(const Vec3& degrees, bool in_world_space = false);
  // Turns the object so its forward axis points at `target`, keeping `up`.
  void look_at(const Vec3& target, const Vec3& up = kUp);

  // Rises whenever any transform anywhere changes (or is re-parented), so
  // systems that mirror poses (physics) can skip a pass when nothing moved.
  static std::uint64_t pose_epoch() { return pose_epoch_; }
  static void note_pose_change() { ++pose_epoch_; }
  // A number that changes whenever this object's world pose may have: any
  // local change of it or of a parent. Only comparable while the parents stay
  // the same; re-parenting anywhere raises hierarchy_epoch instead.
  std::uint64_t chain_version() const;
  static std::uint64_t hierarchy_epoch() { return hierarchy_epoch_; }
  static void note_reparent() {
    ++hierarchy_epoch_;
    ++pose_epoch_;
  }

  // Hierarchy (convenience views of the owner's).
  Transform* parent() const;
  // Keeps the world pose unless keep_world is false.
  void set_parent(Transform* parent, bool keep_world = true);

 private:
  GameObject& owner_;
  Vec3 local_position_{0.0f};
  Quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 local_scale_{1.0f};
  void touch() {
    ++pose_epoch_;
    ++version_;
  }
  std::uint64_t version_ = 0;  // local changes of this transform
  // The world matrix and rotation as last worked out, and the chain version
  // and hierarchy epoch they were worked out at: a part deep in a figure is
  // asked for its pose many times a frame and moves at most once.
  struct WorldCache {
    Mat4 matrix{1.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t matrix_chain = ~0ull, matrix_hierarchy = ~0ull;
    std::uint64_t rotation_chain = ~0ull, rotation_hierarchy = ~0ull;
  };
  mutable WorldCache world_;
  static inline std::uint64_t pose_epoch_ = 0;
  static inline std::uint64_t hierarchy_epoch_ = 0;
};

}  // namespace brack
