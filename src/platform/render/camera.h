// A view into the scene. Cameras draw in depth order, lowest first: the world
// camera, then the gun-view camera over it (clear flags depth_only, so the gun
// never sinks into walls), and the kill-cam camera when it is enabled.
//
// Screen points are pixels from the bottom-left corner (y up), the same frame
// as touches; a screen point's z is the distance in front of the camera along
// its forward axis. The maths needs only world.screen_size(), so it works
// headless as well.
#pragma once

#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace brack {

enum class CameraClear { skybox = 0, solid_color = 1, depth_only = 2, nothing = 3 };

class Camera : public Behaviour {
  BRACK_BEHAVIOUR(Camera)
 public:
  static void reflect(TypeBuilder<Camera>& t);

  float field_of_view = 60.0f;  // vertical, degrees
  float near_clip_plane = 0.3f;
  float far_clip_plane = 1000.0f;
  int depth = 0;
  CameraClear clear_flags = CameraClear::skybox;
  Color background_color{0.19f, 0.3f, 0.47f, 1.0f};
  int culling_mask = -1;              // layer bits this camera draws
  Vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport: x, y, width, height as screen fractions
  bool orthographic = false;
  float orthographic_size = 5.0f;     // half the view height, world units

  // The first enabled camera tagged "MainCamera", else null.
  static Camera* main(const World& world);

  // Viewport in pixels: x, y, width, height.
  Vec4 pixel_rect() const;
  float aspect() const;
  Mat4 view_matrix() const;
  Mat4 projection_matrix() const;

  Ray screen_point_to_ray(const Vec3& screen) const;
  Vec3 world_to_screen_point(const Vec3& world) const;
  Vec3 screen_to_world_point(const Vec3& screen) const;
};

}  // namespace brack
