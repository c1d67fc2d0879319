/*
 * Rotation conversions, stepping, interpolation and angle measurement on top of glm, with no state
 * kept between calls. Angles are degrees at the interface and radians inside. euler_degrees and
 * to_euler_degrees share one order, yaw * pitch * roll, so a change to one must be matched in the
 * other.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace brack {

namespace {
float wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  // fmod keeps the sign, so -90 becomes 270 here. A tiny negative value plus 360 can round to
  // exactly 360, which the next test folds to 0.
  if (r < 0.0f) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

Quat euler_degrees(const Vec3& d) {
  const Vec3 r = glm::radians(d);
  const Quat qx = glm::angleAxis(r.x, kRight);
  const Quat qy = glm::angleAxis(r.y, kUp);
  const Quat qz = glm::angleAxis(r.z, kForward);
  return glm::normalize(qy * qx * qz);
}

Vec3 to_euler_degrees(const Quat& qin) {
  // Inverse of qy * qx * qz (yaw, then pitch, then roll).
  const Quat q = glm::normalize(qin);
  const Mat4 m = glm::mat4_cast(q);
  // m[col][row]; for R = Ry * Rx * Rz: m[2][1] = -sin(x)
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // The limit is a pitch of about 89.7 degrees; beyond it both atan2 arguments approach zero and
  // yaw and roll cannot be told apart.
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put everything into yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

Quat look_rotation(const Vec3& forward, const Vec3& up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
  const Vec3 f = forward / len;
  // The order up x forward gives kRight for the default axes; swapping it would mirror the basis.
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Looking straight up or down: pick any right axis.
    r = glm::cross(kForward, f);
    if (glm::length(r) < 1e-6f) r = kRight;
  }
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

Vec3 move_towards(const Vec3& current, const Vec3& target, float max_delta) {
  const Vec3 d = target - current;
  const float dist = glm::length(d);
  // Returning the target itself prevents overshoot: from 0 to 10 in steps of 3 gives 3, 6, 9, 10.
  if (dist <= max_delta || dist < 1e-9f) return target;
  return current + d / dist * max_delta;
}

float move_towards(float current, float target, float max_delta) {
  if (std::abs(target - current) <= max_delta) return target;
  return current + (target > current ? max_delta : -max_delta);
}

float angle_degrees(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, hence the abs; the min stops rounding above 1 from making acos
  // return NaN.
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

float angle_degrees(const Vec3& a, const Vec3& b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-9f || lb < 1e-9f) return 0.0f;
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

Quat rotate_towards(const Quat& from, const Quat& to, float max_degrees) {
  const float angle = angle_degrees(from, to);
  if (angle <= max_degrees || angle < 1e-6f) return to;
  // With 90 degrees to go and 30 allowed, this goes a third of the way.
  return glm::slerp(from, to, max_degrees / angle);
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Quat slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }

float delta_angle(float current, float target) {
  float d = std::fmod(target - current, 360.0f);
  // From 350 to 10 the raw difference is -340, which becomes 20.
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

}  // namespace brack
