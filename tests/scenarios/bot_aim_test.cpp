// The bot's hands on a bare rig: the real touch look on the player, a main
// camera, a fire button and soldiers made of a head and a body. Each case
// puts a soldier somewhere around the player and lets the bot turn onto it
// only through its fingers; the check is the gun's own: the ray through the
// screen centre lands on the head, with the fire button held.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/bot.h"
#include "core/interface_mode.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/test_world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/core/log.h"
#include "player/mouse_look.h"

namespace brack::test {
namespace {

class BotAim : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    prefs = PrefStore::open_in_memory();
    world = std::make_unique<World>(WorldOptions{true, nullptr, prefs.get()});
    world->set_screen_size({1280.0f, 720.0f});
    BotOptions o;
    o.start_button = "Canvas/Start";
    o.fire_button = "Canvas/Fire";
    o.scope_button = "Canvas/Scope";
    o.zoom_slider = "Canvas/Arc";
    bot = world->add_service(std::make_unique<Bot>(o));
    world->add_service(std::make_unique<UiSystem>());
    world->add_service(std::make_unique<Physics>());

    player = &world->create_object("Player");
    player->set_tag("Player");
    player->set_layer(8);
    player->transform().set_position({0.0f, 4.0f, 0.0f});
    player->add_component<MouseLook>();
    GameObject& cam = world->create_object("MainCamera", player);
    cam.set_tag("MainCamera");
    cam.set_layer(8);
    camera = cam.add_component<Camera>();
    camera->field_of_view = 40.0f;

    GameObject& canvas = world->create_object("Canvas");
    canvas.add_component<Canvas>();
    fire = &widget(canvas, "Fire", {1.0f, 0.0f}, {-150.0f, 150.0f}, {190.0f, 190.0f});
    interface_mode::Mode = interface_mode::playing;
  }

  GameObject& widget(GameObject& parent, const char* name, Vec2 anchor, Vec2 at, Vec2 size) {
    GameObject& w = world->create_object(name, &parent);
    auto* r = w.add_component<UIRect>();
    r->anchor_min = r->anchor_max = anchor;
    r->anchored_position = at;
    r->size_delta = size;
    w.add_component<Image>();
    w.add_component<Button>();
    return w;
  }

  // A standing soldier: body box up to 1.5, head ball of radius 0.15 above.
  GameObject& soldier(const char* name, Vec3 feet) {
    GameObject& s = world->create_object(name);
    s.set_tag("enemy_soldier");
    s.transform().set_position(feet);
    GameObject& body = world->create_object("Body", &s);
    body.set_tag("body");
    body.transform().set_local_position({0.0f, 0.9f, 0.0f});
    body.add_component<BoxCollider>()->size = {0.5f, 1.2f, 0.3f};
    GameObject& head = world->create_object("Head", &s);
    head.set_tag("head");
    head.transform().set_local_position({0.0f, 1.7f, 0.0f});
    head.add_component<SphereCollider>()->radius = 0.15f;
    return s;
  }

  GameObject* under_crosshair() {
    const Ray ray = camera->screen_point_to_ray({640.0f, 360.0f, 0.0f});
    RaycastHit hit;
    if (!Physics::raycast(*world, ray.origin, ray.direction, 1500.0f, hit, ~layer_bit(8))) return nullptr;
    return hit.object;
  }
  bool fire_held() const { return fire->get_component<Button>()->held; }

  // Runs until the head is covered and the fire button held, or gives up.
  int frames_to_fire(int limit) {
    for (int f = 1; f <= limit; ++f) {
      world->frame(1.0f / 60.0f);
      GameObject* hit = under_crosshair();
      if (hit && hit->tag() == "head" && fire_held()) return f;
    }
    return -1;
  }

  std::unique_ptr<PrefStore> prefs;
  std::unique_ptr<World> world;
  Bot* bot = nullptr;
  GameObject* player = nullptr;
  Camera* camera = nullptr;
  GameObject* fire = nullptr;
};

