// Bullet's headers, quietened: they do not build cleanly under our warnings.
#pragma once
#pragma GCC system_header

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/math.h"

namespace brack::bt {

inline btVector3 vec(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 vec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion quat(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat quat(const btQuaternion& q) {
  Quat out;
  out.x = q.x();
  out.y = q.y();
  out.z = q.z();
  out.w = q.w();
  return out;
}
inline btTransform pose(const Vec3& p, const Quat& q) { return btTransform(quat(q), vec(p)); }

}  // namespace brack::bt
