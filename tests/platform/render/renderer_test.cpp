/*
 * Draws small scenes into a picture and checks each frame in two ways: by the mean colour of small
 * pixel blocks, and by the renderer's counters. Tests set up cameras, lights and parts through the
 * GlTest helpers, call draw(), then read stats(), which describes the latest frame, so counters
 * have to be read before the next draw(). Three derived fixtures add a shadow scene, a row of
 * standing parts and a world with a picture file. Many tests change a live scene step by step, so
 * the order of statements matters and a changed flag is often put back before the next check.
 * Picture rows run down from the top, while screen points from a camera run up from the bottom, so
 * points are flipped before sampling.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/assets/content_library.h"
#include "platform/core/log.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/pixel_image.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace brack::test {
namespace {

using RenderRenderer = GlTest;

// The part is live and enabled, so a draw count of zero can only come from there being no camera
// to draw it for.
TEST_F(RenderRenderer, WithoutACameraTheScreenIsBlackAndNothingIsDrawn) {
  part("box", PartShape::box, Vec3(1), Color(1), {0, 0, 5});
  const PixelImage img = draw();
  EXPECT_LT(mean(img, 0, 0, kWidth, kHeight).x, 0.01f);
  EXPECT_EQ(renderer_->stats().draw_calls, 0);
}

// Both cameras stand at the same spot and look the same way; the last camera argument orders them,
// so the gun camera (1) draws after the world camera (0). Layer masks keep each part to one
// camera.
TEST_F(RenderRenderer, GunViewCameraDrawsOverTheWorldWithDepthCleared) {
  constexpr int kGunLayer = 9;
  sun({50, 0, 0});
  Camera& world_cam = camera("world", {0, 0, 0}, {0, 0, 0}, 0);
  // Every layer but the gun's. Without this the world camera would draw the gun too, and the last
  // check, with the gun camera off, could not tell the two cameras apart.
  world_cam.culling_mask = ~(1 << kGunLayer);
  Camera& gun_cam = camera("gun", {0, 0, 0}, {0, 0, 0}, 1);
  // Keeps the colours the world camera left and drops only its depth. The gun's near face is at
  // 7.5 m and the wall's at 4.75 m, so with the old depth kept the gun would fail the depth test
  // everywhere.
  gun_cam.clear_flags = CameraClear::depth_only;
  gun_cam.culling_mask = 1 << kGunLayer;
  // At 40 degrees the gun, 7.5 m off, is about 44 pixels wide on a 240 pixel high screen, so the
  // 6x6 block at the centre lies well inside it and the corner block well outside.
  gun_cam.field_of_view = 40.0f;
  // A wall in front of the camera, and the gun behind the wall's depth.
  part("wall", PartShape::box, {20, 20, 0.5f}, Color(1, 0, 0, 1), {0, 0, 5});
  part("gun", PartShape::box, {1, 1, 1}, Color(0, 1, 0, 1), {0, 0, 8}, kGunLayer);

  Color c = mean(draw(), kWidth / 2 - 3, kHeight / 2 - 3, 6, 6);
  EXPECT_GT(c.y, 0.2f) << "gun shows through the wall";
  EXPECT_LT(c.x, 0.05f);
  EXPECT_GT(mean(draw(), 5, 5, 6, 6).x, 0.2f) << "the wall is drawn around the gun";

  gun_cam.set_enabled(false);
  c = mean(draw(), kWidth / 2 - 3, kHeight / 2 - 3, 6, 6);
  EXPECT_GT(c.x, 0.2f);
  EXPECT_LT(c.y, 0.05f) << "the world camera does not draw the gun layer";
}

// A camera that clears the whole screen over others (the kill-cam over the
// player's view and gun) hides them: they cost nothing; a camera over part
// of the screen hides nothing.
TEST_F(RenderRenderer, AWholeScreenCameraOnTopHidesTheCamerasUnderIt) {
  sun({50, 0, 0});
  Camera& player = camera("player", {0, 0, 0}, {0, 0, 0}, 0);
  part("wall", PartShape::box, {20, 20, 0.5f}, Color(1, 0, 0, 1), {0, 0, 5});
  part("post", PartShape::box, {1, 1, 1}, Color(0, 0, 1, 1), {0, 0, -5});
  Camera& lens = camera("lens", {0, 0, 0}, {0, 180, 0}, 20);  // looks at the post, away from the wall
  // Each camera is first drawn alone to learn its own draw count. The counts are then compared
  // with the frame where both are on.
  player.set_enabled(false);
  draw();
  const int lens_alone = renderer_->stats().draw_calls;
  lens.set_enabled(false);
  player.set_enabled(true);
  draw();
  const int player_alone = renderer_->stats().draw_calls;
  // If the player's camera drew nothing by itself, an unchanged count with both cameras on would
  // prove nothing.
  ASSERT_GT(player_alone, 0);
  lens.set_enabled(true);
  // This draw is also the frame whose counters are read two lines down, with both cameras enabled.
  const Color seen = mean(draw(), kWidth / 2 - 3, kHeight / 2 - 3, 6, 6);
  EXPECT_LT(seen.x, 0.05f) << "only the lens's view shows";
  EXPECT_EQ(renderer_->stats().draw_calls, lens_alone) << "the player's camera is not drawn under the lens";
  // The lens now covers a quarter of the screen. The player's view shows around it and has to be
  // drawn, so the count rises above the lens's own.
  lens.rect = Vec4(0.0f, 0.0f, 0.5f, 0.5f);
  draw();
  EXPECT_GT(renderer_->stats().draw_calls, lens_alone) << "a corner view hides nothing";
}

// A box floats over a white floor, lit from straight above; the camera looks
// down at the floor beside it from high up. The shadow lands right under the box.
class RenderShadows : public GlTest {
 protected:
  // Sets up the scene and the three pointers; call it first in each test, since the pointers are
  // null until then. The light points straight down, so a caster's shadow has the caster's own x
  // and z.
  void build() {
    RenderSettings& s = settings();
    s.ambient_light = Color(0.2f, 0.2f, 0.2f, 1);
    light_ = &sun({90, 0, 0});
    // Full strength takes away all of the sun's light in shadow and leaves the ambient 0.2, which
    // is why shaded floor is expected under 0.4 and lit floor over 0.9.
    light_->shadow_strength = 1.0f;
    camera("cam", {0, 30, 0}, {90, 0, 0});
    floor_ = &part("floor", PartShape::plane, {40, 0, 40}, Color(1), {0, 0, 0});
    // Offset, so the camera sees the floor under the box from an angle.
    box_ = &part("box", PartShape::box, {4, 0.5f, 4}, Color(0, 0, 1, 1), {0, 6, 0});
    // The box now spans x 4 to 8 and z -2 to 2, its underside 5.75 m up, and so does its shadow on
    // the floor. The sight line from the camera to floor x 4.5 passes that height at about x 3.6,
    // just clear of the box's edge at 4.
    box_->game_object().transform().set_position({6, 6, 0});
  }
  // Floor brightness where the shadow would fall, and far from it.
  std::pair<float, float> floor_levels() {
    // Draws a fresh frame on each call, so the counters read after floor_levels() belong to the
    // same frame as the two levels it returns.
    const PixelImage img = draw();
    Camera* cam = world().find_by_path("cam")->get_component<Camera>();
    // A floor point under the box's inner edge that the camera sees past the box.
    const Vec3 under = cam->world_to_screen_point({4.5f, 0, 0});
    // Eight metres to the other side of the camera, clear of the box's shadow; it gives the lit
    // level to compare with.
    const Vec3 far = cam->world_to_screen_point({-8, 0, 0});
    // Screen points count y up from the bottom and picture rows count down from the top, hence
    // kHeight - 1 - y. The conversion to int drops the fraction, and the 3x3 block around the
    // pixel makes up for that.
    const int ux = static_cast<int>(under.x), uy = kHeight - 1 - static_cast<int>(under.y);
    const int fx = static_cast<int>(far.x), fy = kHeight - 1 - static_cast<int>(far.y);
    return {mean(img, ux - 1, uy - 1, 3, 3).x, mean(img, fx - 1, fy - 1, 3, 3).x};
  }
  // Borrowed from objects that live in the world; build() sets them and nothing here frees them.
  Light* light_ = nullptr;
  MeshPart* floor_ = nullptr;
  MeshPart* box_ = nullptr;
};

// Each of the three flags is switched off by itself and put back before the next, so a lit floor
// can be laid to that one flag.
TEST_F(RenderShadows, CastersDarkenReceiversAndTheFlagsTurnThatOff) {
  build();
  auto [shadowed, lit] = floor_levels();
  EXPECT_GT(lit, 0.9f);
  EXPECT_LT(shadowed, 0.4f) << "the box shades the floor under it";
  // Shows that a shadow pass ran, so the zero at the end of the test means it was skipped and not
  // that it is never counted.
  EXPECT_GT(renderer_->stats().shadow_draw_calls, 0);

  box_->cast_shadows = false;
  std::tie(shadowed, lit) = floor_levels();
  EXPECT_NEAR(shadowed, lit, 0.03f) << "a part that casts no shadow leaves the floor lit";
  // The floor still casts, so one shadow draw is left. It shades nothing here, as there is no
  // surface below it.
  EXPECT_EQ(renderer_->stats().shadow_draw_calls, 1);

  box_->cast_shadows = true;
  floor_->receive_shadows = false;
  std::tie(shadowed, lit) = floor_levels();
  EXPECT_NEAR(shadowed, lit, 0.03f) << "a floor that receives no shadow stays lit";

  floor_->receive_shadows = true;
  light_->shadows = false;
  std::tie(shadowed, lit) = floor_levels();
  EXPECT_NEAR(shadowed, lit, 0.03f) << "a light without shadows casts none";
  // With the light's shadows off the whole pass goes, including the floor's own draw that was left
  // when only the box stopped casting.
  EXPECT_EQ(renderer_->stats().shadow_draw_calls, 0);
}

TEST_F(RenderRenderer, FogFadesFarPartsToTheFogColour) {
  RenderSettings& s = settings();
  s.fog_color = Color(0, 0, 1, 1);
  s.fog_density = 0.05f;
  sun({30, 0, 0});
  camera("cam", {0, 0, 0}, {0, 0, 0});
  part("near", PartShape::box, {2, 2, 1}, Color(1, 0, 0, 1), {-1.5f, 0, 5});
  part("far", PartShape::box, {200, 200, 1}, Color(1, 0, 0, 1), {0, 0, 100});

  // Fog colour and density are set already but the fog flag is not, so this frame also shows that
  // density alone brings no fog.
  const PixelImage clear = draw();
  const Color far_clear = mean(clear, kWidth - 20, kHeight / 2, 6, 6);
  EXPECT_GT(far_clear.x, 0.2f);
  EXPECT_LT(far_clear.z, 0.05f);

  s.fog = true;
  const PixelImage foggy = draw();
  // The right edge shows the huge far wall; the block 30 pixels left of centre shows the near box,
  // which is shifted to x -1.5 for that reason.
  const Color far_fog = mean(foggy, kWidth - 20, kHeight / 2, 6, 6);
  const Color near_fog = mean(foggy, kWidth / 2 - 30, kHeight / 2, 6, 6);
  EXPECT_GT(far_fog.z, 0.95f) << "exp(-0.05 * 100) leaves under 1% of the part";
  EXPECT_LT(far_fog.x, 0.05f);
  EXPECT_GT(near_fog.x, 0.4f) << "a part 5 m away keeps most of its colour";
  EXPECT_GT(near_fog.z, 0.1f);

  // At 5 m plain fog keeps exp(-0.25), about 78% of the part's colour, and squared fog keeps
  // exp(-0.0625), about 94%. Less blue is therefore mixed into the near box.
  s.fog_mode = FogMode::exponential_squared;
  const Color near_sq = mean(draw(), kWidth / 2 - 30, kHeight / 2, 6, 6);
  EXPECT_LT(near_sq.z, near_fog.z) << "squared fog is thinner close by";
}

// A wall facing the camera under a picture that is white on its right half
// and black on its left, one repeat across the wall: laid on from the world
// axes, the wall's left half (world x < 0, the picture's right half after
// wrapping) shows twice the colour and its right half none.
TEST_F(RenderRenderer, ASurfacePictureTilesOverThePartsColourAndAMissingOneLeavesItPlain) {
  // The process id in the name keeps test processes that run at the same time from sharing, or
  // deleting, one directory.
  const auto root = std::filesystem::temp_directory_path() / ("brack_tiles_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "textures");
  PixelImage halves;
  halves.width = halves.height = 8;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // Columns 0 to 3 are black and 4 to 7 white. Texels go in row by row as four bytes each, so
      // 8x8 needs 256 bytes for the stated width and height to hold.
      const std::uint8_t v = x < 4 ? 0 : 255;
      halves.rgba.insert(halves.rgba.end(), {v, v, v, 255});
    }
  std::string error;
  ASSERT_TRUE(write_png((root / "textures" / "halves.png").string(), halves, error)) << error;
  ContentLibrary content(root);
  // The content library is given to a world when it is built, so the fixture's world is replaced.
  // Its renderer goes with it, and renderer_ must not be used until it is set again below.
  world_.reset();
  world_ = std::make_unique<World>(
      WorldOptions{.headless = false, .content = &content, .screen_size = {kWidth, kHeight}});
  renderer_ = world_->add_service(std::make_unique<Renderer>());
  ASSERT_TRUE(renderer_->init(error)) << error;

  settings();
  camera("cam", {0, 0, 0}, {0, 0, 0});
  MeshPart& wall = part("wall", PartShape::box, {20, 20, 0.5f}, Color(0.4f, 0.4f, 0.4f, 1), {0, 0, 10});
  const auto sides = [&] {
    const PixelImage img = draw();
    // Samples the middle of the screen's left and right halves, away from the edge where black
    // meets white.
    return std::pair{mean(img, kWidth / 4 - 3, kHeight / 2 - 3, 6, 6).x,
                     mean(img, 3 * kWidth / 4 - 3, kHeight / 2 - 3, 6, 6).x};
  };
  // The untextured wall is measured first; every later level is compared with these two and not
  // with a fixed number, so lighting drops out of the test.
  const auto [plain_left, plain_right] = sides();
  EXPECT_NEAR(plain_left, plain_right, 0.03f);

  wall.texture = PictureRef{"textures/halves"};
  // One repeat of the picture spans 20 m, the width of the wall. The 0.4 grey leaves room for a
  // white texel to double it to 0.8 without being cut off at 1.
  wall.texture_scale = 20.0f;
  const auto [left, right] = sides();
  EXPECT_NEAR(left, 2.0f * plain_left, 0.05f) << "a white texel doubles the colour";
  EXPECT_LT(right, 0.03f) << "a black texel takes it away";

  // Capture starts before the missing picture is first asked for, so the first message is counted.
  LogCapture captured;
  wall.texture = PictureRef{"textures/missing"};
  const auto [gone_left, gone_right] = sides();
  // A second frame with the same missing picture: a message logged per frame would be counted
  // twice.
  sides();
  EXPECT_NEAR(gone_left, plain_left, 0.03f);
  EXPECT_NEAR(gone_right, plain_right, 0.03f);
  EXPECT_EQ(captured.count("texture: no picture file for \"textures/missing\""), 1u) << "said once";
  // The world holds a pointer to the local content library, so it is dropped before that library
  // leaves scope, and before the files are deleted.
  world_.reset();
  std::filesystem::remove_all(root);
}

TEST_F(RenderRenderer, SkyFollowsItsColoursAndTurnsWithRotation) {
  RenderSettings& s = settings();
  s.skybox.top_color = Color(0, 0, 1, 1);
  s.skybox.horizon_color = Color(1, 1, 1, 1);
  s.skybox.bottom_color = Color(0, 1, 0, 1);
  // With no clouds the three sampled colours come from the gradient alone.
  s.skybox.set_float("_Clouds", 0.0f);
  Camera& cam = camera("cam", {0, 0, 0}, {0, 0, 0});
  cam.clear_flags = CameraClear::skybox;
  cam.field_of_view = 90.0f;
  PixelImage img = draw();
  // Row 0 is the top of the picture. With a level camera and a 90 degree view, the middle row
  // looks at the horizon, the top row 45 degrees up and the last row 45 degrees down.
  const Color top = mean(img, kWidth / 2, 0, 4, 4);
  const Color middle = mean(img, kWidth / 2, kHeight / 2 - 2, 4, 4);
  const Color bottom = mean(img, kWidth / 2, kHeight - 4, 4, 4);
  EXPECT_GT(top.z, top.x + 0.3f) << "blue above";
  EXPECT_GT(middle.x, 0.8f) << "white at the horizon";
  EXPECT_GT(bottom.y, bottom.x + 0.3f) << "green below";
  EXPECT_EQ(renderer_->stats().draw_calls, 1);

  // A plain gradient looks the same however it is turned about the up axis, so clouds are brought
  // back before rotation is tested.
  s.skybox.set_float("_Clouds", 0.6f);
  const PixelImage before = draw();
  s.skybox.set_float("_Rotation", 40.0f);
  const PixelImage after = draw();
  int changed = 0;
  // Looks only at the upper half, above the horizon, at every fourth pixel: 30 rows of 80, or 2400
  // samples, of which more than 50 have to change.
  for (int y = 0; y < kHeight / 2; y += 4)
    for (int x = 0; x < kWidth; x += 4)
      if (glm::length(before.pixel(x, y) - after.pixel(x, y)) > 0.05f) ++changed;
  EXPECT_GT(changed, 50) << "the clouds turn with _Rotation";
  s.skybox.set_float("_Exposure", 0.5f);
  // Half exposure takes the near-white horizon down to about 0.5, while the same block read over
  // 0.8 before.
  EXPECT_LT(mean(draw(), kWidth / 2, kHeight / 2 - 2, 4, 4).x, 0.6f);

  // The camera still asks for a skybox; with the scene's sky off it falls back to its own
  // background colour.
  s.use_skybox = false;
  cam.background_color = Color(1, 0, 0, 1);
  img = draw();
  EXPECT_GT(mean(img, 0, 0, kWidth, kHeight).x, 0.99f) << "no sky: the camera's background";
}

TEST_F(RenderRenderer, TheBakedSkyMatchesTheOneWorkedOutPerPixelAndIsBakedOnlyWhenItChanges) {
  RenderSettings& s = settings();
  s.skybox.top_color = Color(0.2f, 0.4f, 0.9f, 1);
  s.skybox.horizon_color = Color(0.9f, 0.8f, 0.7f, 1);
  s.skybox.bottom_color = Color(0.3f, 0.3f, 0.3f, 1);
  s.skybox.set_float("_Clouds", 0.6f);
  s.skybox.set_float("_Rotation", 25.0f);
  Camera& cam = camera("cam", {0, 0, 0}, {-20, 30, 0});  // looking up, where the clouds are
  cam.clear_flags = CameraClear::skybox;
  cam.field_of_view = 70.0f;
  // The picture is kept to be compared later with the sky worked out per pixel. This first frame
  // has to bake, as there is no earlier sky to reuse.
  const PixelImage baked = draw();
  EXPECT_EQ(renderer_->stats().sky_bakes, 1);
  draw();
  // The counter is per frame: it was 1 a frame ago and reads 0 now, so it does not add up over
  // time.
  EXPECT_EQ(renderer_->stats().sky_bakes, 0) << "an unchanged sky is not baked again";
  s.skybox.set_float("_Rotation", 60.0f);
  draw();
  EXPECT_EQ(renderer_->stats().sky_bakes, 0) << "turning reads the same cube";
  // Back to the angle of the kept picture; otherwise the comparison below would measure the turn
  // and not the baking.
  s.skybox.set_float("_Rotation", 25.0f);

  renderer_->options().bake_sky = false;
  const PixelImage direct = draw();
  EXPECT_EQ(renderer_->stats().sky_bakes, 0);
  // Three measures over every second pixel: the largest difference between the two skies, their
  // sum for the mean, and in cloudy how far the view strays from its own bottom left pixel.
  float worst = 0.0f, sum = 0.0f, cloudy = 0.0f;
  int n = 0;
  for (int y = 0; y < kHeight; y += 2)
    for (int x = 0; x < kWidth; x += 2) {
      const float d = glm::length(Vec3(baked.pixel(x, y) - direct.pixel(x, y)));
      worst = std::max(worst, d);
      sum += d;
      cloudy = std::max(cloudy, glm::length(Vec3(direct.pixel(x, y) - direct.pixel(0, kHeight - 1))));
      ++n;
    }
  // Guards the two checks below: two skies of one flat colour would agree without showing
  // anything.
  EXPECT_GT(cloudy, 0.1f) << "the view holds clouds and gradient, not one colour";
  EXPECT_LT(sum / n, 0.01f);
  // A single sample may be off by more than the mean allows, since a cube read back from texels
  // cannot match a per-pixel sky exactly where it changes fast.
  EXPECT_LT(worst, 0.12f);

  // Baking comes back on together with a new horizon colour, and the frame is expected to bake
  // once, not once for each change.
  renderer_->options().bake_sky = true;
  s.skybox.horizon_color = Color(0.5f, 0.5f, 0.9f, 1);
  draw();
  EXPECT_EQ(renderer_->stats().sky_bakes, 1) << "new colours bake again";
}

TEST_F(RenderRenderer, MeshesAreCachedPerShapeAndSizeAndOnlyLivePartsAreDrawn) {
  camera("cam", {0, 0, -10}, {0, 0, 0});
  // Five boxes of one size and look, at x -2 to 2, so they share a mesh and can share a draw.
  for (int i = 0; i < 5; ++i) part("box" + std::to_string(i), PartShape::box, Vec3(1), Color(1), {i - 2.0f, 0, 0});
  part("big", PartShape::box, Vec3(2), Color(1), {0, 2, 0});
  MeshPart& hidden = part("hidden", PartShape::sphere, Vec3(1), Color(1), {0, -2, 0});
  hidden.set_enabled(false);
  part("inactive", PartShape::sphere, Vec3(1), Color(1), {1, -2, 0}).game_object().set_active(false);
  part("behind", PartShape::box, Vec3(1), Color(1), {0, 0, -20});
  draw();
  const RenderStats& st = renderer_->stats();
  // Five unit boxes and the big one. The disabled and the inactive sphere show up neither as drawn
  // nor as culled; only the box behind the camera was tested against the view and rejected.
  EXPECT_EQ(st.parts_drawn, 6);
  EXPECT_EQ(st.parts_culled, 1) << "the box behind the camera";
  EXPECT_EQ(st.draw_calls, 2) << "the five unit boxes in one draw, the big one alone; no light: no "
                                  "shadow pass; solid clear: no sky";
  EXPECT_EQ(st.instanced_parts, 5);
  // Neither sphere adds a mesh, so meshes are made for parts that get drawn and not for every part
  // in the world.
  EXPECT_EQ(st.cached_meshes, 2u) << "one unit box, one 2 m box";
  // Six boxes of 12 triangles each. Instancing lowers the number of draws, not the number of
  // triangles.
  EXPECT_EQ(st.triangles, 6 * 12);
  EXPECT_EQ(st.cameras, 1);
}

TEST_F(RenderRenderer, CurvedPartsAFewPixelsBigAreDrawnWithFewerTriangles) {
  // 60 degrees up and down over 240 pixels: a unit at distance d covers
  // about 208 / d pixels.
  Camera& cam = camera("cam", {0, 0, -10}, {0, 0, 0});
  cam.field_of_view = 60.0f;
  MeshPart& ball = part("ball", PartShape::sphere, Vec3(1), Color(1), {0, 0, 0});
  struct Case {
    float z;  // the camera at -10
    long long triangles;
  };
  // The ball is 2, 10 and 50 m from the camera, so by the rule above it covers about 104, 21 and 4
  // pixels and gets a coarser mesh each time. The centre block has to stay bright, so even the
  // coarsest cut leaves no hole there.
  for (const Case& c : {Case{-8.0f, 768}, Case{0.0f, 192}, Case{40.0f, 96}}) {
    ball.transform().set_position({0, 0, c.z});
    const PixelImage img = draw();
    EXPECT_EQ(renderer_->stats().triangles, c.triangles) << "ball at z " << c.z;
    EXPECT_GT(mean(img, kWidth / 2 - 1, kHeight / 2 - 1, 2, 2).x, 0.2f) << "ball at z " << c.z;
  }
  // A narrow view (a scope) makes the far ball big again.
  cam.field_of_view = 5.0f;
  // The ball is still 50 m off, but in a 5 degree view a metre there covers about 55 pixels,
  // enough for the full mesh. Size on screen decides, not distance.
  draw();
  EXPECT_EQ(renderer_->stats().triangles, 768);
  // Boxes have one cut whatever their size on screen.
  ball.shape = PartShape::box;
  // Back to the wide view, where the box covers only about 4 pixels and would be cut coarser if
  // boxes had coarser cuts.
  cam.field_of_view = 60.0f;
  draw();
  EXPECT_EQ(renderer_->stats().triangles, 12);
}

TEST_F(RenderRenderer, MeshesOfSizesNoLongerDrawnAreFreed) {
  camera("cam", {0, 0, -10}, {0, 0, 0});
  part("steady", PartShape::box, Vec3(1), Color(1), {2, 0, 0});
  MeshPart& blast = part("blast", PartShape::sphere, Vec3(0.1f), Color(1), {0, 0, 0});
  // The size grows from 0.1 to 5.05 in 100 steps, each needing a mesh of its own, as an explosion
  // effect would. Old sizes stay cached for a while, hence the check for more than 50.
  for (int i = 0; i < 100; ++i) {
    blast.size = Vec3(0.1f + 0.05f * static_cast<float>(i));
    draw();
  }
  EXPECT_GT(renderer_->stats().cached_meshes, 50u);
  // Seven seconds of frames with the size left alone. Meshes go unused for long enough to be
  // freed, while the two still in use have to stay.
  for (int i = 0; i < 420; ++i) world().frame(1.0f / 60.0f);
  EXPECT_LE(renderer_->stats().cached_meshes, 2u) << "the steady box and the blast's last size";
  const PixelImage img = draw();
  EXPECT_GT(mean(img, kWidth / 2 - 2, kHeight / 2 - 2, 4, 4).x, 0.1f) << "the blast still draws";
}

TEST_F(RenderRenderer, HalfTransparentPartsBlendOverWhatIsBehind) {
  settings().ambient_light = Color(1, 1, 1, 1);
  camera("cam", {0, 0, 0}, {0, 0, 0});
  part("back", PartShape::box, {10, 10, 1}, Color(1, 0, 0, 1), {0, 0, 10});
  part("glass", PartShape::box, {10, 10, 0.1f}, Color(0, 0, 1, 0.5f), {0, 0, 5});
  const Color c = mean(draw(), kWidth / 2, kHeight / 2, 4, 4);
  // Red within 0.08 of 0.4 rules out both failures: an opaque glass would leave no red, and a
  // glass that is not drawn would leave at least 0.8.
  EXPECT_NEAR(c.x, 0.5f * 0.8f, 0.08f);  // ambient is 0.8..1 by facing
  EXPECT_GT(c.z, 0.3f);
}

// Parts of one mesh and look go in one instanced draw, in the camera pass
// and the shadow pass alike, and the picture is the one their own draws make:
// turned, scaled, coloured and pictured parts, some in front of others.
TEST_F(RenderShadows, PartsDrawnTogetherLookAsWhenDrawnOneByOne) {
  // The floor and the floating box stay in the scene, so the posts and balls also cast shadows on
  // something.
  build();
  for (int i = 0; i < 6; ++i) {
    MeshPart& p = part("post" + std::to_string(i), PartShape::box, {1, 3, 1},
                       Color(0.2f + 0.13f * i, 0.9f - 0.1f * i, 0.3f, 1), {-6.0f + 2.2f * i, 1.5f, -3.0f + i});
    // Each post is turned differently and the odd ones also lean by 8 degrees, so a wrong
    // per-instance transform or normal would show in the picture.
    p.transform().set_euler_angles({0, 17.0f * i, i % 2 ? 8.0f : 0.0f});
    // Scaled through its transform and not its size, so it keeps the mesh of the other posts and
    // joins their draw.
    if (i == 5) p.transform().set_local_scale({1.5f, 0.5f, 1.0f});
    part("ball" + std::to_string(i), PartShape::sphere, Vec3(1.2f), Color(0.9f, 0.2f, 0.1f * i, 1),
         {-5.0f + 2.0f * i, 0.6f, 4.0f});
  }
  settings().ambient_light = Color(0.3f, 0.3f, 0.3f, 1);
  renderer_->options().instancing = false;
  const PixelImage alone = draw();
  // Copied by value: a reference would show the counters of the next frame once that is drawn.
  const RenderStats one_by_one = renderer_->stats();
  EXPECT_EQ(one_by_one.instanced_parts, 0);
  renderer_->options().instancing = true;
  const PixelImage together = draw();
  const RenderStats& st = renderer_->stats();
  // The floating box and the floor have no partner of the same mesh, so they are not counted.
  EXPECT_EQ(st.instanced_parts, 2 * 12) << "six posts and six balls, in both passes";
  EXPECT_EQ(st.parts_drawn, one_by_one.parts_drawn);
  EXPECT_EQ(st.triangles, one_by_one.triangles);
  // Twelve parts drawn singly in two passes take 24 draws; posts in one draw and balls in another,
  // for each pass, take 4. That saves 20, and the check asks for at least 16.
  EXPECT_LT(st.draw_calls, one_by_one.draw_calls - 15);
  int differ = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Color a = mean(alone, x, y, 1, 1), b = mean(together, x, y, 1, 1);
      // Allows a difference of two colour steps out of 255 for rounding, and then not a single
      // pixel beyond it.
      if (glm::length(Vec3(a) - Vec3(b)) > 2.0f / 255.0f) ++differ;
    }
  EXPECT_EQ(differ, 0);
}

// Under the interface's opaque surround (the scope's black bands) the view
// is drawn only in the hole it leaves: pixels, parts and whole frames there
// cost nothing, and the screen looks the same.
TEST_F(RenderRenderer, WhatTheInterfacePaintsOverIsNotDrawn) {
  camera("cam", {0, 0, -10}, {0, 0, 0});
  part("middle", PartShape::box, Vec3(2), Color(1, 0, 0, 1), {0, 0, 0});
  part("under the left band", PartShape::box, Vec3(1), Color(0, 1, 0, 1), {-6.25f, 0, 0});
  world().add_service(std::make_unique<UiSystem>());
  GameObject& root = world().create_object("Canvas");
  root.add_component<Canvas>()->scale_mode = CanvasScaleMode::constant_pixel_size;
  // Makes an opaque blue rectangle from two corners in pixels, counted from the bottom left.
  // Anchors and pivot all sit at that corner, so the position is the lower left corner and
  // size_delta is the plain width and height.
  auto band = [&](const char* name, Vec2 min, Vec2 max) -> Image& {
    GameObject& o = world().create_object(name, &root);
    UIRect* r = o.add_component<UIRect>();
    r->anchor_min = r->anchor_max = r->pivot = {0, 0};
    r->anchored_position = min;
    r->size_delta = max - min;
    Image* img = o.add_component<Image>();
    img->color = Color(0, 0, 1, 1);
    return *img;
  };
  // A 120x160 hole in the middle of the 320x240 screen.
  Image& left = band("left", {0, 0}, {100, 240});
  band("right", {220, 0}, {320, 240});
  band("top", {100, 200}, {220, 240});
  band("bottom", {100, 0}, {220, 40});

  PixelImage img = draw();
  // A reference to the renderer's live counters, so the checks after each later draw() read that
  // frame's numbers.
  const RenderStats& st = renderer_->stats();
  // The left and right bands trim x to 100..220, the top and bottom ones trim y to 40..200, which
  // leaves 120x160.
  EXPECT_EQ(st.shown_pixels, 120 * 160);
  EXPECT_EQ(st.parts_drawn, 1) << "the green box is culled behind the band";
  EXPECT_GT(mean(img, 150, 110, 20, 20).x, 0.3f) << "the red box shows through the hole";
  const Color under = mean(img, 20, 110, 20, 20);
  EXPECT_LT(under.y, 0.01f);
  EXPECT_GT(under.z, 0.99f) << "the band covers where the green box would be";

  left.color.w = 0.5f;  // a see-through band hides nothing: only the right one trims
  img = draw();
  // The top and bottom bands span only x 100 to 220. With the left band see-through the view is
  // 220 wide, so neither covers a full edge of it and the height stays whole.
  EXPECT_EQ(st.shown_pixels, 220 * kHeight);
  // The trimmed view now takes in the left side again, so the green box is no longer culled.
  EXPECT_EQ(st.parts_drawn, 2);
  EXPECT_GT(mean(img, 25, 115, 10, 10).y, 0.1f) << "the green box shows through the band";

  left.color.w = 1.0f;
  band("panel", {0, 0}, {320, 240});
  draw();
  EXPECT_EQ(st.shown_pixels, 0);
  EXPECT_EQ(st.cameras, 0);
  // The panel itself is still painted, so the interface's own drawing is not part of this counter.
  EXPECT_EQ(st.draw_calls, 0) << "a whole-screen panel: the view under it is not drawn";
}

TEST(RenderShaders, CompileInAGlesThreeContext) {
  // Has to come before the window is opened, since the choice of video driver is made when video
  // starts. This test makes its own window and context and does not use the fixture.
  use_offscreen_video();
  Window window;
  std::string error;
  if (!window.open({.size = {64, 64}, .hidden = true, .gles = true}, error))
    GTEST_SKIP() << "no GLES 3.0 context here: " << error;
  Renderer renderer;
  EXPECT_TRUE(renderer.init(error)) << error;
  EXPECT_TRUE(renderer.build_lit_programs(error)) << error;
  // Called while the window and its context still exist, as GL objects can only be deleted with
  // their context current.
  renderer.shutdown();
}

// --- Merged standing parts, the kept shadow depth, quality presets ---------

// Share of pixels whose colour differs by more than a rounding step.
float share_different(const PixelImage& a, const PixelImage& b) {
  // The limit 0.06 is about 15 steps of 255 over the combined channels. Both pictures must have
  // the same size, since a's width and height are used to read b. At 320x240 a share under 0.001
  // means at most 76 differing pixels.
  int differ = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (glm::length(a.pixel(x, y) - b.pixel(x, y)) > 0.06f) ++differ;
  return static_cast<float>(differ) / static_cast<float>(a.width * a.height);
}

// A ground plane and twelve parts in a row, 13 in all, that stand still until a test moves them.
// Parts are merged only after they have stood for some frames, so tests call build(), then
// settle(), then compare.
class RenderBatches : public GlTest {
 protected:
  void build() {
    // Merged parts keep their full meshes; alone, the same parts would be cut
    // coarser for their few pixels and look a little different.
    renderer_->options().level_of_detail = false;
    settings();
    sun({50, 30, 0});
    camera("cam", {0, 6, -16}, {20, 0, 0});
    part("ground", PartShape::plane, {40, 0, 40}, Color(0.7f, 0.7f, 0.7f, 1), {0, 0, 0});
    // Every third part is a cylinder, and heights grow from 1 to 3.2 m, so no two parts share a
    // mesh. Instancing cannot join them, and a low draw count has to come from merging.
    for (int i = 0; i < 12; ++i)
      boxes_.push_back(&part("box" + std::to_string(i), i % 3 == 0 ? PartShape::cylinder : PartShape::box,
                             Vec3(1, 1 + 0.2f * static_cast<float>(i), 1), Color(0.8f, 0.3f, 0.2f, 1),
                             {static_cast<float>(i) * 1.5f - 8.0f, 0.5f, 0}));
  }
  void settle() {
    // Forty frames without a change, enough for the parts to count as standing and be merged.
    for (int i = 0; i < 40; ++i) draw();
  }
  // This frame through the blocks, then the same scene with every part drawn
  // alone (which starts the blocks over: every part is new to them again).
  std::pair<PixelImage, PixelImage> merged_and_alone() {
    PixelImage merged = draw();
    // Read before the second draw, which runs with merging off and would overwrite the counter.
    merged_parts_ = renderer_->stats().batched_parts;
    renderer_->options().batch_static = false;
    PixelImage alone = draw();
    // Merging is on again afterwards, but its blocks start from nothing: a test that wants merged
    // parts after this has to settle() again.
    renderer_->options().batch_static = true;
    return {std::move(merged), std::move(alone)};
  }
  // Borrowed pointers in order of creation. An entry must not be used once its object has been
  // destroyed.
  std::vector<MeshPart*> boxes_;
  int merged_parts_ = 0;
};

TEST_F(RenderBatches, StandingPartsDrawInFewCallsAndLookTheSame) {
  build();
  draw();
  const int calls_alone = renderer_->stats().draw_calls;
  EXPECT_EQ(renderer_->stats().batched_parts, 0) << "nothing has stood still long enough yet";
  settle();
  EXPECT_EQ(renderer_->stats().batched_parts, 13);
  EXPECT_LE(renderer_->stats().draw_calls, 4) << "ground and boxes: two looks, one block";
  // With no shared meshes, each of the twelve parts needs one draw in the camera pass and one in
  // the shadow pass, 24 before the ground is counted.
  EXPECT_GT(calls_alone, 20);
  auto [merged, alone] = merged_and_alone();
  EXPECT_LT(share_different(merged, alone), 0.001f);
}

TEST_F(RenderBatches, APartThatMovesOrGoesLeavesItsBlock) {
  build();
  settle();
  // Straight up from y 0.5, at its old x of 3 * 1.5 - 8 = -3.5. A block still holding the old
  // place would show a second box below.
  boxes_[3]->game_object().transform().set_position({-3.5f, 3.0f, 0});
  auto [moved, moved_alone] = merged_and_alone();
  EXPECT_LT(share_different(moved, moved_alone), 0.001f) << "the box and its shadow are drawn where it is now";
  EXPECT_EQ(merged_parts_, 12) << "the moved box is drawn alone";

  // The comparison above started the blocks over, so the parts are merged again before the box is
  // moved a second time.
  settle();
  boxes_[3]->game_object().transform().set_position({-3.5f, 2.0f, 0});
  settle();
  // The box stood still for 40 frames after this move and still is not taken back, unlike a part
  // that has never moved.
  EXPECT_EQ(renderer_->stats().batched_parts, 12) << "a part that moved is drawn alone from then on";
  // One part goes and another changes its look in the same frame, so the block has to handle both
  // at once. Box 5 is not touched again after this.
  world().destroy(boxes_[5]->game_object());
  boxes_[7]->color = Color(0, 0, 1, 1);
  draw();  // the destroyed box goes at the end of the frame
  auto [gone, gone_alone] = merged_and_alone();
  EXPECT_LT(share_different(gone, gone_alone), 0.001f) << "a destroyed box is not drawn, a recoloured one is blue";
  // Of 13 parts the moved box 3, the destroyed box 5 and the recoloured box 7 are out of the
  // blocks, which leaves 10.
  EXPECT_EQ(merged_parts_, 10);
  Camera* cam = world().find_by_path("cam")->get_component<Camera>();
  // A point on the near face of box 7: x is 7 * 1.5 - 8 = 2.5 and the face is half a metre in
  // front of the row, toward the camera.
  const Vec3 at = cam->world_to_screen_point({7 * 1.5f - 8.0f, 0.8f, -0.5f});
  const Color c = mean(gone, static_cast<int>(at.x) - 1, kHeight - 1 - static_cast<int>(at.y) - 1, 3, 3);
  EXPECT_GT(c.z, c.x) << "the recoloured box";
}

TEST_F(RenderShadows, StandingShadowsAreKeptAndMovingOnesDrawnOverThem) {
  build();
  // Lets the floor and the box stand long enough for their shadow depth to be kept and reused. The
  // frame drawn by floor_levels() is then the one whose counters are checked.
  for (int i = 0; i < 40; ++i) draw();
  auto [shadowed, lit] = floor_levels();
  EXPECT_LT(shadowed, 0.4f);
  EXPECT_GT(lit, 0.9f);
  EXPECT_EQ(renderer_->stats().shadow_map_renders, 0) << "nothing changed: the kept depth is used";
  EXPECT_EQ(renderer_->stats().shadow_updates, 0);

  // A ball high over the floor, seen beside its own shadow from the camera above.
  MeshPart& ball = part("ball", PartShape::sphere, Vec3(2), Color(1, 0, 0, 1), {-10, 6, 0});
  Camera* cam = world().find_by_path("cam")->get_component<Camera>();
  // Takes a finished picture and draws nothing, so several floor points can be read from one
  // frame. It projects with the camera as it stands now, so the camera must not have moved since
  // that picture was drawn.
  auto floor_at = [&](const PixelImage& img, Vec3 p) {
    const Vec3 s = cam->world_to_screen_point(p);
    return mean(img, static_cast<int>(s.x) - 1, kHeight - 1 - static_cast<int>(s.y) - 1, 3, 3).x;
  };
  PixelImage img = draw();
  EXPECT_LT(floor_at(img, {-10, 0, 0}), 0.4f) << "a new caster shades the floor at once";
  EXPECT_EQ(renderer_->stats().shadow_map_renders, 0) << "drawn over the kept depth";
  // Only the ball is drawn; the floor and the box come from the kept depth.
  EXPECT_EQ(renderer_->stats().shadow_draw_calls, 1);
  // Moved 8 m along z, which moves its shadow by the same amount under the vertical light. The old
  // spot must be lit again, so the ball cannot have been written into the kept depth itself.
  ball.game_object().transform().set_position({-10, 6, 8});
  img = draw();
  EXPECT_GT(floor_at(img, {-10, 0, 0}), 0.9f) << "its old shadow goes with it";
  EXPECT_LT(floor_at(img, {-10, 0, 8}), 0.4f);
  std::tie(shadowed, lit) = floor_levels();
  EXPECT_LT(shadowed, 0.4f) << "the standing box still shades the floor";

  // A camera that moves far enough moves the map, which is drawn afresh.
  cam->transform().set_position({0, 30, -20});
  draw();
  EXPECT_EQ(renderer_->stats().shadow_map_renders, 1);
  img = draw();
  EXPECT_LT(floor_at(img, {-10, 0, 8}), 0.4f);
}

TEST_F(RenderShadows, QualityPresetsTurnShadowsOffAndShrinkTheMap) {
  build();
  // The preset is changed on a scene that is already built and applies from the next frame; the
  // light's own shadow flag stays on.
  renderer_->set_quality(render_quality_preset(0));
  auto [shadowed, lit] = floor_levels();
  EXPECT_NEAR(shadowed, lit, 0.03f) << "low draws no shadows";
  EXPECT_EQ(renderer_->stats().shadow_draw_calls, 0);
  renderer_->set_quality(render_quality_preset(1));
  std::tie(shadowed, lit) = floor_levels();
  // The same limits as at full quality: the smaller map may soften the shadow's edge but not lose
  // it at the sampled point.
  EXPECT_LT(shadowed, 0.4f) << "medium has them, from a smaller map";
  EXPECT_GT(lit, 0.9f);
}

TEST_F(RenderRenderer, QualityTakesFogAwayAndStopsAtTheDrawDistance) {
  RenderSettings& s = settings();
  s.fog = true;
  s.fog_color = Color(0, 0, 1, 1);
  s.fog_density = 0.05f;
  sun({30, 0, 0});
  camera("cam", {0, 0, 0}, {0, 0, 0});
  part("far", PartShape::box, {20, 20, 1}, Color(1, 0, 0, 1), {0, 0, 100});
  // Draws a new frame on each call, so each use shows the quality set just before it.
  auto centre = [&] { return mean(draw(), kWidth / 2 - 3, kHeight / 2 - 3, 6, 6); };
  EXPECT_GT(centre().z, 0.95f) << "high keeps the scene's fog";
  renderer_->set_quality(render_quality_preset(0));
  const Color plain = centre();
  // The scene's fog flag is still on; the preset overrides it when drawing and the full red of the
  // wall comes back.
  EXPECT_GT(plain.x, 0.2f) << "low draws without fog";
  EXPECT_LT(plain.z, 0.05f);
  // Starts from the preset without fog on purpose: in fog the wall's red is already under 1% at
  // 100 m, and a dark red channel would not show that it was skipped.
  RenderQuality near = render_quality_preset(0);
  near.draw_distance = 50.0f;
  renderer_->set_quality(near);
  EXPECT_LT(centre().x, 0.01f) << "a wall 100 m off is beyond 50 m";
  EXPECT_EQ(renderer_->stats().parts_culled, 1);
}

// --- Shader variants ----------------------------------------------------------

// A scene with a surface picture to hand (one that shows a wrong lookup).
class RenderVariants : public GlTest {
 protected:
  // The base fixture sets up the GL context first. A failed ASSERT here ends SetUp, and the test
  // framework then skips the test body.
  void SetUp() override {
    GlTest::SetUp();
    root_ = std::filesystem::temp_directory_path() / ("brack_variants_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "textures");
    PixelImage checker;
    checker.width = checker.height = 8;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        // Stripes across, a ramp down: turned or mirrored, it reads otherwise.
        const std::uint8_t v = (x / 2) % 2 ? 60 : 200;
        // Red makes stripes two texels wide, and green climbs from 40 in the first row to 215 in
        // the last, so the two picture axes can be told apart.
        checker.rgba.insert(checker.rgba.end(), {v, static_cast<std::uint8_t>(40 + 25 * y), 128, 255});
      }
    std::string error;
    ASSERT_TRUE(write_png((root_ / "textures" / "checker.png").string(), checker, error)) << error;
    content_ = std::make_unique<ContentLibrary>(root_);
    // The base world was built without this content library, so a new world and renderer take its
    // place, the old ones being destroyed first.
    world_.reset();
    world_ = std::make_unique<World>(
        WorldOptions{.headless = false, .content = content_.get(), .screen_size = {kWidth, kHeight}});
    renderer_ = world_->add_service(std::make_unique<Renderer>());
    ASSERT_TRUE(renderer_->init(error)) << error;
  }
  void TearDown() override {
    // The base fixture is taken down before the picture files it may have used are removed.
    GlTest::TearDown();
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path root_;
  std::unique_ptr<ContentLibrary> content_;
};

TEST_F(RenderVariants, EachPartDrawsWithTheShaderOfItsOwnFeatures) {
  // One row is a set of inputs and the shader features they should lead to. The flat feature needs
  // three things at once: a plane, no tilt and a picture; the rows below take these away one by
  // one.
  struct Case {
    const char* what;
    PartShape shape;
    Vec3 euler;
    bool textured, receives;
    int quality;
    bool fog;
    LitFeatures expected;
  };
  const Case cases[] = {
      {"a plain box", PartShape::box, {0, 0, 0}, false, true, 2, false, {.shadowed = true}},
      {"a pictured box in fog", PartShape::box, {0, 0, 0}, true, true, 2, true,
       {.textured = true, .shadowed = true, .fog = 1}},
      {"a box that takes no shadow", PartShape::box, {0, 0, 0}, true, false, 2, false, {.textured = true}},
      {"flat pictured ground", PartShape::plane, {0, 0, 0}, true, true, 2, false,
       {.textured = true, .shadowed = true, .flat = true}},
      {"ground turned about the up axis", PartShape::plane, {0, 90, 0}, true, true, 2, false,
       {.textured = true, .shadowed = true, .flat = true}},
      {"a tilted plane", PartShape::plane, {10, 0, 0}, true, true, 2, false, {.textured = true, .shadowed = true}},
      {"flat ground without a picture", PartShape::plane, {0, 0, 0}, false, true, 2, false, {.shadowed = true}},
      {"low quality: no shadows, no fog", PartShape::box, {0, 0, 0}, true, true, 0, true, {.textured = true}},
      {"medium quality keeps both", PartShape::box, {0, 0, 0}, false, true, 1, true, {.shadowed = true, .fog = 1}},
  };
  RenderSettings& s = settings();
  s.fog_density = 0.01f;
  sun({50, 30, 0});
  camera("cam", {0, 6, -12}, {25, 0, 0});
  // One part is reused for every row. The loop sets each field anew, so nothing carries over from
  // the row before.
  MeshPart& p = part("part", PartShape::box, {4, 1, 4}, Color(0.6f, 0.6f, 0.6f, 1), {0, 0, 0});
  for (const Case& c : cases) {
    p.shape = c.shape;
    p.size = c.shape == PartShape::plane ? Vec3(8, 0, 8) : Vec3(4, 1, 4);
    p.transform().set_euler_angles(c.euler);
    p.texture = c.textured ? PictureRef{"textures/checker"} : PictureRef{};
    p.receive_shadows = c.receives;
    s.fog = c.fog;
    renderer_->set_quality(render_quality_preset(c.quality));
    draw();
    // lit_variants has one bit for each shader used in the frame. Comparing for equality with a
    // single bit also shows that no other lit shader was used.
    EXPECT_EQ(renderer_->stats().lit_variants, 1u << c.expected.index()) << c.what;
  }
}

// Past the shadow map's box every lookup reads lit, so a far part draws
// without them while a near one keeps them.
TEST_F(RenderVariants, PartsWhollyOutsideTheShadowMapSkipItsLookups) {
  sun({50, 30, 0});
  camera("cam", {0, 6, -12}, {25, 0, 0});
  part("near", PartShape::box, {4, 1, 4}, Color(0.6f, 0.6f, 0.6f, 1), {0, 0, 0});
  MeshPart& far = part("far", PartShape::box, {4, 4, 4}, Color(0.6f, 0.6f, 0.6f, 1), {0, 0, 150});
  draw();
  EXPECT_EQ(renderer_->stats().parts_drawn, 2);
  // Exactly two bits: the near part with shadow lookups and the far one with no features at all.
  EXPECT_EQ(renderer_->stats().lit_variants,
            (1u << LitFeatures{.shadowed = true}.index()) | (1u << LitFeatures{}.index()));
  far.transform().set_position({3, 0, 4});  // into the map: both read it
  draw();
  EXPECT_EQ(renderer_->stats().lit_variants, 1u << LitFeatures{.shadowed = true}.index());
}

// Flat ground through its one lookup looks as it does through the three
// weighed lookups of any other part: merged with a pictured box out of view,
// the same ground is drawn with the full program.
TEST_F(RenderVariants, FlatGroundLooksTheSameThroughOneLookup) {
  settings();
  sun({50, 30, 0});
  // All in one block of ground (0 to 48 m), the box behind the camera.
  camera("cam", {10, 5, 20}, {30, 0, 0});
  // Lies from z 17 to 47, all of it in front of the camera apart from the first 3 m.
  MeshPart& ground = part("ground", PartShape::plane, {30, 0, 30}, Color(0.6f, 0.6f, 0.6f, 1), {10, 0, 32});
  ground.texture = PictureRef{"textures/checker"};
  ground.texture_scale = 3.0f;
  // Same colour, picture and scale as the ground, since parts merge only when their look is the
  // same. Its upright sides are what keep the merged block from counting as flat.
  MeshPart& box = part("box", PartShape::box, {1, 1, 1}, ground.color, {10, 0.5f, 5});
  box.texture = ground.texture;
  box.texture_scale = ground.texture_scale;
  // Neither casts: the box's shadow would go with it, and parts merge only
  // with parts of the same shadow flags.
  ground.cast_shadows = box.cast_shadows = false;
  for (int i = 0; i < 40; ++i) draw();
  // Without the merge the ground would be drawn flat in both pictures, and the comparison would
  // set a picture against itself.
  ASSERT_EQ(renderer_->stats().batched_parts, 2);
  const PixelImage full = draw();
  const LitFeatures three_lookups{.textured = true, .shadowed = true};
  EXPECT_EQ(renderer_->stats().lit_variants, 1u << three_lookups.index());

  // Only the box leaves; it was out of view, so the pixels should not change. The ground stays
  // merged as a block of one and now qualifies for the flat shader.
  box.game_object().set_active(false);
  const PixelImage flat = draw();
  ASSERT_EQ(renderer_->stats().batched_parts, 1);
  const LitFeatures one_lookup{.textured = true, .shadowed = true, .flat = true};
  EXPECT_EQ(renderer_->stats().lit_variants, 1u << one_lookup.index());
  EXPECT_LT(share_different(full, flat), 0.001f);
}

TEST_F(RenderVariants, EveryVariantCompiles) {
  std::string error;
  // The other tests build the shaders their scenes need; this one asks for the lit programs up
  // front, so a compile error in a rarely used mix of features shows up with its message.
  EXPECT_TRUE(renderer_->build_lit_programs(error)) << error;
}

TEST(RenderQualityPresets, IndexAndNameOfEachPreset) {
  EXPECT_EQ(render_quality_preset(2), RenderQuality{}) << "high is the full look";
  EXPECT_FALSE(render_quality_preset(0).shadows);
  EXPECT_TRUE(render_quality_preset(1).shadows);
  EXPECT_LT(render_quality_preset(1).shadow_map_size, render_quality_preset(2).shadow_map_size);
  EXPECT_LT(render_quality_preset(0).draw_distance, render_quality_preset(1).draw_distance);
  // Indices are clamped to 0..2, so -4 gives low and 9 gives high.
  EXPECT_EQ(render_quality_preset(-4), render_quality_preset(0)) << "out of range: the nearest";
  EXPECT_EQ(render_quality_preset(9), render_quality_preset(2));
  // Names are matched with their case, so "High" is not found. Unlike indices, an unknown name is
  // not moved to the nearest preset but gives -1.
  const std::pair<const char*, int> names[] = {{"low", 0}, {"medium", 1}, {"high", 2}, {"High", -1}, {"", -1},
                                               {"ultra", -1}};
  for (const auto& [name, index] : names) EXPECT_EQ(render_quality_index(name), index) << name;
}

}  // namespace
}  // namespace brack::test