TEST_F(BotAim, TurnsOntoAHeadWhereverItStands) {
  struct Case {
    const char* where;
    Vec3 feet;
    int within;  // frames
  };
  const Case cases[] = {
      {"ahead, a little low", {1.0f, 0.0f, 40.0f}, 120},
      {"far left", {-30.0f, 0.0f, 20.0f}, 240},
      {"right and above", {12.0f, 9.0f, 25.0f}, 240},
      {"behind", {3.0f, 0.0f, -30.0f}, 480},
      {"far away", {-4.0f, 0.0f, 120.0f}, 240},
  };
  for (const Case& c : cases) {
    SetUp();
    soldier("Target", c.feet);
    const int f = frames_to_fire(c.within);
    EXPECT_GT(f, 0) << c.where;
    // The look was turned by a finger on the left half, never by a widget.
    EXPECT_EQ(player->get_component<MouseLook>()->slider_finger_id_not_move, -1) << c.where;
  }
}

// A soldier whose head is behind a wall but whose body shows is shot in the
// body; the bot does not wait for a head that never comes out.
TEST_F(BotAim, TakesTheBodyWhenTheHeadIsCovered) {
  soldier("Target", {0.0f, 0.0f, 30.0f});
  GameObject& wall = world->create_object("Wall");
  wall.transform().set_position({0.0f, 2.35f, 20.0f});
  wall.add_component<BoxCollider>()->size = {4.0f, 0.3f, 0.3f};
  bool body_under_fire = false;
  for (int f = 0; f < 300 && !body_under_fire; ++f) {
    world->frame(1.0f / 60.0f);
    GameObject* hit = under_crosshair();
    body_under_fire = hit && hit->tag() == "body" && fire_held();
  }
  EXPECT_TRUE(body_under_fire);
}

// Fire is held only while the crosshair covers a soldier; when the last
// one is gone the finger lifts and the view is left alone.
TEST_F(BotAim, LiftsTheFireFingerWhenNobodyIsLeft) {
  GameObject& s = soldier("Target", {0.0f, 0.0f, 30.0f});
  ASSERT_GT(frames_to_fire(200), 0);
  world->destroy(s);
  for (int f = 0; f < 10; ++f) world->frame(1.0f / 60.0f);
  EXPECT_FALSE(fire_held());
  EXPECT_EQ(world->input().find_touch(Bot::kFireFinger), nullptr);
}

// The button can be put away under a held finger (the gun hides it while
// it reloads); the bot presses it again once it is back.
TEST_F(BotAim, PressesAgainWhenTheFireButtonComesBack) {
  soldier("Target", {0.0f, 0.0f, 30.0f});
  ASSERT_GT(frames_to_fire(200), 0);
  fire->set_active(false);
  for (int f = 0; f < 5; ++f) world->frame(1.0f / 60.0f);
  fire->set_active(true);
  for (int f = 0; f < 5; ++f) world->frame(1.0f / 60.0f);
  EXPECT_TRUE(fire_held());
  EXPECT_GE(bot->fire_presses(), 2);
}

// Before the level starts the bot taps the start button, once, and fires at
// nothing while it waits.
TEST_F(BotAim, TapsStartWhileTheLevelWaits) {
  interface_mode::Mode = interface_mode::waiting_for_start;
  GameObject& starter = object_with_recorder(*world, "Starter");
  GameObject& start = widget(*world->find_by_path("Canvas"), "Start", {0.5f, 0.5f}, {0.0f, -60.0f}, {360.0f, 110.0f});
  start.get_component<Button>()->on_click_calls.calls.push_back({ObjectRef(&starter), "ping", None{}, true});
  soldier("Target", {0.0f, 0.0f, 30.0f});
  for (int f = 0; f < 10; ++f) {
    world->frame(1.0f / 60.0f);
    EXPECT_FALSE(fire_held());
  }
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "Starter.ping"), 1);
  EXPECT_EQ(bot->phase(), Bot::Phase::starting);
}

// Once the level has ended every finger lifts, the bot reports what it did
// and a headless run is asked to stop.
TEST_F(BotAim, LetsGoAndStopsWhenTheLevelEnds) {
  soldier("Target", {0.0f, 0.0f, 30.0f});
  ASSERT_GT(frames_to_fire(200), 0);
  LogCapture log;
  interface_mode::Mode = interface_mode::ended;
  world->frame(1.0f / 60.0f);
  world->frame(1.0f / 60.0f);
  EXPECT_TRUE(bot->finished());
  EXPECT_FALSE(fire_held());
  EXPECT_EQ(world->input().touch_count(), 0);
  EXPECT_TRUE(world->quit_requested());
  EXPECT_TRUE(log.contains("bot: level ") && log.contains(" ended after "));
}

}  // namespace
}  // namespace brack::test
