// One headless frame of the player's aiming rig: the touch look following a
// dragging finger, the view rig, the holder, and a zoomed rifle on its clips
// doing its scope, sway and crosshair ray against a level's worth of colliders.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/anim/animation.h"
#include "platform/assets/content_library.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "player/camera_controller.h"
#include "player/fps_input_controller.h"
#include "player/gun_handdle.h"
#include "player/Gun.h"
#include "player/mouse_look.h"

namespace brack {
namespace {

// Times whole frames of a world holding a player with a camera, a zoomed rifle and a block of box
// colliders. Rig builds all of it in its constructor and runs ten frames before zooming, so the
// timed loop pays for none of the setup. FingerFeed is a service of that world and supplies a
// touch on each frame, which gives the look something to follow while the loop does nothing but
// step the world.
class FingerFeed : public EngineService {
 public:
  void on_input(World& world) override {
    // A finger on the left half circling slowly: a move every frame.
    x = x > 500.0f ? 200.0f : x + 3.0f;
    // The finger goes down once and is never lifted. x climbs in steps of 3 up to 503, then jumps
    // back to 200 as just another move, staying on the left half of the 1280-pixel screen.
    world.input().touch(0, frame_ == 0 ? TouchPhase::began : TouchPhase::moved, {x, 400.0f});
    ++frame_;
  }
  float x = 200.0f;
  int frame_ = 0;
};

struct Rig {
  ContentLibrary content{ContentLibrary::default_root()};
  std::unique_ptr<PrefStore> prefs = PrefStore::open_in_memory();
  // The world is handed raw pointers to the two members above, so they must stay declared before
  // it: they are then built first and destroyed last.
  World world{{true, &content, prefs.get()}};
  explicit Rig(int colliders) {
    prefs->set_int("weapon_sel_1", 0);
    world.set_screen_size({1280.0f, 800.0f});
    world.add_service(std::make_unique<FingerFeed>());
    world.add_service(std::make_unique<Physics>());
    for (int i = 0; i < colliders; ++i) {
      GameObject& b = world.create_object("box" + std::to_string(i));
      b.set_tag(i % 4 == 0 ? "enemy_soldier" : "wall");
      // Boxes stand in sheets of 100, 20 across and 5 high, with a new sheet every 10 units: box
      // 137 lands at x 42, y 1, z 50.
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
    gun_obj.set_tag("gun");
    for (const char* part : {"body", "bolt", "bolt_handle", "magazine"}) world.create_object(part, &gun_obj);
    gun_obj.add_component<Animation>()->set_clips("animators/rifle.clips");
    Gun* gun = gun_obj.add_component<Gun>();
    gun->gun_with_animator = false;
    gun->ZoomFOVLists = {30.0f, 20.0f, 10.0f};
    GameObject& hair = world.create_object("Crosshair");
    hair.add_component<Image>();
    gun->crosshair = hair.ref();
    auto* holder = player.add_component<GunHanddle>();
    holder->FPScamera = Ref<Camera>(cam);
    player.add_component<FPSInputController>();
    for (int i = 0; i < 10; ++i) world.frame(1.0f / 60.0f);  // starts, first ray
    gun->Zoom();
    gun->fov_radial_slider_value(60.0f);
  }
};

void BM_PlayerRigFrame(benchmark::State& state) {
  log().set_echo_level(LogLevel::error);
  Rig rig(static_cast<int>(state.range(0)));
  for (auto _ : state) rig.world.frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations());
}
// The 0 case is the rig without boxes, the baseline for the other two.
BENCHMARK(BM_PlayerRigFrame)->Arg(0)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brack
