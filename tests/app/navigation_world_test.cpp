// The navmesh as a level sees it: carved from static colliders when the
// scene's creation pass completes, and kept up to date as geometry comes and
// goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/nav/nav_geometry.h"
#include "platform/assets/content_library.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_patrol.h"
#include "platform/nav/navigation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/test_world.h"
#include "support/frame_step.h"

namespace brack::test {

// What a soldier finds on its first frame.
class NavProbe : public Behaviour {
  BRACK_BEHAVIOUR(NavProbe)
 public:
  static void reflect(TypeBuilder<NavProbe>& t) { t.field("started", &NavProbe::started); }
  void start() override {
    started = true;
    Navigation* nav = world().service<Navigation>();
    mesh_ready = nav && !nav->mesh().empty();
    auto* agent = game_object().get_component<NavMeshAgent>();
    on_mesh = agent && agent->on_nav_mesh;
    position = transform().position();
    if (nav) reached_route = nav->find_path(position, {12, 0, 0}, route);
  }
  bool started = false;
  bool mesh_ready = false;
  bool on_mesh = false;
  bool reached_route = false;
  Vec3 position{0.0f};
  std::vector<Vec3> route;
};
BRACK_REGISTER(NavProbe)

// An environment that puts part of its geometry in place during awake.
class NavEnvMaker : public Behaviour {
  BRACK_BEHAVIOUR(NavEnvMaker)
 public:
  static void reflect(TypeBuilder<NavEnvMaker>& t) {
    t.field("block", &NavEnvMaker::block).field("at", &NavEnvMaker::at);
  }
  void awake() override { world().instantiate(block, at, Quat(1, 0, 0, 0)); }
  TemplateRef block;
  Vec3 at{0.0f};
};
BRACK_REGISTER(NavEnvMaker)

namespace {


class NavWorldTest : public WorldTest {
 protected:
  NavWorldTest() : content(std::string(BRACK_SOURCE_DIR) + "/tests/platform/nav/content") {}
  void SetUp() override {
    WorldTest::SetUp();
    world = std::make_unique<World>(WorldOptions{true, &content});
    nav = world->add_service(std::make_unique<Navigation>());
  }
  TemplateRef load(const std::string& path) {
    TemplateRef t;
    std::string error;
    t.path = path;
    t.tmpl = content.load_template(path, error);
    EXPECT_TRUE(t.tmpl) << error;
    return t;
  }
  GameObject& box(const std::string& name, const Vec3& at, const Vec3& size) {
    GameObject& o = world->make_detached(name, nullptr);
    o.transform().set_position(at);
    o.add_component<BoxCollider>()->size = size;
    world->attach({&o});
    return o;
  }
  float straight_route(const Vec3& a, const Vec3& b) {
    std::vector<Vec3> corners;
    EXPECT_TRUE(nav->find_path(a, b, corners));
    return path_length(corners) - glm::distance(a, b);
  }
  ContentLibrary content;
  std::unique_ptr<World> world;
  Navigation* nav = nullptr;
};

TEST_F(NavWorldTest, TheMeshIsReadyBeforeTheFirstStart) {
  ASSERT_TRUE(world->load_scene_now("nav_level"));
  auto* probe = world->find_by_path("Soldier")->get_component<NavProbe>();
  EXPECT_FALSE(probe->started);
  world->frame(kDt);
  ASSERT_TRUE(probe->started);
  EXPECT_TRUE(probe->mesh_ready);
  EXPECT_TRUE(probe->on_mesh);
  EXPECT_NEAR(probe->position.y, 0.0f, 0.03f);  // placed 0.5 up, snapped onto the ground
  // The route to the far side goes round both the wall and the block the
  // environment made in its awake.
  ASSERT_TRUE(probe->reached_route);
  for (std::size_t i = 1; i < probe->route.size(); ++i) {
    EXPECT_FALSE(crosses_footprint(probe->route[i - 1], probe->route[i], {0, 1, 0}, {2, 2, 16}));
    EXPECT_FALSE(crosses_footprint(probe->route[i - 1], probe->route[i], {6, 1, 0}, {3, 2, 3}));
  }
  // The soldier's own body collider cut no hole where it stands.
  Vec3 under;
  EXPECT_TRUE(nav->sample_position({-8, 0, 0}, 0.3f, under));
}

TEST_F(NavWorldTest, ATowerCreatedLaterIsAvoidedAfterTheRebuild) {
  ASSERT_TRUE(world->load_scene_now("nav_level"));
  world->frame(kDt);
  auto* agent = world->find_by_path("Soldier")->get_component<NavMeshAgent>();
  agent->warp({-12, 0, -12});
  agent->set_destination({12, 0, -12});
  for (int i = 0; i < 20; ++i) world->frame(kDt);
  const Vec3 tower_at{2, 0, -12}, tower_size{4, 10, 4};
  const auto version = nav->mesh().version();
  GameObject* tower = world->instantiate(load("templates/nav_tower"), tower_at, Quat(1, 0, 0, 0));
  ASSERT_NE(tower, nullptr);
  EXPECT_GT(nav->mesh().version(), version);  // rebuilt in the tower's own creation pass

  Vec3 last = agent->transform().position();
  bool through = false;
  int frames = 0;
  for (; frames < 900 && agent->remaining_distance > 0.1f; ++frames) {
    world->frame(kDt);
    through |= crosses_footprint(last, agent->transform().position(), tower_at, tower_size);
    last = agent->transform().position();
  }
  EXPECT_LT(frames, 900);
  EXPECT_FALSE(through);
  EXPECT_NEAR(last.x, 12.0f, 0.2f);
  // The tower's trigger sphere (radius 6) is no obstacle, only its base is.
  Vec3 p;
  EXPECT_TRUE(nav->sample_position({2, 0, -6.5f}, 0.3f, p));

  // Destroyed: the ground under it is walkable again by the next step.
  world->destroy(*tower);
  world->frame(kDt);
  world->frame(kDt);
  EXPECT_NEAR(straight_route({-10, 0, -12}, {10, 0, -12}), 0.0f, 0.01f);
}

TEST_F(NavWorldTest, OnlySolidUnmovingCollidersAreGround) {
  box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  struct Case {
    const char* name;
    void (*dress)(GameObject&);
  };
  const Case cases[] = {
      {"trigger", [](GameObject& o) { o.get_component<BoxCollider>()->is_trigger = true; }},
      {"rigidbody", [](GameObject& o) { o.add_component<Rigidbody>()->is_kinematic = true; }},
      {"disabled", [](GameObject& o) { o.get_component<BoxCollider>()->set_enabled(false); }},
      {"agent", [](GameObject& o) { o.add_component<NavMeshAgent>(); }},
  };
  for (const Case& c : cases) {
    GameObject& o = world->make_detached(c.name, nullptr);
    o.transform().set_position({0, 1, 0});
    o.add_component<BoxCollider>()->size = {4, 2, 4};
    c.dress(o);
    world->attach({&o});
    world->frame(kDt);
    EXPECT_NEAR(straight_route({-10, 0, 0}, {10, 0, 0}), 0.0f, 0.01f) << c.name;
    world->destroy(o);
    world->frame(kDt);
  }
  // A plain box is an obstacle, even one put on a live object by code.
  GameObject& o = world->create_object("late");
  o.transform().set_position({0, 1, 0});
  o.add_component<BoxCollider>()->size = {4, 2, 4};
  world->frame(kDt);
  EXPECT_GT(straight_route({-10, 0, 0}, {10, 0, 0}), 0.1f);
  // Switching one off by hand needs a refresh.
  o.get_component<BoxCollider>()->set_enabled(false);
  nav->refresh(*world);
  EXPECT_NEAR(straight_route({-10, 0, 0}, {10, 0, 0}), 0.0f, 0.01f);
}

TEST_F(NavWorldTest, RoundCollidersAndScaledObjectsCarveTheirFootprint) {
  box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  GameObject& pillar = world->make_detached("Pillar", nullptr);
  pillar.transform().set_position({0, 1, 0});
  auto* cap = pillar.add_component<CapsuleCollider>();
  cap->radius = 1.0f;
  cap->height = 3.0f;
  GameObject& rock = world->make_detached("Rock", nullptr);
  rock.transform().set_position({0, 0, 8});
  rock.transform().set_local_scale({3, 3, 3});
  rock.add_component<SphereCollider>()->radius = 1.0f;  // 6 m across once scaled
  world->attach({&pillar, &rock});
  Vec3 p;
  EXPECT_FALSE(nav->sample_position({0, 0, 0}, 0.3f, p));
  EXPECT_FALSE(nav->sample_position({2.0f, 0, 8}, 0.3f, p));
  EXPECT_TRUE(nav->sample_position({0, 0, 4}, 0.3f, p));
}

TEST_F(NavWorldTest, AScanReadsEachColliderOnce) {
  box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  const auto v = nav->mesh().version();
  // Creation passes with no new geometry (bullets, effects) build nothing.
  for (int i = 0; i < 5; ++i) world->create_object("bullet" + std::to_string(i));
  world->frame(kDt);
  EXPECT_EQ(nav->mesh().version(), v);
}

}  // namespace
}  // namespace brack::test

namespace brack::test {
namespace {

TEST(NavDemoScene, LoadsAndEveryoneWalks) {
  ContentLibrary content(std::string(BRACK_SOURCE_DIR) + "/content");
  World world({true, &content});
  world.add_service(std::make_unique<Navigation>());
  LogCapture capture;
  ASSERT_TRUE(world.load_scene_now("nav_demo"));
  for (int i = 0; i < 900; ++i) world.frame(1.0f / 60.0f);
  const auto agents = world.find_objects_of_type<NavMeshAgent>();
  ASSERT_EQ(agents.size(), 4u);
  for (NavMeshAgent* a : agents) {
    EXPECT_TRUE(a->on_nav_mesh) << a->game_object().path();
    EXPECT_TRUE(a->has_path) << a->game_object().path();
  }
  EXPECT_GE(world.find_by_path("SoldierA")->get_component<NavPatrol>()->visits, 1);
  EXPECT_GE(world.find_by_path("Humvee")->get_component<NavPatrol>()->visits, 1);
  EXPECT_EQ(capture.count("navmesh"), 0u);
}

}  // namespace
}  // namespace brack::test
