// Vector and rotation types of the engine. Euler angles are degrees at the API.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace brack {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;  // r, g, b, a in [0, 1]

inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline const Quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};  // w first

// A half-line: from `origin` along the unit vector `direction`.
struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};
  Vec3 point(float distance) const { return origin + direction * distance; }
};

// Rotation from Euler angles in degrees, applied Z, then X, then Y (yaw last),
// so (pitch, yaw, roll) reads the way a camera is aimed.
Quat euler_degrees(const Vec3& degrees);
// The Euler angles (degrees, each in [0, 360)) of a rotation, inverse of the above.
Vec3 to_euler_degrees(const Quat& q);

// Rotation that looks along `forward` keeping `up` as the up axis.
Quat look_rotation(const Vec3& forward, const Vec3& up = kUp);

Vec3 move_towards(const Vec3& current, const Vec3& target, float max_delta);
float move_towards(float current, float target, float max_delta);
Quat rotate_towards(const Quat& from, const Quat& to, float max_degrees);
float angle_degrees(const Quat& a, const Quat& b);
float angle_degrees(const Vec3& a, const Vec3& b);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);  // t clamped to [0, 1]
float lerp(float a, float b, float t);             // t clamped to [0, 1]
Quat slerp(const Quat& a, const Quat& b, float t); // t clamped to [0, 1]
float clamp01(float v);
// Shortest signed difference between two angles in degrees.
float delta_angle(float current, float target);

}  // namespace brack
