/*
 * Turns a camera's transform and lens fields into matrices for drawing and into conversions
 * between screen pixels and world space. The results are computed on each call from the current
 * fields, the transform and the screen size, so a change shows at once. Both directions of point
 * conversion go through pixel_rect() and half_extent(), which makes them inverses of each other
 * for points in front of the camera. half_extent() repeats the lens maths of projection_matrix(),
 * so the two must change together or picking drifts away from the picture.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"

namespace brack {

void Camera::reflect(TypeBuilder<Camera>& t) {
  t.field("field_of_view", &Camera::field_of_view)
      .field("near_clip_plane", &Camera::near_clip_plane)
      .field("far_clip_plane", &Camera::far_clip_plane)
      .field("depth", &Camera::depth)
      .field("clear_flags", &Camera::clear_flags)
      .field("background_color", &Camera::background_color)
      .field("culling_mask", &Camera::culling_mask)
      .field("rect", &Camera::rect)
      .field("orthographic", &Camera::orthographic)
      .field("orthographic_size", &Camera::orthographic_size);
}
BRACK_REGISTER(Camera)

Camera* Camera::main(const World& world) {
  for (GameObject* o : world.find_all_with_tag("MainCamera"))
    if (auto* c = o->get_component<Camera>(); c && c->is_active_and_enabled()) return c;
  return nullptr;
}

Vec4 Camera::pixel_rect() const {
  const Vec2 screen = world().screen_size();
  // Both edges are clamped, not the size: x = -0.25 with width 0.5 leaves 0 to 0.25, a quarter of
  // the screen. An entirely off-screen rect ends up with zero size.
  const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  const float x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f);
  return Vec4(x0 * screen.x, y0 * screen.y, std::max(0.0f, x1 - x0) * screen.x,
              std::max(0.0f, y1 - y0) * screen.y);
}

float Camera::aspect() const {
  const Vec4 r = pixel_rect();
  return r.w > 0.0f ? r.z / r.w : 1.0f;
}

// Our frame looks along +z with x to the right; GL's eye space looks along -z.
Mat4 Camera::view_matrix() const {
  const Transform& t = transform();
  const Mat4 world_from_camera = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // The mirror is applied after the inverse, so a point 5 units ahead lands at z = -5 in eye
  // space.
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world_from_camera);
}

Mat4 Camera::projection_matrix() const {
  // A zero near plane, or a far plane equal to it, would make the projection divide by zero.
  const float n = std::max(near_clip_plane, 1e-4f);
  const float f = std::max(far_clip_plane, n * 1.001f);
  if (orthographic) {
    const float h = orthographic_size, w = h * aspect();
    return glm::ortho(-w, w, -h, h, n, f);
  }
  const float fov = std::clamp(field_of_view, 0.01f, 179.0f);
  return glm::perspective(glm::radians(fov), aspect(), n, f);
}

namespace {
// Half extents of the view at distance 1 (perspective) or at any distance (orthographic).
Vec2 half_extent(const Camera& c) {
  if (c.orthographic) return Vec2(c.orthographic_size * c.aspect(), c.orthographic_size);
  // At 60 degrees this is tan(30°), about 0.577 up and down for each unit of distance.
  const float t = std::tan(glm::radians(std::clamp(c.field_of_view, 0.01f, 179.0f)) * 0.5f);
  return Vec2(t * c.aspect(), t);
}

Vec2 screen_to_ndc(const Camera& c, const Vec3& screen) {
  const Vec4 r = c.pixel_rect();
  // Pixel 480 in a viewport 1920 wide starting at 0 gives -0.5; an empty viewport gives its
  // centre, 0.
  return Vec2(r.z > 0.0f ? (screen.x - r.x) / r.z * 2.0f - 1.0f : 0.0f,
              r.w > 0.0f ? (screen.y - r.y) / r.w * 2.0f - 1.0f : 0.0f);
}
}  // namespace

Vec3 Camera::screen_to_world_point(const Vec3& screen) const {
  const Transform& t = transform();
  const Vec2 ndc = screen_to_ndc(*this, screen);
  const Vec2 half = half_extent(*this);
  const float scale = orthographic ? 1.0f : screen.z;
  return t.position() + t.right() * (ndc.x * half.x * scale) + t.up() * (ndc.y * half.y * scale) +
         t.forward() * screen.z;
}

Ray Camera::screen_point_to_ray(const Vec3& screen) const {
  const Vec3 on_near = screen_to_world_point(Vec3(screen.x, screen.y, near_clip_plane));
  Ray ray;
  ray.origin = on_near;
  if (orthographic) {
    ray.direction = transform().forward();
  } else {
    const Vec3 d = on_near - transform().position();
    // With a near plane of 0 the perspective point is the camera position itself, which has no
    // direction to normalize.
    ray.direction = glm::length(d) > 0.0f ? glm::normalize(d) : transform().forward();
  }
  return ray;
}

Vec3 Camera::world_to_screen_point(const Vec3& world) const {
  const Transform& t = transform();
  const Vec3 rel = world - t.position();
  const float z = glm::dot(rel, t.forward());
  const Vec2 half = half_extent(*this);
  const float scale = orthographic ? 1.0f : z;
  Vec2 ndc(0.0f);
  // In perspective, a point level with the camera (z = 0) keeps the viewport centre, and one
  // behind it comes out mirrored, so callers must check the returned z.
  if (scale != 0.0f) ndc = Vec2(glm::dot(rel, t.right()) / (half.x * scale), glm::dot(rel, t.up()) / (half.y * scale));
  const Vec4 r = pixel_rect();
  return Vec3(r.x + (ndc.x + 1.0f) * 0.5f * r.z, r.y + (ndc.y + 1.0f) * 0.5f * r.w, z);
}

}  // namespace brack
