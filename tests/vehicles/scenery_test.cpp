// The scenery of a level: the sky and fog choice per mode, the turning sky,
// spinner rates, a car driving its route back and forth, the mini-map
// camera, the performance pass and a panel sliding home while paused.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/array_start_pos.h"
#include "platform/assets/model_instance.h"
#include "platform/core/log.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/render_settings.h"
#include "platform/test_world.h"
#include "vehicles/Mini_map_follow.h"
#include "vehicles/car_drive.h"
#include "vehicles/curveMove.h"
#include "vehicles/env_component_toner.h"
#include "vehicles/env_start_meta.h"
#include "vehicles/moving_car_script.h"
#include "vehicles/rotate.h"
#include "vehicles/sky_box_rotation.h"

namespace brack::test {
namespace {

// --- sky and fog -------------------------------------------------------------------

struct SkyCase {
  const char* name;
  start_effects mode;
  int level;
  int random_after_no;
  // The random pick, handed in by the test so that the result is fixed.
  int drawn;
  int expected;  // -1: left alone
};

class SkyChoice : public ::testing::TestWithParam<SkyCase> {};

TEST_P(SkyChoice, ModeTableAndLevelPickTheSky) {
  const SkyCase& c = GetParam();
  env_start_meta meta;
  meta.start_effects_type = c.mode;
  // Indexed directly by level: level 1 reads the second entry, 2, and level 3 reads 1. The -1 at
  // level 2 stands for a random sky.
  meta.public_seq_array = {0, 2, -1, 1, 2, 0};
  meta.random_after_no = c.random_after_no;
  EXPECT_EQ(meta.choose_sky(c.level, c.drawn), c.expected);
}

// Most cases draw 3, a number the table does not hold, so the result shows which source was used.
// Level 9 lies past the six entries and falls back to the draw. With random_after_no at 3, level 3
// still reads the table, while level 5 returns its draw of 2 although the table holds 0 there.
INSTANTIATE_TEST_SUITE_P(
    Modes, SkyChoice,
    ::testing::Values(SkyCase{"RandomKeepsTheDraw", start_effects::random, 1, 0, 3, 3},
                      SkyCase{"PublicSeqUsesTheTable", start_effects::public_seq, 1, 0, 3, 2},
                      SkyCase{"PublicSeqMinusOneIsRandom", start_effects::public_seq, 2, 0, 3, 3},
                      SkyCase{"PublicSeqPastTheTableIsRandom", start_effects::public_seq, 9, 0, 3, 3},
                      SkyCase{"RandomAfterWithinUsesTheTable", start_effects::random_after, 3, 3, 0, 1},
                      SkyCase{"RandomAfterBeyondIsRandom", start_effects::random_after, 5, 3, 2, 2},
                      SkyCase{"SeqLeavesItAlone", start_effects::seq, 1, 0, 3, -1}),
    [](const auto& info) { return std::string(info.param.name); });

class SceneryTest : public WorldTest {
 protected:
  // Made on first use and then kept, so a test can set values before the first frame and read the
  // same component afterwards.
  RenderSettings& settings() {
    if (!render_) render_ = world.create_object("Render").add_component<RenderSettings>();
    return *render_;
  }
  // The skies and ambient colours pair up by index: 0 is dusk, 1 is noon. The table gives noon for
  // levels 0 and 1 and dusk for level 2.
  env_start_meta& meta(start_effects mode) {
    auto* m = world.create_object("Env").add_component<env_start_meta>();
    SkyMaterial dusk;
    dusk.name = "dusk";
    SkyMaterial noon;
    noon.name = "noon";
    m->skyboxes = {dusk, noon};
    m->ambient_color = {Color(0.5f, 0.3f, 0.2f, 1.0f), Color(0.8f, 0.8f, 0.9f, 1.0f)};
    m->public_seq_array = {1, 1, 0};
    m->start_effects_type = mode;
    return *m;
  }
  void frame(float dt = 1.0f / 60.0f) { world.frame(dt); }

