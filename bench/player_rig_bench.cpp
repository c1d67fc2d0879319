// One headless frame of the player's aiming rig: the touch look following a
// dragging finger, the view rig, the holder, and a zoomed gun doing its
// scope, sway and crosshair ray against a level's worth of colliders.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "player/camera_controller.h"
#include "player/fps_input_controller.h"
#include "player/gun_crosshair.h"
#include "player/gun_handdle.h"
#include "player/gun_sway.h"
#include "player/gun_zoom.h"
#include "player/mouse_look.h"

namespace brack {
namespace {

// What a gun does each frame on the aiming side, without the gun's own
// state machine and clips.
class bench_scope_gun : public Behaviour, public gun_zoom, public gun_sway {
 public:
  static const TypeInfo& static_type() {
    static const TypeInfo info = [] {
      TypeInfo i;
      i.name = "Gun";
      i.create = []() -> Behaviour* { return new bench_scope_gun; };
      TypeBuilder<bench_scope_gun> b(i);
      b.message<&bench_scope_gun::SetActive>("SetActive");
      gun_zoom::reflect_zoom(b);
      return i;
    }();
    return info;
  }
  const TypeInfo& type() const override { return static_type(); }

  gun_zoom_context ctx;
  Image* crosshair = nullptr;
  bool Active = false;

  void SetActive(bool a) { Active = a; }
  void awake() override { capture_rest(transform()); }
  void update() override {
    if (!Active) return;
    update_crosshair(world(), crosshair, false);
    zoom_hide_gun(ctx);
    zoom_view(ctx);
  }
  void fixed_update() override {
    if (Active && ctx.controller)
      sway_step(transform(), *ctx.controller, world().time().fixed_delta_time, world().time().time);
  }
};

class FingerFeed : public EngineService {
 public:
  void on_input(World& world) override {
    // A finger on the left half circling slowly: a move every frame.
    x = x > 500.0f ? 200.0f : x + 3.0f;
    world.input().touch(0, frame_ == 0 ? TouchPhase::began : TouchPhase::moved, {x, 400.0f});
    ++frame_;
  }
  float x = 200.0f;
  int frame_ = 0;
};

struct Rig {
  World world{{true}};
  Rig(int colliders) {
    world.set_screen_size({1280.0f, 800.0f});
    world.add_service(std::make_unique<FingerFeed>());
    world.add_service(std::make_unique<Physics>());
    for (int i = 0; i < colliders; ++i) {
      GameObject& b = world.create_object("box" + std::to_string(i));
      b.set_tag(i % 4 == 0 ? "enemy_soldier" : "wall");
      b.transform().set_position({static_cast<float>((i % 20) * 6 - 60), static_cast<float>(i / 20 % 5),
                                  40.0f + static_cast<float>(i / 100) * 10.0f});
      b.add_component<BoxCollider>()->size = Vec3(1.0f, 2.0f, 1.0f);
    }
    GameObject& player = world.create_object("Player");
    player.set_tag("Player");
    player.set_layer(8);
    player.add_component<MouseLook>();
    GameObject& view = world.create_object("View", &player);
    view.set_tag("MainCamera");
    Camera* cam = view.add_component<Camera>();
    auto* cc = view.add_component<camera_controller>();
    GameObject& gun_view = world.create_object("GunView", &view);
    gun_view.add_component<Camera>();
    cc->gun_camera = gun_view.ref();
    GameObject& gun_obj = world.create_object("Rifle", &view);
    auto* gun = gun_obj.add_component<bench_scope_gun>();
    gun->ZoomFOVLists = {30.0f, 20.0f, 10.0f};
    gun->value_radial_slider = 60.0f;
    gun->called = true;
    gun->ctx = {&gun_obj, nullptr, nullptr, nullptr, cam, cc};
    GameObject& hair = world.create_object("Crosshair");
    gun->crosshair = hair.add_component<Image>();
    auto* holder = player.add_component<GunHanddle>();
    holder->FPScamera = Ref<Camera>(cam);
    player.add_component<FPSInputController>();
    gun_zoom_shared::Zooming = true;
    for (int i = 0; i < 10; ++i) world.frame(1.0f / 60.0f);  // starts, first ray
  }
};

void BM_PlayerRigFrame(benchmark::State& state) {
  log().set_echo_level(LogLevel::error);
  Rig rig(static_cast<int>(state.range(0)));
  for (auto _ : state) rig.world.frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayerRigFrame)->Arg(0)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brack
