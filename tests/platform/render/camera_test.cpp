// Camera maths runs headless: it needs only the world's screen size.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace brack {
namespace {

// The tolerance is absolute and applies to each axis separately. For screen points that mixes
// units: x and y are pixels, z is a depth.
void expect_near(const Vec3& a, const Vec3& b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

struct ViewCase {
  Vec2 screen;
  bool orthographic;
  Vec4 rect;
};

class RenderCameraMaths : public ::testing::TestWithParam<ViewCase> {};

// Takes each screen point into the world and back, then checks the same point through the matrices
// and through a ray, so the three routes must agree with each other.
TEST_P(RenderCameraMaths, ScreenAndWorldPointsRoundTrip) {
  const ViewCase s = GetParam();
  World world({.screen_size = s.screen});
  GameObject& o = world.create_object("cam");
  // An off-centre position and a turn about all three axes bring out swapped axes or wrong signs
  // that a camera at the origin would hide.
  o.transform().set_position({3.0f, 7.0f, -11.0f});
  o.transform().set_euler_angles({17.0f, 40.0f, 5.0f});
  Camera* cam = o.add_component<Camera>();
  cam->field_of_view = 55.0f;
  cam->orthographic = s.orthographic;
  cam->orthographic_size = 6.0f;
  cam->rect = s.rect;

  const Vec4 px = cam->pixel_rect();
  const Mat4 vp = cam->projection_matrix() * cam->view_matrix();
  // The centre, two opposite corners and two inner points of the camera's own pixel rectangle, at
  // depths from 0.5 to 300.
  const std::vector<Vec3> points = {{px.x + px.z * 0.5f, px.y + px.w * 0.5f, 10.0f},
                                    {px.x, px.y, 2.0f},
                                    {px.x + px.z, px.y + px.w, 50.0f},
                                    {px.x + px.z * 0.2f, px.y + px.w * 0.9f, 0.5f},
                                    {px.x + px.z * 0.75f, px.y + px.w * 0.1f, 300.0f}};
  for (const Vec3& sp : points) {
    const std::string what = "screen point " + std::to_string(sp.x) + "," + std::to_string(sp.y) +
                             "," + std::to_string(sp.z);
    const Vec3 world_point = cam->screen_to_world_point(sp);
    // The allowed error grows with depth, as float rounding does: 0.001 up to depth 1, but 0.3 at
    // depth 300.
    expect_near(cam->world_to_screen_point(world_point), sp, 1e-3f * std::max(1.0f, sp.z), what);

    // The GL matrices put the same point on the same pixel.
    const Vec4 clip = vp * Vec4(world_point, 1.0f);
    // Dividing by w brings visible x and y into -1 to 1. The next lines map -1 to the rectangle's
    // low edge and 1 to its high edge, with y growing upwards.
    const Vec3 ndc = Vec3(clip) / clip.w;
    EXPECT_NEAR(px.x + (ndc.x + 1.0f) * 0.5f * px.z, sp.x, 0.05f) << what;
    EXPECT_NEAR(px.y + (ndc.y + 1.0f) * 0.5f * px.w, sp.y, 0.05f) << what;

    // Every point along the ray lands on the same pixel.
    const Ray ray = cam->screen_point_to_ray(sp);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    for (float t : {0.0f, 1.0f, 40.0f}) {
      const Vec3 back = cam->world_to_screen_point(ray.point(t));
      EXPECT_NEAR(back.x, sp.x, 0.02f) << what << " t=" << t;
      EXPECT_NEAR(back.y, sp.y, 0.02f) << what << " t=" << t;
    }
    // The ray starts on the near plane, not at the camera's position.
    EXPECT_NEAR(cam->world_to_screen_point(ray.origin).z, cam->near_clip_plane, 1e-4f) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Render, RenderCameraMaths,
    ::testing::Values(ViewCase{{1280, 720}, false, {0, 0, 1, 1}}, ViewCase{{800, 480}, false, {0, 0, 1, 1}},
                      ViewCase{{1280, 720}, true, {0, 0, 1, 1}},
                      ViewCase{{800, 480}, false, {0.5f, 0.25f, 0.5f, 0.5f}}));

TEST(RenderCameraMathsFixed, CentreLooksForwardAndEdgesFollowTheFieldOfView) {
  World world({.screen_size = {1280, 720}});
  GameObject& o = world.create_object("cam");
  o.transform().set_position({1, 2, 3});
  Camera* cam = o.add_component<Camera>();
  cam->field_of_view = 60.0f;
  const Ray centre = cam->screen_point_to_ray({640, 360, 0});
  // Without rotation the camera looks along +z, and (640, 360) is the middle of a 1280 by 720
  // screen.
  expect_near(centre.direction, {0, 0, 1}, 1e-5f, "centre ray");
  // Right of the camera is right on screen, up is up, and the top edge is fov/2 up.
  EXPECT_GT(cam->world_to_screen_point({5, 2, 13}).x, 640.0f);
  EXPECT_GT(cam->world_to_screen_point({1, 5, 13}).y, 360.0f);
  // The point lies 10 units ahead (13 - 3), and half of 60 degrees is 30, so tan 30 times 10,
  // about 5.77, reaches the top edge at 720.
  const float up = std::tan(glm::radians(30.0f)) * 10.0f;
  EXPECT_NEAR(cam->world_to_screen_point({1, 2 + up, 13}).y, 720.0f, 0.01f);
  // The screen size is read when asked, so a resize needs nothing else.
  world.set_screen_size({640, 360});
  // The point is straight ahead, so it sits at half the new width of 640.
  EXPECT_NEAR(cam->world_to_screen_point({1, 2, 13}).x, 320.0f, 1e-3f);
}

TEST(RenderCameraMathsFixed, MainCameraIsTheEnabledOneTaggedMainCamera) {
  World world;
  GameObject& other = world.create_object("other");
  other.add_component<Camera>();
  // An enabled camera without the tag is not used as a substitute.
  EXPECT_EQ(Camera::main(world), nullptr);
  GameObject& main = world.create_object("main");
  main.set_tag("MainCamera");
  Camera* cam = main.add_component<Camera>();
  EXPECT_EQ(Camera::main(world), cam);
  cam->set_enabled(false);
  // The tag is still there, but a disabled camera does not count, nor does the untagged one step
  // in.
  EXPECT_EQ(Camera::main(world), nullptr);
}

}  // namespace
}  // namespace brack