  World world;
  RenderSettings* render_ = nullptr;
};

TEST_F(SceneryTest, TheChosenSkyBringsItsAmbientAndFogColourAndAFogInTheBounds) {
  // Level 2 reads entry 2 of the table, which is 0, so dusk is expected. Set before the first
  // frame, when the choice is made.
  GameManager::level_no = 2;
  RenderSettings& s = settings();
  meta(start_effects::public_seq);
  frame();
  EXPECT_EQ(s.skybox.name, "dusk");
  EXPECT_EQ(s.ambient_light, Color(0.5f, 0.3f, 0.2f, 1.0f));
  EXPECT_EQ(s.fog_color, Color(0.5f, 0.3f, 0.2f, 1.0f));
  EXPECT_TRUE(s.fog);
  // The exact density is not fixed here, only its range from 0.002 to 0.003.
  EXPECT_GE(s.fog_density, 0.002f);
  EXPECT_LE(s.fog_density, 0.003f);
}

TEST_F(SceneryTest, SeqLeavesSkyAmbientAndFogAsTheSceneSetThem) {
  RenderSettings& s = settings();
  // Values that the component would not pick itself, so any write to the sky or the fog shows up.
  s.skybox.name = "scene";
  s.fog_density = 0.05f;
  const Color ambient = s.ambient_light;
  meta(start_effects::seq);
  frame();
  EXPECT_EQ(s.skybox.name, "scene");
  EXPECT_EQ(s.ambient_light, ambient);
  EXPECT_FLOAT_EQ(s.fog_density, 0.05f);
}

TEST_F(SceneryTest, ALevelThatAsksForThinFogGetsTheLowerBoundInTheRandomModes) {
  RenderSettings& s = settings();
  GameObject& env = world.create_object("EnvRoot");
  env.set_tag("env");
  // The flag sits on the object tagged "env", separate from the one holding env_start_meta. With
  // it set, the density must be exactly the lower bound instead of a value somewhere in the range.
  env.add_component<array_start_pos>()->should_not_fog = true;
  meta(start_effects::random);
  frame();
  EXPECT_FLOAT_EQ(s.fog_density, 0.002f);
}

TEST_F(SceneryTest, TheSkyTurnsWithTheClockAtItsDrawnSpeed) {
  RenderSettings& s = settings();
  auto* sky = world.create_object("Sky").add_component<sky_box_rotation>();
  frame();
  EXPECT_GE(sky->speed, -3.5f);
  EXPECT_LE(sky->speed, 3.5f);
  // 120 frames of 0.05 s make 6 s, hence 6 times the speed below. The tolerance also takes in the
  // first frame of 1/60 s, which adds at most 3.5 / 60, about 0.06 degrees.
  for (int i = 0; i < 120; ++i) frame(0.05f);
  EXPECT_NEAR(s.skybox.get_float("_Rotation"), 6.0f * sky->speed, 0.2f);
}

// --- movers --------------------------------------------------------------------------

struct SpinCase {
  const char* name;
  const char* axis;
  float dt;
  int frames;
  Vec3 degrees;  // expected turn about each own axis
};

class SpinTable : public SceneryTest, public ::testing::WithParamInterface<SpinCase> {};

// Rotation about y ignores the frame time, while x and z scale with it; the table pins down both.
TEST_P(SpinTable, YTurnsPerFrameTheOthersPerSecond) {
  const SpinCase& c = GetParam();
  auto* r = world.create_object("Fan").add_component<rotate>();
  r->rotate_along = c.axis;
  for (int i = 0; i < c.frames; ++i) frame(c.dt);
  const Quat expected = glm::quat(glm::radians(c.degrees));
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(std::abs(glm::dot(r->transform().local_rotation(), expected)), 1.0f, 1e-4f);
}

// For y, three frames give 30 degrees at either frame rate, which is 10 a frame. For x, ten frames
// of 0.1 s make one second and 10 degrees; for -z, ten of 0.05 s make half a second and -5.
INSTANTIATE_TEST_SUITE_P(
    Axes, SpinTable,
    ::testing::Values(SpinCase{"YAt60", "y", 1.0f / 60.0f, 3, {0, 30, 0}},
                      SpinCase{"YAt30", "y", 1.0f / 30.0f, 3, {0, 30, 0}},
                      SpinCase{"XOneSecond", "x", 0.1f, 10, {10, 0, 0}},
                      SpinCase{"MinusZHalfSecond", "-z", 0.05f, 10, {0, 0, -5}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two frames must give two lines, so the message is not held back after the first. It names the
// object, Prop.
TEST_F(SceneryTest, AWrongAxisSaysSoEveryFrame) {
  auto* r = world.create_object("Prop").add_component<rotate>();
  r->rotate_along = "w";
  LogCapture captured;
  frame();
  frame();
  EXPECT_EQ(captured.count("please! check your cordinate for rotating for Prop"), 2u);
}

TEST_F(SceneryTest, ACarDrivesItsRouteThenBackFromThePointItStandsOn) {
  std::vector<ObjectRef> points;
  for (int i = 0; i < 3; ++i) {
    GameObject& p = world.create_object("P" + std::string(1, static_cast<char>('A' + i)));
    p.transform().set_position(Vec3(10.0f * i, 0.0f, 5.0f));
    points.push_back(p.ref());
  }
  GameObject& car = world.create_object("Car");
  auto* drive = car.add_component<moving_car_script>();
  drive->position = points;
  std::vector<std::string> targets;
  // The frame limit ends the loop when the targets stop changing, so the comparison below fails
  // instead of the test hanging.
  for (int f = 0; f < 400 && targets.size() < 9; ++f) {
    frame();
    // Something else moves the car: here it jumps onto its target.
    if (drive->target_transform) {
      const std::string name = drive->target_transform->name();
      // A target is noted only when it differs from the last one, since the same target can stand
      // for several frames.
      if (targets.empty() || targets.back() != name) targets.push_back(name);
      car.transform().set_position(drive->target_transform->transform().position());
    }
  }
  // The end points are not doubled: after PC comes PB, and after PA comes PB again. Nine entries
  // cover two full trips out and back.
  EXPECT_EQ(targets, (std::vector<std::string>{"PA", "PB", "PC", "PB", "PA", "PB", "PC", "PB", "PA"}));
}

TEST_F(SceneryTest, ADrivenCarPullsUpOnEachPointAndDrivesTheRouteBack) {
  // A bend: A (0,0) -> B (20,0) -> C (20,15), at 6 m/s.
  const Vec3 at[] = {Vec3(0.0f, 0.0f, 0.0f), Vec3(20.0f, 0.0f, 0.0f), Vec3(20.0f, 0.0f, 15.0f)};
  std::vector<ObjectRef> points;
  for (int k = 0; k < 3; ++k) {
    GameObject& p = world.create_object("P" + std::string(1, static_cast<char>('A' + k)));
    p.transform().set_position(at[k]);
    points.push_back(p.ref());
  }
  GameObject& car = world.create_object("Car");
  car.transform().set_position(at[0]);
  // Two components share the work: moving_car_script gets the route and chooses the point to head
  // for, and car_drive gets the speed and moves the car.
  auto* steer = car.add_component<moving_car_script>();
  steer->position = points;
  car.add_component<car_drive>()->speed = 6.0f;
  std::vector<std::string> reached;
  float worst_off_road = 0.0f;
  // At most 30 s of simulated time. The six points take 20 + 15 + 15 + 20 + 20 = 90 m, or 15 s at
  // 6 m/s, which leaves as much again for slowing down at the points.
  for (int f = 0; f < 60 * 30 && reached.size() < 6; ++f) {
    frame();
    const Vec3 p = car.transform().position();
    // On the legs A-B (z = 0, 0 <= x <= 20) or B-C (x = 20, 0 <= z <= 15), never past a
    // point; it turns for the next one as soon as it is within the steering's 0.2 m.
    const float off = std::min(std::abs(p.z) + std::max(0.0f, p.x - 20.0f) + std::max(0.0f, -p.x),
                               std::abs(p.x - 20.0f) + std::max(0.0f, p.z - 15.0f) + std::max(0.0f, -p.z));
    // Each sum measures the distance from one leg, and the smaller one counts. At (20, 0, 5) they
    // are 5 and 0, so the car is on the road; at (20.1, 0, 0), just past B, both are 0.1. The
    // worst value of the whole drive is kept.
    worst_off_road = std::max(worst_off_road, off);
    for (int k = 0; k < 3; ++k) {
      const std::string name = "P" + std::string(1, static_cast<char>('A' + k));
      // The car stays within reach of a point for several frames; comparing with the last name
      // keeps that from being listed as several arrivals.
      if (glm::distance(p, at[k]) <= moving_car_script::kArrived && (reached.empty() || reached.back() != name))
        reached.push_back(name);
    }
  }
  EXPECT_EQ(reached, (std::vector<std::string>{"PA", "PB", "PC", "PB", "PA", "PB"}));
  EXPECT_LE(worst_off_road, moving_car_script::kArrived);
  // It faces along the road, level: the route lies on the ground.
  EXPECT_NEAR(car.transform().forward().y, 0.0f, 1e-4f);
}

TEST_F(SceneryTest, TheMiniMapHangsOverThePlayerLookingDownTurnedWithIt) {
  GameObject& player = world.create_object("Player");
  player.transform().set_position(Vec3(4.0f, 2.0f, -7.0f));
  player.transform().set_euler_angles(Vec3(20.0f, 35.0f, 0.0f));
  GameObject& cam = world.create_object("MiniMap");
  cam.transform().set_position(Vec3(0.0f, 50.0f, 0.0f));
  cam.add_component<Mini_map_follow>()->player = player.ref();
  frame();
  // The camera takes x and z from the player and keeps its own height of 50.
  EXPECT_NEAR(glm::distance(cam.transform().position(), Vec3(4.0f, 50.0f, -7.0f)), 0.0f, 1e-4f);
  // Only the player's heading of 35 degrees carries over; its pitch of 20 must not tilt the map.
  const Quat expected = glm::quat(glm::radians(Vec3(90.0f, 35.0f, 0.0f)));
  const Vec3 down = cam.transform().forward();
  EXPECT_NEAR(down.y, -1.0f, 1e-3f);
  // Looking straight down, the forward vector says nothing about the heading, so the turn is
  // checked on the up vector.
  EXPECT_NEAR(glm::distance(cam.transform().up(), expected * Vec3(0.0f, 1.0f, 0.0f)), 0.0f, 1e-3f);
}

TEST_F(SceneryTest, ThePerformancePassTakesShadowsAndMeshCollidersAway) {
  GameObject& wall = world.create_object("Wall");
  auto* mesh = wall.add_component<MeshPart>();
  wall.add_component<MeshCollider>();
  // A collider on an object without a MeshPart, to show that the pass does not reach colliders
  // only by way of rendered meshes.
  GameObject& loose = world.create_object("Loose");
  loose.add_component<MeshCollider>();
  world.create_object("Toner").add_component<env_component_toner>();
  frame();
  EXPECT_FALSE(mesh->cast_shadows);
  EXPECT_FALSE(mesh->receive_shadows);
  EXPECT_EQ(wall.get_component<MeshCollider>(), nullptr);
  EXPECT_EQ(loose.get_component<MeshCollider>(), nullptr);
}

// --- the panel slide ------------------------------------------------------------------

class slide_listener : public Behaviour {
  BRACK_BEHAVIOUR(slide_listener)
 public:
  // Binds the handler to the message name, so that a message sent by that name reaches it.
  static void reflect(TypeBuilder<slide_listener>& t) {
    t.message<&slide_listener::success_effect_completed>("success_effect_completed");
  }
  void success_effect_completed() { ++heard; }
  // A count and not a flag, so the test can tell one report from several.
  int heard = 0;
};
BRACK_REGISTER(slide_listener)

TEST_F(SceneryTest, APausedPanelSlidesHomeWithin40FramesAndReportsAt40Percent) {
  GameObject& gui = world.create_object("GUI");
  gui.set_tag("ingamegui");
  auto* listener = gui.add_component<slide_listener>();
  GameObject& panel = world.create_object("Panel");
  panel.transform().set_local_position(Vec3(0.0f, 10.0f, 0.0f));
  GameObject& stars = world.create_object("Stars", &panel);
  auto* slide = panel.add_component<curveMove>();
  slide->effect_completed_msg = true;
  slide->next_obj = {stars.ref()};
  // With the time scale at 0 no game time passes, so the slide has to advance by frames.
  world.set_time_scale(0.0f);
  frame();  // the first frame puts it off-place
  EXPECT_FALSE(stars.active_self());
  int reported_at = -1;
  int home_at = -1;
  for (int n = 1; n <= 45; ++n) {
    frame();
    // Keeps the first frame on which the report is seen, counted after the frame that put the
    // panel off-place.
    if (reported_at < 0 && listener->heard) reported_at = n;
    if (home_at < 0 && glm::distance(panel.transform().local_position(), Vec3(0.0f, 10.0f, 0.0f)) < 1e-3f)
      home_at = n;
  }
  EXPECT_EQ(listener->heard, 1);
  EXPECT_EQ(reported_at, 16);  // 0.025 a frame from the first frame on: 0.4 after 16 more
  EXPECT_TRUE(stars.active_self());
  // Both start values are -1, so without this check a panel that never got home would pass the
  // upper limit below.
  EXPECT_GT(home_at, 0);
  // At 0.025 a frame the whole way takes 1 / 0.025 = 40 frames. The loop runs five frames longer,
  // which also gives a second report the time to show up in the count.
  EXPECT_LE(home_at, 40);
}

}  // namespace
}  // namespace brack::test
